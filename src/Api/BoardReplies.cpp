/*
 * Reads the board's replies from raw bytes. frameSize checks the double header and that the frame
 * named by the length byte fits within the bytes given. Every parser goes through carries, which
 * also requires the right command and enough bytes, before it indexes anything. Parsers return
 * nullopt rather than partial data, and isWellFormed picks the parser from the command byte.
 */
#include "BoardReplies.h"

#include "BoardFrames.h"

namespace BoardReplies {

namespace {

constexpr quint8 kHeaderByte = BoardLimits::kFrameHeader;
constexpr int kLengthByte = 2;
constexpr int kCommandByte = 3;
constexpr int kFirstParameter = 4;
constexpr int kUncountedBytes = 2; // the two header bytes

// A whole frame of the command holding at least neededLength bytes; the
// frame's own size is stored in frameLength.
bool carries(const quint8 *data, int length, int command, int neededLength, int &frameLength)
{
    // data[3] is read only once frameSize has shown at least four bytes are there.
    const std::optional<int> size = frameSize(data, length);
    if (!size || data[kCommandByte] != command || *size < neededLength)
        return false;
    frameLength = *size;
    return true;
}

bool carries(const quint8 *data, int length, int command, int neededLength)
{
    int frameLength = 0;
    return carries(data, length, command, neededLength, frameLength);
}

int word(const quint8 *at) { return at[0] | (at[1] << 8); }

// Count k at byte 4, then k entries of entrySize bytes: ID then value.
template <typename ReadValue>
std::optional<QList<ServoReading>> readingList(const quint8 *data, int length, int command,
                                               int entrySize, ReadValue readValue)
{
    int frameLength = 0;
    if (!carries(data, length, command, kFirstParameter + 1, frameLength))
        return std::nullopt;
    const int count = data[kFirstParameter];
    // The entries must lie inside the frame's own length, not merely the buffer: a positions reply
    // with a count of 2 needs 5 + 2 × 3 = 11 bytes.
    if (frameLength < kFirstParameter + 1 + count * entrySize)
        return std::nullopt;
    QList<ServoReading> readings;
    readings.reserve(count);
    for (int j = 0; j < count; ++j) {
        const quint8 *entry = data + kFirstParameter + 1 + j * entrySize;
        readings.append({entry[0], readValue(entry + 1)});
    }
    return readings;
}

} // namespace

std::optional<int> frameSize(const quint8 *data, int length)
{
    // Four bytes are the least that reach the command byte.
    if (data == nullptr || length <= kCommandByte || data[0] != kHeaderByte
        || data[1] != kHeaderByte)
        return std::nullopt;
    const int size = data[kLengthByte] + kUncountedBytes;
    // Length bytes of 0 or 1 give no command and are refused; bytes past the frame's size are left
    // out of it.
    if (size <= kCommandByte || size > length)
        return std::nullopt;
    return size;
}

int replyCommand(const quint8 *data, int length)
{
    return frameSize(data, length) ? data[kCommandByte] : -1;
}

bool isWellFormed(const quint8 *data, int length)
{
    switch (replyCommand(data, length)) {
    case -1:
        return false;
    case BoardFrames::Download:
        return downloadAck(data, length).has_value();
    case BoardFrames::ReadPositions:
        return positions(data, length).has_value();
    case BoardFrames::ReadDeviations:
        return deviations(data, length).has_value();
    case BoardFrames::ReadServoInfo:
        return servoInfo(data, length).has_value();
    default:
        // Commands with no parser count as well formed once the whole frame is there.
        return true;
    }
}

// Bytes above 126 wrap to negative: 0xFF gives -1 and 200 gives -56.
int deviationFromByte(quint8 byte) { return byte > 126 ? byte - 256 : byte; }

int settingsWord(quint8 low, quint8 high)
{
    const int value = low | (high << 8);
    // An all-ones word reads as 0.
    return value == 0xFFFF ? 0 : value;
}

std::optional<int> downloadAck(const quint8 *data, int length)
{
    if (!carries(data, length, BoardFrames::Download, kFirstParameter + 1))
        return std::nullopt;
    return data[kFirstParameter];
}

std::optional<QList<ServoReading>> positions(const quint8 *data, int length)
{
    return readingList(data, length, BoardFrames::ReadPositions, 3,
                       [](const quint8 *value) { return word(value); });
}

std::optional<QList<ServoReading>> deviations(const quint8 *data, int length)
{
    return readingList(data, length, BoardFrames::ReadDeviations, 2,
                       [](const quint8 *value) { return deviationFromByte(value[0]); });
}

std::optional<ServoInfo> servoInfo(const quint8 *data, int length)
{
    if (!carries(data, length, BoardFrames::ReadServoInfo, kServoInfoReplySize))
        return std::nullopt;
    const auto field16 = [data](int at) { return settingsWord(data[at], data[at + 1]); };
    ServoInfo info;
    info.servoId = data[4];
    info.angleLimitLow = field16(5);
    info.angleLimitHigh = field16(7);
    info.voltageLimitLow = field16(9);
    info.voltageLimitHigh = field16(11);
    info.temperatureLimit = data[13];
    info.ledControl = data[14];
    info.ledAlarmFlags = data[15];
    info.deviation = deviationFromByte(data[16]);
    info.position = field16(17);
    info.temperature = data[19];
    info.voltage = field16(20);
    return info;
}

} // namespace BoardReplies
