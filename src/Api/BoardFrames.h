#pragma once

#include "BoardLimits.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <array>
#include <optional>
#include <span>

// The frames of the controller board's command language, byte for byte.
// Pure functions: they build bytes and keep no state; the links send them.
// Every frame is 0x55 0x55, a length byte (total size - 2), a command byte
// and parameters; 16-bit values are little-endian and a value too large for
// its field is cut to its low bits.
namespace BoardFrames {

enum Command : quint8 {
    MoveOne = 2,
    MoveMany = 3,
    Download = 5,
    RunGroup = 6,
    StopGroup = 7,
    EraseGroup = 8,
    MotorsOff = 20,
    ReadPositions = 21,
    StoreDeviations = 22,
    ReadDeviations = 23,
    SetDeviation = 24,
    MotorSpeed = 26,
    WriteServoInfo = 27,
    ReadServoInfo = 28,
};

constexpr int kServoListFrameSize = 45;   // commands 20..23 always send this many bytes
constexpr int kMostListedServos = kServoListFrameSize - 5; // the IDs that fit one list frame
constexpr int kDownloadBufferSize = 248; // download steps 1 and 3 always send this many

struct ServoPosition
{
    int servoId = 0;
    int position = 0;
    friend bool operator==(const ServoPosition &, const ServoPosition &) = default;
};

// Command byte of a frame or reply, or -1 when it is too short to carry one.
int commandOf(const QByteArray &frame);

QByteArray moveOne(int servoId, int position, int time);
QByteArray moveMany(int time, const QList<ServoPosition> &servos);
// The same from servos kept anywhere (a reader's buffer on the stack).
QByteArray moveManyOf(int time, std::span<const ServoPosition> servos);
// Where a command-3 frame (moveMany) keeps its parts.
namespace MoveLayout {
constexpr int kCountAt = 4;
constexpr int kTimeAt = 5;
constexpr int kFirstServoAt = 7;
constexpr int kServoSize = 3; // ID, position low, position high
} // namespace MoveLayout

// Calls visit(ServoPosition) for each servo a command-3 frame moves, in the
// frame's order; a frame cut short gives the entries it holds whole, a frame
// of another command none.
template <typename Visit> void forEachMovedServo(const QByteArray &frame, Visit &&visit)
{
    using namespace MoveLayout;
    if (frame.size() <= kCountAt || commandOf(frame) != MoveMany)
        return;
    const auto *bytes = reinterpret_cast<const quint8 *>(frame.constData());
    const qsizetype count = bytes[kCountAt];
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype at = kFirstServoAt + i * kServoSize;
        if (at + kServoSize > frame.size())
            return;
        visit(ServoPosition{bytes[at], bytes[at + 1] | (bytes[at + 2] << 8)});
    }
}
// The same servos as a list.
QList<ServoPosition> servosOfMove(const QByteArray &frame);
// A command-3 frame with its move time replaced; any other frame as it is.
QByteArray withMoveTime(QByteArray frame, int time);
QByteArray resetAll();
QByteArray serialMoveOne(int servoId, int position);
// Servos 1..6 over the serial link; positions[k-1] for servo k.
QByteArray serialMoveSix(int time, const std::array<int, 6> &positions);

QByteArray runGroup(int group);
QByteArray stopGroup();
// group -1 erases every group.
QByteArray eraseGroup(int group);

// Commands 20..23: the listed servo IDs, zero-filled to 45 bytes. No frame
// (empty) for more IDs than fit: cutting the list would leave servos unasked.
QByteArray servoList(Command command, const QList<int> &servoIds);
QByteArray checkConnectedServos();
// The servos the connected-servo check asks for: every ID, 1 to 40.
QList<int> checkedServoIds();
QByteArray setDeviation(int servoId, int deviation);

// Motor speed arrives as text: up to four characters are decimal, longer text
// is hexadecimal whose last four digits are the high and the low byte.
QByteArray motorSpeed(const QString &servoIdText, const QString &speedText, int mode);
int speedFromText(const QString &speedText);

// Eight entries: ID, angle low, angle high, voltage low, voltage high,
// temperature limit, LED control, LED alarm flags. A textual entry gives the
// integer at its start.
QByteArray writeServoInfo(const QStringList &values);
QByteArray readServoInfo();

// The five steps of a download of actionCount actions into a group.
int downloadBlockCount(int actionCount);
QByteArray downloadStep1(int group, int actionCount);
QByteArray downloadStep2(int group, int actionCount);
QByteArray downloadStep3(int group, int actionCount);
// moveFrame is the action's command-3 frame; its first four bytes are dropped.
QByteArray downloadStep4(int group, int block, int index, const QByteArray &moveFrame);
QByteArray downloadStep5(int group);

} // namespace BoardFrames
