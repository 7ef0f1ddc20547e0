#pragma once

#include <QList>

#include <optional>

// Readers of the board's replies. A reply too short for the bytes a reader
// needs is not read at all (nullopt): a truncated report must never be read
// past its end.
namespace BoardReplies {

struct ServoReading
{
    int servoId = 0;
    int value = 0; // position, or signed deviation
    friend bool operator==(const ServoReading &, const ServoReading &) = default;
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
