#pragma once

#include <QList>

#include <optional>

// Readers of the board's replies. A report is read only as far as its own
// frame reaches: the 55 55 header, then a length byte that must fit inside
// the report, and nothing after the frame it gives. A reply whose frame does
// not hold the bytes a reader needs is not read at all (nullopt): random or
// truncated reports must never be acted on.
namespace BoardReplies {

struct ServoReading
{
    int servoId = 0;
    int value = 0; // position, or signed deviation
    friend bool operator==(const ServoReading &, const ServoReading &) = default;
};

// What one request for the readings of many servos got back, joined from
// every report of its answer.
struct JoinedReading
{
    int command = 0; // 21 positions, 23 deviations
    // Asked servos that answered, in the order of their answers.
    QList<ServoReading> readings;
    // Asked servos without an answer, ascending.
    QList<int> missing;
    // A part of the answer could not be read (its count overran its frame).
    bool damaged = false;
};

// One bus servo's settings and live state (replies to command 28).
struct ServoInfo
{
    int servoId = 0;
    int angleLimitLow = 0;
    int angleLimitHigh = 0;
    int voltageLimitLow = 0;  // mV
    int voltageLimitHigh = 0; // mV
    int temperatureLimit = 0;
    int ledControl = 0;       // 0: LED on, 1: off
    int ledAlarmFlags = 0;    // bit 2 stall, bit 1 over-voltage, bit 0 over-temperature
    int deviation = 0;
    int position = 0;
    int temperature = 0;
    int voltage = 0;          // mV
    friend bool operator==(const ServoInfo &, const ServoInfo &) = default;
};

constexpr int kServoInfoReplySize = 22;

// The size of the frame at the start of a report (length byte + 2), or
// nullopt when the report does not start with a whole frame.
std::optional<int> frameSize(const quint8 *data, int length);
// The command byte of a whole frame, or -1.
int replyCommand(const quint8 *data, int length);
// Whether a report is a reply some reader takes: a whole frame, and for the
// commands that carry a payload, a payload its reader accepts. Replies to
// commands without a payload are whole frames.
bool isWellFormed(const quint8 *data, int length);

// Signed deviation byte: above 126 it stands for the byte - 256.
int deviationFromByte(quint8 byte);
// Unsigned 16-bit field of the settings record, where 0xFFFF reads as 0.
int settingsWord(quint8 low, quint8 high);

// Command 5: the step number acknowledged.
std::optional<int> downloadAck(const quint8 *data, int length);
// Command 21: servo IDs with positions.
std::optional<QList<ServoReading>> positions(const quint8 *data, int length);
// Command 23: servo IDs with signed deviations.
std::optional<QList<ServoReading>> deviations(const quint8 *data, int length);
// Command 28.
std::optional<ServoInfo> servoInfo(const quint8 *data, int length);

} // namespace BoardReplies
