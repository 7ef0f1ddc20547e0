/*
 * Builds the board's frames byte by byte. Most builders open with started(), append parameters
 * through low, high and append16, and close with finished(), which writes the length byte.
 * moveManyOf instead writes into a buffer sized up front, and the servo-list and download steps
 * are padded to their fixed buffer sizes. Values are cut to their low 8 or 16 bits rather than
 * checked; only idList refuses input, a list too long for its frame.
 */
#include "BoardFrames.h"

#include "Base/NumberText.h"

#include <algorithm>

namespace BoardFrames {

namespace {

constexpr char kHeader = char(BoardLimits::kFrameHeader);
// Download actions travel in blocks of this many; downloadBlockCount rounds up to whole blocks.
constexpr int kBlockSize = 255;

// Example: 1000 gives low 0xE8 and high 0x03; -1 gives 0xFF for both.
char low(int value) { return static_cast<char>(value & 0xFF); }
char high(int value) { return static_cast<char>((value >> 8) & 0xFF); }

void append16(QByteArray &bytes, int value)
{
    bytes.append(low(value));
    bytes.append(high(value));
}

// Header and command; the length byte is filled in by finished().
QByteArray started(Command command)
{
    QByteArray bytes;
    bytes.reserve(16);
    bytes.append(kHeader);
    bytes.append(kHeader);
    // Placeholder at index 2 until finished() knows the size.
    bytes.append('\0');
    bytes.append(static_cast<char>(command));
    return bytes;
}

QByteArray finished(QByteArray bytes)
{
    // The header is not counted: a moveOne frame of 9 bytes gets a length byte of 7.
    bytes[2] = low(static_cast<int>(bytes.size()) - 2);
    return bytes;
}

// A frame built into a fixed buffer: the length byte gives the frame's own
// length, the rest of the buffer is zero.
QByteArray padded(QByteArray frame, int bufferSize)
{
    // A frame already at or over bufferSize is returned unchanged.
    if (frame.size() < bufferSize)
        frame.append(QByteArray(bufferSize - frame.size(), '\0'));
    return frame;
}

// Count and IDs; empty when they do not fit the fixed 45-byte buffer.
QByteArray idList(Command command, const QList<int> &servoIds)
{
    const qsizetype count = servoIds.size();
    // Five bytes go to header, length, command and count, so 40 IDs fill the 45-byte frame
    // exactly.
    if (count > kMostListedServos) {
        qWarning("a servo list holds at most %d IDs, not %lld: nothing sent", kMostListedServos,
                 qlonglong(count));
        return {};
    }
    QByteArray bytes = started(command);
    bytes.append(low(static_cast<int>(count)));
    for (qsizetype i = 0; i < count; ++i)
        bytes.append(low(servoIds[i]));
    return finished(bytes);
}

} // namespace

int commandOf(const QByteArray &frame)
{
    // The command sits at index 3, so at least four bytes are needed.
    return frame.size() > 3 ? static_cast<quint8>(frame[3]) : -1;
}

QByteArray moveOne(int servoId, int position, int time)
{
    QByteArray bytes = started(MoveOne);
    bytes.append(low(servoId));
    append16(bytes, position);
    // A negative time becomes 0; the position is not clamped, only cut to 16 bits.
    append16(bytes, time > 0 ? time : 0);
    return finished(bytes);
}

QByteArray moveMany(int time, const QList<ServoPosition> &servos)
{
    return moveManyOf(time,
                      std::span<const ServoPosition>(servos.constData(), size_t(servos.size())));
}

QByteArray moveManyOf(int time, std::span<const ServoPosition> servos)
{
    // Sized once and written in place: a file of many thousand actions
    // builds one of these per action.
    const qsizetype size = 7 + 3 * qsizetype(servos.size());
    QByteArray bytes(size, Qt::Uninitialized);
    char *at = bytes.data();
    *at++ = kHeader;
    *at++ = kHeader;
    *at++ = low(int(size) - 2);
    *at++ = static_cast<char>(MoveMany);
    *at++ = low(static_cast<int>(servos.size()));
    *at++ = low(time);
    *at++ = high(time);
    for (const ServoPosition &servo : servos) {
        *at++ = low(servo.servoId);
        *at++ = low(servo.position);
        *at++ = high(servo.position);
    }
    return bytes;
}

QList<ServoPosition> servosOfMove(const QByteArray &frame)
{
    QList<ServoPosition> servos;
    forEachMovedServo(frame, [&servos](const ServoPosition &servo) { servos.append(servo); });
    return servos;
}

QByteArray withMoveTime(QByteArray frame, int time)
{
    // The frame must be long enough to hold both time bytes, at indexes 5 and 6.
    if (commandOf(frame) == MoveMany && frame.size() > MoveLayout::kTimeAt + 1) {
        frame[MoveLayout::kTimeAt] = low(time);
        frame[MoveLayout::kTimeAt + 1] = high(time);
    }
    return frame;
}

QByteArray resetAll()
{
    constexpr int kResetTime = 1000;
    QList<ServoPosition> servos;
    // Every ID from 1 to 40 goes to the middle position 500 over 1000 ms, giving a 127-byte frame.
    for (int id = BoardLimits::kLowestServoId; id <= BoardLimits::kServoCount; ++id)
        servos.append({id, BoardLimits::kMiddlePosition});
    return moveMany(kResetTime, servos);
}

QByteArray serialMoveOne(int servoId, int position)
{
    constexpr int kSerialMoveTime = 20;
    // A command-3 frame moving one servo for 20 ms, with the same layout moveManyOf writes for a
    // count of 1.
    QByteArray bytes = started(MoveMany);
    bytes.append('\x01');
    append16(bytes, kSerialMoveTime);
    bytes.append(low(servoId));
    append16(bytes, position);
    return finished(bytes);
}

QByteArray serialMoveSix(int time, const std::array<int, 6> &positions)
{
    QList<ServoPosition> servos;
    for (int k = 0; k < 6; ++k)
        servos.append({k + 1, positions[static_cast<size_t>(k)]});
    return moveMany(time, servos);
}

QByteArray runGroup(int group)
{
    QByteArray bytes = started(RunGroup);
    bytes.append(low(group));
    bytes.append('\x01');
    bytes.append('\0');
    return finished(bytes);
}

QByteArray stopGroup() { return finished(started(StopGroup)); }

QByteArray eraseGroup(int group)
{
    QByteArray bytes = started(EraseGroup);
    // Any negative group becomes 255, the byte for all groups.
    bytes.append(low(group < 0 ? BoardLimits::kAllGroups : group));
    return finished(bytes);
}

QByteArray servoList(Command command, const QList<int> &servoIds)
{
    const QByteArray list = idList(command, servoIds);
    // An empty result stays empty, so callers can tell a refused list from a sent one.
    return list.isEmpty() ? list : padded(list, kServoListFrameSize);
}

QList<int> checkedServoIds()
{
    QList<int> ids;
    for (int id = BoardLimits::kLowestServoId; id <= BoardLimits::kServoCount; ++id)
        ids.append(id);
    return ids;
}

// Not padded, because 40 IDs already make 5 + 40 = 45 bytes.
QByteArray checkConnectedServos() { return idList(ReadPositions, checkedServoIds()); }

QByteArray setDeviation(int servoId, int deviation)
{
    QByteArray bytes = started(SetDeviation);
    bytes.append(low(servoId));
    bytes.append(low(deviation));
    return finished(bytes);
}

int speedFromText(const QString &speedText)
{
    // Four characters or fewer are read as decimal, for example "500"; longer text such as
    // "0x01F4" takes the high byte 0x01 and the low byte 0xF4 from its last four digits, giving
    // 500.
    if (speedText.size() <= 4)
        return NumberText::leadingInt(speedText) & 0xFFFF;
    const QStringView lastFour = QStringView(speedText).right(4);
    const int highByte = NumberText::hexValue(lastFour.left(2));
    const int lowByte = NumberText::hexValue(lastFour.right(2));
    return (highByte << 8) | lowByte;
}

QByteArray motorSpeed(const QString &servoIdText, const QString &speedText, int mode)
{
    QByteArray bytes = started(MotorSpeed);
    bytes.append(low(NumberText::leadingInt(servoIdText)));
    bytes.append(low(mode));
    append16(bytes, speedFromText(speedText));
    return finished(bytes);
}

QByteArray writeServoInfo(const QStringList &values)
{
    // Missing entries read as 0, so a short list still gives the full 16-byte frame with a length
    // byte of 14.
    const auto entry = [&values](int i) {
        return i < values.size() ? NumberText::leadingInt(values[i]) : 0;
    };
    QByteArray bytes = started(WriteServoInfo);
    bytes.append(low(entry(0)));
    for (int i = 1; i <= 4; ++i)
        append16(bytes, entry(i));
    for (int i = 5; i <= 7; ++i)
        bytes.append(low(entry(i)));
    return finished(bytes);
}

QByteArray readServoInfo() { return finished(started(ReadServoInfo)); }

// Example: 0 actions give 0 blocks, 255 give 1 and 510 give 2.
int downloadBlockCount(int actionCount) { return (actionCount + kBlockSize - 1) / kBlockSize; }

QByteArray downloadStep1(int group, int actionCount)
{
    QByteArray bytes = started(Download);
    bytes.append('\x01');
    bytes.append(low(group));
    // Set before padding, so it is not overwritten by the zero fill.
    bytes[2] = 6; // the length byte says 6 whatever the count is
    // The count is spelled as one 0xFF per full block of 255 and the rest;
    // it never grows past the fixed buffer.
    const int fullBlocks = std::min(actionCount / kBlockSize, kDownloadBufferSize - 7);
    bytes.append(QByteArray(fullBlocks, '\xFF'));
    bytes.append(low(actionCount - kBlockSize * (actionCount / kBlockSize)));
    return padded(bytes, kDownloadBufferSize);
}

QByteArray downloadStep2(int group, int actionCount)
{
    QByteArray bytes = started(Download);
    bytes.append('\x02');
    bytes.append(low(group));
    append16(bytes, downloadBlockCount(actionCount));
    return finished(bytes);
}

QByteArray downloadStep3(int group, int actionCount)
{
    const int blocks = downloadBlockCount(actionCount);
    QByteArray bytes = started(Download);
    bytes.append('\x03');
    bytes.append(low(group));
    bytes.append(low(blocks / 200));
    // Block numbers 0 up to blocks - 1 are listed from byte 7 on, capped at 241 entries; the
    // length byte still says blocks + 5, so 2 blocks give bytes 00 01 and a length of 7.
    const int listed = std::min(blocks, kDownloadBufferSize - 7);
    for (int b = 0; b < listed; ++b)
        bytes.append(low(b));
    bytes[2] = low(blocks + 5);
    bytes = padded(bytes, kDownloadBufferSize);
    if (blocks == 1)
        bytes[8] = '\x01'; // the board expects this marker just past a one-block list
    return bytes;
}

QByteArray downloadStep4(int group, int block, int index, const QByteArray &moveFrame)
{
    QByteArray bytes = started(Download);
    bytes.append('\x04');
    bytes.append(low(group));
    bytes.append(low(block));
    bytes.append(low(index));
    // Drops the move frame's header, length and command, keeping its count, time and servo
    // entries.
    if (moveFrame.size() > 4)
        bytes.append(moveFrame.mid(4));
    return finished(bytes);
}

QByteArray downloadStep5(int group)
{
    QByteArray bytes = started(Download);
    bytes.append('\x05');
    bytes.append(low(group));
    return finished(bytes);
}

} // namespace BoardFrames
