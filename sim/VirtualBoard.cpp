/*
 * Emulates a serial servo controller. receive takes one frame under the lock; layoutProblem checks
 * its shape command by command, and handle applies it to the servo table, the group slots or the
 * multi-step download. Replies are built as zero-filled reports, which withFaults then drops,
 * delays, malforms or repeats as the fault maps say. log records every frame with its problem,
 * optionally also in a file. Public accessors and setters take the same lock, while the unlocked
 * helpers expect the caller to hold it.
 */
#include "VirtualBoard.h"

#include <algorithm>

namespace {

using BoardFrames::ServoPosition;
using Reply = VirtualBoard::Reply;

// --- framing
constexpr quint8 kHeaderByte = BoardLimits::kFrameHeader;
// Byte offsets into a frame, as report lays one out: two header bytes, the length byte at 2, the
// command at 3, parameters from 4.
constexpr int kLengthAt = 2;
constexpr int kMinFrameSize = 4;
constexpr int kUncountedBytes = 2; // the two header bytes the length byte leaves out

// --- value ranges
using BoardLimits::kHighestGroup;
using BoardLimits::kLowestServoId;
constexpr int kServoMode = 0;
constexpr int kMotorMode = 1;

// --- fixed-size commands
constexpr int kMoveOneSize = 9;
constexpr int kRunGroupSize = 7;
constexpr int kStopGroupSize = 4;
constexpr int kEraseGroupSize = 5;
constexpr int kSetDeviationSize = 6;
constexpr int kMotorSpeedSize = 8;
constexpr int kWriteServoInfoSize = 16;
constexpr int kReadServoInfoSize = 4;
constexpr int kRunOnce = 1; // the 16-bit play count of command 6

// --- parameters of the short commands
constexpr int kTargetIdAt = 4; // commands 2, 24, 26: the servo
constexpr int kMovePositionAt = 5;
constexpr int kGroupAt = 4; // commands 6 and 8
constexpr int kPlayCountAt = 5;
constexpr int kDeviationAt = 5;
constexpr int kModeAt = 5;
constexpr int kSpeedAt = 6;

// --- command 3: count, time, then (ID, position) entries
constexpr int kMoveCountAt = 4;
constexpr int kMoveEntriesAt = 7;
constexpr int kMoveEntrySize = 3;

// --- commands 20..23: count, then IDs
constexpr int kListCountAt = 4;
constexpr int kListIdsAt = 5;
constexpr int kListLengthExtra = 3; // the length byte is count + 3

// --- replies
constexpr int kPositionEntrySize = 3;  // ID, position (16)
constexpr int kDeviationEntrySize = 2; // ID, deviation (signed 8)
constexpr int kReplyListHead = 5;      // header, length, command, count
// How many list entries fit one report after its five-byte head; a longer list spills into further
// reports.
constexpr int kPositionsPerReport =
    (VirtualBoard::kReportSize - kReplyListHead) / kPositionEntrySize;
constexpr int kDeviationsPerReport =
    (VirtualBoard::kReportSize - kReplyListHead) / kDeviationEntrySize;

// --- command 27 and the reply to 28: the servo settings record
constexpr int kInfoIdAt = 4;
constexpr int kInfoAngleLowAt = 5;
constexpr int kInfoAngleHighAt = 7;
constexpr int kInfoVoltageLowAt = 9;
constexpr int kInfoVoltageHighAt = 11;
constexpr int kInfoTemperatureLimitAt = 13;
constexpr int kInfoLedControlAt = 14;
constexpr int kInfoLedAlarmAt = 15;

// --- command 5
constexpr int kStepAt = 4;
constexpr int kDownloadGroupAt = 5;
constexpr int kMinDownloadSize = 6; // step 5, the shortest step
// Download actions are numbered as (block, index) with 255 to a block, and the step-1 count is
// spelled in the same base.
constexpr int kActionsPerBlock = 255;
constexpr quint8 kFullBlock = 0xFF;
// step 1: the count spelled as one 0xFF per full block, then the rest
constexpr int kStep1LengthByte = 6;
// For example, 300 actions are written FF 2D: one full block of 255 and 45 more.
constexpr int kCountAt = 6;
// step 2: the block count
constexpr int kStep2Size = 8;
constexpr int kBlockCountAt = 6;
// step 3: the block list
constexpr int kBlockListExtra = 5; // the length byte is B + 5
constexpr int kBlockPageAt = 6;
// The page byte of step 3 is the block count divided by this, so it stays 0 below 200 blocks.
constexpr int kBlocksPerPage = 200;
constexpr int kBlockListAt = 7;
constexpr int kSingleBlockMarkerAt = 8; // holds 01 when there is one block
constexpr char kSingleBlockMarker = 1;
// step 4: block, index, then the move frame from its count on
constexpr int kBlockAt = 6;
constexpr int kIndexAt = 7;
constexpr int kActionCountAt = 8;
constexpr int kActionTimeAt = 9;
constexpr int kActionEntriesAt = 11;
// step 5
constexpr int kStep5Size = 6;

// The download steps in the order they must arrive; download.step holds the next one expected.
enum Step
{
    StartStep = 1,
    BlockCountStep,
    BlockListStep,
    ActionStep,
    FinishStep
};

// --- reading frames

int byteAt(const QByteArray &frame, int at)
{
    // Bytes are read unsigned, 0..255, whatever the sign of char. Callers have already checked the
    // offset against the frame size.
    return static_cast<quint8>(frame[at]);
}

// Little-endian: bytes E8 03 give 1000.
int wordAt(const QByteArray &frame, int at)
{
    return byteAt(frame, at) | (byteAt(frame, at + 1) << 8);
}

int signedByteAt(const QByteArray &frame, int at)
{
    return static_cast<qint8>(frame[at]);
}

// The word reinterpreted as signed: bytes 18 FC give -1000.
int signedWordAt(const QByteArray &frame, int at)
{
    return static_cast<qint16>(static_cast<quint16>(wordAt(frame, at)));
}

int frameSize(const QByteArray &frame)
{
    return static_cast<int>(frame.size());
}

// Also true when from is at or past the end, since the range is then empty.
bool zeroFrom(const QByteArray &frame, int from)
{
    return std::all_of(frame.begin() + std::min(from, frameSize(frame)), frame.end(),
                       [](char byte) { return byte == 0; });
}

// Reads count entries of three bytes each, an ID then a little-endian position, starting at at.
QList<ServoPosition> servoEntries(const QByteArray &frame, int at, int count)
{
    QList<ServoPosition> entries;
    entries.reserve(count);
    for (int j = 0; j < count; ++j) {
        const int entry = at + j * kMoveEntrySize;
        entries.append({byteAt(frame, entry), wordAt(frame, entry + 1)});
    }
    return entries;
}

// The ID list of commands 20..23: the count at byte 4, then one byte per ID from byte 5.
QList<int> listedIds(const QByteArray &frame)
{
    QList<int> ids;
    const int count = byteAt(frame, kListCountAt);
    for (int j = 0; j < count; ++j)
        ids.append(byteAt(frame, kListIdsAt + j));
    return ids;
}

// --- layout checks: each gives the problem, or an empty text

QString sizeProblem(const QByteArray &frame, int expected)
{
    // Each check returns an empty text when it passes, so firstProblem can chain them.
    if (frameSize(frame) == expected)
        return {};
    return QStringLiteral("size %1, expected %2").arg(frame.size()).arg(expected);
}

QString lengthByteProblem(const QByteArray &frame, int expected)
{
    if (byteAt(frame, kLengthAt) == expected)
        return {};
    return QStringLiteral("length byte %1, expected %2")
        .arg(byteAt(frame, kLengthAt))
        .arg(expected);
}

// A frame of its own size: the length byte counts everything after the header.
QString ownSizeProblem(const QByteArray &frame, int expectedSize)
{
    // The length byte is checked before the size. For example, a 9-byte MoveOne must carry 7, the
    // frame size less the two header bytes.
    QString problem = lengthByteProblem(frame, frameSize(frame) - kUncountedBytes);
    if (problem.isEmpty())
        problem = sizeProblem(frame, expectedSize);
    return problem;
}

// IDs run from kLowestServoId to kServoCount, the same range servoAt indexes.
QString servoIdProblem(const QByteArray &frame, int at)
{
    const int id = byteAt(frame, at);
    if (id >= kLowestServoId && id <= VirtualBoard::kServoCount)
        return {};
    return QStringLiteral("servo ID %1 out of range").arg(id);
}

QString servoEntriesProblem(const QByteArray &frame, int at, int count)
{
    for (int j = 0; j < count; ++j) {
        if (QString problem = servoIdProblem(frame, at + j * kMoveEntrySize); !problem.isEmpty())
            return problem;
    }
    return {};
}

// A group byte is never negative, so only the top is checked. kAllGroups passes only where
// allowAll is set, which is EraseGroup alone.
QString groupProblem(const QByteArray &frame, int at, bool allowAll = false)
{
    const int group = byteAt(frame, at);
    if (group <= kHighestGroup || (allowAll && group == BoardLimits::kAllGroups))
        return {};
    return QStringLiteral("group %1 out of range").arg(group);
}

// Checks in order; the first problem found wins.
template <typename... Checks> QString firstProblem(Checks &&...checks)
{
    // The fold calls each check only while no problem has been found. A later check may therefore
    // read bytes that an earlier size check has shown to exist.
    QString problem;
    ((problem.isEmpty() ? void(problem = checks()) : void()), ...);
    return problem;
}

// The size check runs first, so the ID at byte 4 is read only in a 9-byte frame.
QString moveOneProblem(const QByteArray &frame)
{
    return firstProblem([&] { return ownSizeProblem(frame, kMoveOneSize); },
                        [&] { return servoIdProblem(frame, kTargetIdAt); });
}

QString moveManyProblem(const QByteArray &frame)
{
    // The count at byte 4 must exist before the expected size can be derived from it.
    if (frameSize(frame) <= kMoveCountAt)
        return QStringLiteral("no servo count");
    const int count = byteAt(frame, kMoveCountAt);
    // For example, count 2 means 7 + 2 × 3 = 13 bytes and a length byte of 11.
    return firstProblem(
        [&] { return ownSizeProblem(frame, kMoveEntriesAt + kMoveEntrySize * count); },
        [&] { return servoEntriesProblem(frame, kMoveEntriesAt, count); });
}

QString runGroupProblem(const QByteArray &frame)
{
    return firstProblem([&] { return ownSizeProblem(frame, kRunGroupSize); },
                        [&] { return groupProblem(frame, kGroupAt); },
                        [&]() -> QString {
                            // The play count is a 16-bit word at bytes 5..6, and only a single
                            // play is accepted.
                            if (wordAt(frame, kPlayCountAt) == kRunOnce)
                                return {};
                            return QStringLiteral("play count is not 1");
                        });
}

QString eraseGroupProblem(const QByteArray &frame)
{
    return firstProblem([&] { return ownSizeProblem(frame, kEraseGroupSize); },
                        [&] { return groupProblem(frame, kGroupAt, true); });
}

// Commands 20..23 arrive in a fixed 45-byte buffer; a position read may also
// come as a frame of its own size (the connected-servo check).
QString servoListProblem(const QByteArray &frame)
{
    if (frameSize(frame) <= kListCountAt)
        return QStringLiteral("no servo count");
    const int count = byteAt(frame, kListCountAt);
    const int listEnd = kListIdsAt + count;
    // Only a ReadPositions frame not of the buffer size is held to its own size; every other list
    // frame must be exactly the buffer size.
    const bool ownSize = frameSize(frame) != BoardFrames::kServoListFrameSize &&
                         BoardFrames::commandOf(frame) == BoardFrames::ReadPositions;
    // For example, count 3 needs length byte 6 and, as a frame of its own size, 8 bytes. The fit
    // check comes before the zero and ID checks because it keeps their reads inside the frame.
    return firstProblem(
        [&] { return lengthByteProblem(frame, count + kListLengthExtra); },
        [&] { return sizeProblem(frame, ownSize ? listEnd : BoardFrames::kServoListFrameSize); },
        [&]() -> QString {
            if (listEnd <= frameSize(frame))
                return {};
            return QStringLiteral("%1 servos do not fit the frame").arg(count);
        },
        [&]() -> QString {
            if (zeroFrom(frame, listEnd))
                return {};
            return QStringLiteral("bytes after the servo list are not zero");
        },
        [&]() -> QString {
            for (int j = 0; j < count; ++j) {
                if (QString problem = servoIdProblem(frame, kListIdsAt + j); !problem.isEmpty())
                    return problem;
            }
            return {};
        });
}

QString motorSpeedProblem(const QByteArray &frame)
{
    return firstProblem([&] { return ownSizeProblem(frame, kMotorSpeedSize); },
                        [&] { return servoIdProblem(frame, kTargetIdAt); },
                        [&]() -> QString {
                            // Mode 0 is servo mode and 1 is motor mode; no other value is taken.
                            const int mode = byteAt(frame, kModeAt);
                            if (mode == kServoMode || mode == kMotorMode)
                                return {};
                            return QStringLiteral("mode %1 is neither servo nor motor").arg(mode);
                        });
}

// Step 1: a 248-byte buffer whose length byte is always 6; the count runs
// from byte 6 as 0xFF bytes and the rest.
QString step1Problem(const QByteArray &frame)
{
    if (QString problem = sizeProblem(frame, BoardFrames::kDownloadBufferSize); !problem.isEmpty())
        return problem;
    if (QString problem = lengthByteProblem(frame, kStep1LengthByte); !problem.isEmpty())
        return problem;
    // rest walks over the 0xFF run to the byte holding the remainder; for FF 2D it stops at byte
    // 7.
    int rest = kCountAt;
    while (rest < frameSize(frame) && byteAt(frame, rest) == kFullBlock)
        ++rest;
    // A buffer of 0xFF to its end leaves no remainder byte, and actionCountOf would then read past
    // the buffer.
    if (rest == frameSize(frame))
        return QStringLiteral("action count runs past the buffer");
    // After the 0xFF run, only the remainder byte itself may be non-zero.
    if (!zeroFrom(frame, rest + 1))
        return QStringLiteral("bytes after the action count are not zero");
    return {};
}

// Step 3: a 248-byte buffer listing blocks 0..B-1, its length byte B + 5.
QString step3Problem(const QByteArray &frame)
{
    if (QString problem = sizeProblem(frame, BoardFrames::kDownloadBufferSize); !problem.isEmpty())
        return problem;
    // For example, length byte 7 means 2 blocks, listed as 00 01 from byte 7 with page byte 0.
    const int blocks = byteAt(frame, kLengthAt) - kBlockListExtra;
    if (blocks < 1 || kBlockListAt + blocks > frameSize(frame))
        return QStringLiteral("block count %1 does not fit the buffer").arg(blocks);
    if (byteAt(frame, kBlockPageAt) != blocks / kBlocksPerPage)
        return QStringLiteral("block page byte %1, expected %2")
            .arg(byteAt(frame, kBlockPageAt))
            .arg(blocks / kBlocksPerPage);
    for (int b = 0; b < blocks; ++b) {
        if (byteAt(frame, kBlockListAt + b) != b)
            return QStringLiteral("block list does not count 0..%1").arg(blocks - 1);
    }
    int listEnd = kBlockListAt + blocks;
    // With one block, byte 8 holds the marker 01 after the lone 00, so the zeros start at byte 9
    // instead of 8.
    if (blocks == 1) {
        if (frame[kSingleBlockMarkerAt] != kSingleBlockMarker)
            return QStringLiteral("single block marker missing");
        listEnd = kSingleBlockMarkerAt + 1;
    }
    if (!zeroFrom(frame, listEnd))
        return QStringLiteral("bytes after the block list are not zero");
    return {};
}

QString step4Problem(const QByteArray &frame)
{
    if (frameSize(frame) < kActionEntriesAt)
        return QStringLiteral("action frame too short");
    // The action frame carries the move-frame layout shifted by four bytes: the count at 8, the
    // time at 9..10 and the entries from 11. For example, 2 entries make 17 bytes.
    const int count = byteAt(frame, kActionCountAt);
    return firstProblem(
        [&] { return ownSizeProblem(frame, kActionEntriesAt + kMoveEntrySize * count); },
        [&] { return servoEntriesProblem(frame, kActionEntriesAt, count); });
}

QString downloadLayoutProblem(const QByteArray &frame)
{
    // The step and group bytes must exist before either is read; here the group cannot be
    // kAllGroups.
    if (frameSize(frame) < kMinDownloadSize)
        return QStringLiteral("download frame too short");
    if (QString problem = groupProblem(frame, kDownloadGroupAt); !problem.isEmpty())
        return problem;
    switch (byteAt(frame, kStepAt)) {
    case StartStep:
        return step1Problem(frame);
    case BlockCountStep:
        return ownSizeProblem(frame, kStep2Size);
    case BlockListStep:
        return step3Problem(frame);
    case ActionStep:
        return step4Problem(frame);
    case FinishStep:
        return ownSizeProblem(frame, kStep5Size);
    default:
        return QStringLiteral("unknown download step %1").arg(byteAt(frame, kStepAt));
    }
}

// Only the shape of a frame is judged here. Whether a download step fits the download under way is
// checked afterwards by downloadProblem.
QString layoutProblem(const QByteArray &frame)
{
    if (frameSize(frame) < kMinFrameSize)
        return QStringLiteral("too short");
    if (byteAt(frame, 0) != kHeaderByte || byteAt(frame, 1) != kHeaderByte)
        return QStringLiteral("no 55 55 header");
    switch (BoardFrames::commandOf(frame)) {
    case BoardFrames::MoveOne:
        return moveOneProblem(frame);
    case BoardFrames::MoveMany:
        return moveManyProblem(frame);
    case BoardFrames::Download:
        return downloadLayoutProblem(frame);
    case BoardFrames::RunGroup:
        return runGroupProblem(frame);
    case BoardFrames::StopGroup:
        return ownSizeProblem(frame, kStopGroupSize);
    case BoardFrames::EraseGroup:
        return eraseGroupProblem(frame);
    case BoardFrames::MotorsOff:
    case BoardFrames::ReadPositions:
    case BoardFrames::StoreDeviations:
    case BoardFrames::ReadDeviations:
        return servoListProblem(frame);
    case BoardFrames::SetDeviation:
        return firstProblem([&] { return ownSizeProblem(frame, kSetDeviationSize); },
                            [&] { return servoIdProblem(frame, kTargetIdAt); });
    case BoardFrames::MotorSpeed:
        return motorSpeedProblem(frame);
    case BoardFrames::WriteServoInfo:
        return firstProblem([&] { return ownSizeProblem(frame, kWriteServoInfoSize); },
                            [&] { return servoIdProblem(frame, kInfoIdAt); });
    case BoardFrames::ReadServoInfo:
        return ownSizeProblem(frame, kReadServoInfoSize);
    default:
        return QStringLiteral("unknown command %1").arg(BoardFrames::commandOf(frame));
    }
}

// --- building replies

void append8(QByteArray &bytes, int value)
{
    // Masking keeps the low byte, so a negative value goes out in two's complement; a deviation of
    // -3 is sent as FD.
    bytes.append(static_cast<char>(value & 0xFF));
}

// Low byte first, matching wordAt.
void append16(QByteArray &bytes, int value)
{
    append8(bytes, value);
    append8(bytes, value >> 8);
}

// One input report: the reply frame, zero-filled.
Reply report(BoardFrames::Command command, const QByteArray &parameters)
{
    QByteArray bytes;
    bytes.reserve(VirtualBoard::kReportSize);
    append8(bytes, kHeaderByte);
    append8(bytes, kHeaderByte);
    // The length byte counts itself, the command and the parameters, so it is the parameter count
    // plus 2; an empty reply carries 2.
    append8(bytes, static_cast<int>(parameters.size()) + kUncountedBytes);
    append8(bytes, command);
    bytes.append(parameters);
    // The zero fill pads every reply to kReportSize bytes.
    bytes.append(QByteArray(VirtualBoard::kReportSize - bytes.size(), '\0'));
    // No delay here; withFaults sets one if a fault asks for it.
    return {bytes, 0};
}

// A count and entries, as many reports as the entries need (one at least).
std::vector<Reply> listReports(BoardFrames::Command command, const QList<QByteArray> &entries,
                               int perReport)
{
    // The do-while yields one report with count 0 when no entry is listed.
    std::vector<Reply> reports;
    qsizetype next = 0;
    do {
        const qsizetype count = std::min<qsizetype>(perReport, entries.size() - next);
        QByteArray parameters;
        append8(parameters, static_cast<int>(count));
        for (qsizetype j = 0; j < count; ++j)
            parameters.append(entries[next + j]);
        reports.push_back(report(command, parameters));
        next += count;
    } while (next < entries.size());
    return reports;
}

// The download acknowledgement echoes the step number as its only parameter.
std::vector<Reply> acknowledgement(int step)
{
    QByteArray parameters;
    append8(parameters, step);
    return {report(BoardFrames::Download, parameters)};
}

VirtualBoard::Servo unpluggedServo()
{
    VirtualBoard::Servo unplugged;
    unplugged.connected = false;
    return unplugged;
}

// Rounds up: 255 actions need 1 block, 256 need 2.
int blocksFor(int actionCount)
{
    return (actionCount + kActionsPerBlock - 1) / kActionsPerBlock;
}

// Undoes the step-1 spelling: each leading 0xFF adds 255 and the next byte adds the rest, so FF 2D
// gives 300. step1Problem has ensured that a byte other than 0xFF ends the run.
int actionCountOf(const QByteArray &step1)
{
    int fullBlocks = 0;
    while (byteAt(step1, kCountAt + fullBlocks) == kFullBlock)
        ++fullBlocks;
    return kActionsPerBlock * fullBlocks + byteAt(step1, kCountAt + fullBlocks);
}

// Puts the command in the set or takes it out.
void markCommand(std::set<int> &commands, int command, bool marked)
{
    if (marked)
        commands.insert(command);
    else
        commands.erase(command);
}

} // namespace

VirtualBoard::VirtualBoard() : attached(Clock::now()) {}

// The whole frame, from layout check to log, is handled under the lock, so the locked setters
// cannot see a half-applied command.
std::vector<VirtualBoard::Reply> VirtualBoard::receive(const QByteArray &frame)
{
    const std::lock_guard guard(lock);
    ReceivedFrame entry{Clock::now(), frame, true, {}};
    std::vector<Reply> replies = handle(frame, entry.problem);
    // A frame counts as accepted when neither its layout nor its download step produced a problem.
    entry.accepted = entry.problem.isEmpty();
    log(entry);
    // Faults are applied after logging, so the log records how the frame was taken, not what
    // became of its replies.
    return withFaults(BoardFrames::commandOf(frame), std::move(replies));
}

std::vector<VirtualBoard::Reply> VirtualBoard::handle(const QByteArray &frame, QString &problem)
{
    // A frame whose layout is wrong gets no reply, and its problem reaches the log entry through
    // the reference.
    problem = layoutProblem(frame);
    if (!problem.isEmpty())
        return {};
    switch (BoardFrames::commandOf(frame)) {
    case BoardFrames::MoveOne:
        onMoveOne(frame);
        return {};
    case BoardFrames::MoveMany:
        onMoveMany(frame);
        return {};
    case BoardFrames::Download:
        return handleDownload(frame, problem);
    case BoardFrames::RunGroup:
        onRunGroup(frame);
        return {};
    case BoardFrames::StopGroup:
        onStopGroup();
        return {};
    case BoardFrames::EraseGroup:
        return onEraseGroup(frame);
    case BoardFrames::MotorsOff:
        onMotorsOff(frame);
        return {};
    case BoardFrames::ReadPositions:
        return onReadPositions(frame);
    case BoardFrames::StoreDeviations:
        return onStoreDeviations(frame);
    case BoardFrames::ReadDeviations:
        return onReadDeviations(frame);
    case BoardFrames::SetDeviation:
        onSetDeviation(frame);
        return {};
    case BoardFrames::MotorSpeed:
        onMotorSpeed(frame);
        return {};
    case BoardFrames::WriteServoInfo:
        onWriteServoInfo(frame);
        return {};
    case BoardFrames::ReadServoInfo:
        return onReadServoInfo();
    default:
        return {}; // unreachable: the layout check knows every command
    }
}

std::vector<VirtualBoard::Reply> VirtualBoard::withFaults(int command, std::vector<Reply> replies)
{
    std::vector<Reply> kept;
    for (Reply &reply : replies) {
        // Dropping is tested first, so a dropped reply gets no delay, malformation or repeat. Each
        // report of a many-report answer counts as one reply.
        if (takeDrop(command))
            continue;
        if (const auto delay = replyDelays.find(command); delay != replyDelays.end())
            reply.delayMs = delay->second;
        // Byte 2 is the length byte; it is set to 0xFF whatever the reply's size.
        if (malformedReplies.count(command) && reply.report.size() > 2)
            reply.report[2] = char(0xFF);
        // The copy goes out first with the same delay, so the reply arrives twice in a row.
        if (repeatedReplies.count(command))
            kept.push_back(reply);
        kept.push_back(std::move(reply));
    }
    return kept;
}

void VirtualBoard::log(const ReceivedFrame &frame)
{
    // Every frame goes to the in-memory list, whether or not a log file is open.
    received.append(frame);
    if (!logFile.isOpen())
        return;
    const auto sinceAttached =
        std::chrono::duration_cast<std::chrono::milliseconds>(frame.at - attached).count();
    // Each line holds the milliseconds since attached, then the frame in upper-case hex, such as
    // "1500 0A FF".
    const QString line = QStringLiteral("%1 %2\n").arg(sinceAttached).arg(hexLine(frame.bytes));
    logFile.write(line.toLatin1());
    // Flushed after each line, so every line reaches the file as its frame is logged.
    logFile.flush();
}

// --- commands

void VirtualBoard::onMoveOne(const QByteArray &frame)
{
    // The position is the little-endian word at bytes 5..6; bytes 7..8 are not read.
    moveServos({{byteAt(frame, kTargetIdAt), wordAt(frame, kMovePositionAt)}});
}

void VirtualBoard::onMoveMany(const QByteArray &frame)
{
    moveServos(servoEntries(frame, kMoveEntriesAt, byteAt(frame, kMoveCountAt)));
}

void VirtualBoard::onRunGroup(const QByteArray &frame)
{
    const int group = byteAt(frame, kGroupAt);
    // An empty slot does not start playing; otherwise the new group replaces any group already
    // running.
    if (!groups[static_cast<size_t>(group)].isEmpty())
        running = group;
}

void VirtualBoard::onStopGroup()
{
    running.reset();
}

std::vector<VirtualBoard::Reply> VirtualBoard::onEraseGroup(const QByteArray &frame)
{
    const int group = byteAt(frame, kGroupAt);
    // kAllGroups clears every slot. Either way, an erased group that was playing stops.
    for (int g = 0; g < kGroupCount; ++g) {
        if (group == BoardLimits::kAllGroups || group == g) {
            groups[static_cast<size_t>(g)].clear();
            forgetRunning(g);
        }
    }
    // The reply is an EraseGroup report with no parameters.
    return {report(BoardFrames::EraseGroup, {})};
}

void VirtualBoard::onMotorsOff(const QByteArray &frame)
{
    // Unconnected IDs in the list are passed over; any later move switches motorOn back on.
    for (const int id : listedIds(frame)) {
        if (servoAt(id).connected)
            servoAt(id).motorOn = false;
    }
}

QList<QByteArray> VirtualBoard::connectedEntries(
    const QByteArray &frame, const std::function<void(QByteArray &, const Servo &)> &appendValue)
{
    QList<QByteArray> entries;
    for (const int id : listedIds(frame)) {
        // An unconnected servo gets no entry, so a reply may list fewer servos than were asked
        // for, or none at all.
        if (!servoAt(id).connected)
            continue;
        QByteArray entry;
        append8(entry, id);
        appendValue(entry, servoAt(id));
        entries.append(entry);
    }
    return entries;
}

std::vector<VirtualBoard::Reply> VirtualBoard::onReadPositions(const QByteArray &frame)
{
    const QList<QByteArray> entries = connectedEntries(
        frame, [](QByteArray &entry, const Servo &servo) { append16(entry, servo.position); });
    // Each entry is the ID and its 16-bit position, three bytes in all.
    return listReports(BoardFrames::ReadPositions, entries, kPositionsPerReport);
}

std::vector<VirtualBoard::Reply> VirtualBoard::onStoreDeviations(const QByteArray &frame)
{
    for (const int id : listedIds(frame)) {
        Servo &listed = servoAt(id);
        if (listed.connected)
            listed.storedDeviation = listed.deviation;
    }
    // storedDeviation takes the current deviation, and the reply carries no parameters.
    return {report(BoardFrames::StoreDeviations, {})};
}

std::vector<VirtualBoard::Reply> VirtualBoard::onReadDeviations(const QByteArray &frame)
{
    const QList<QByteArray> entries = connectedEntries(
        frame, [](QByteArray &entry, const Servo &servo) { append8(entry, servo.deviation); });
    // Each entry is the ID followed by the deviation as a signed byte.
    return listReports(BoardFrames::ReadDeviations, entries, kDeviationsPerReport);
}

void VirtualBoard::onSetDeviation(const QByteArray &frame)
{
    Servo &target = servoAt(byteAt(frame, kTargetIdAt));
    // Deviation is a signed byte, so FD sets -3; an unconnected servo keeps its own value.
    if (target.connected)
        target.deviation = signedByteAt(frame, kDeviationAt);
}

void VirtualBoard::onMotorSpeed(const QByteArray &frame)
{
    Servo &target = servoAt(byteAt(frame, kTargetIdAt));
    if (!target.connected)
        return;
    target.mode = byteAt(frame, kModeAt);
    // Speed is the signed word at bytes 6..7. The mode is whatever byte 5 held, which the layout
    // check has limited to 0 or 1.
    target.speed = signedWordAt(frame, kSpeedAt);
}

// The settings go to the one servo on the bus; a new ID in the record moves
// that servo to the new ID.
void VirtualBoard::onWriteServoInfo(const QByteArray &frame)
{
    // The bus servo is the lowest connected ID. With none connected, or with one set to ignore
    // writes, the frame is accepted but changes nothing.
    const std::optional<int> busId = busServo();
    if (!busId || servoAt(*busId).ignoresWrites)
        return;
    // A copy, so the old slot can be unplugged before the settings land at the new ID.
    Servo written = servoAt(*busId);
    written.angleLimitLow = wordAt(frame, kInfoAngleLowAt);
    written.angleLimitHigh = wordAt(frame, kInfoAngleHighAt);
    written.voltageLimitLow = wordAt(frame, kInfoVoltageLowAt);
    written.voltageLimitHigh = wordAt(frame, kInfoVoltageHighAt);
    written.temperatureLimit = byteAt(frame, kInfoTemperatureLimitAt);
    written.ledControl = byteAt(frame, kInfoLedControlAt);
    written.ledAlarmFlags = byteAt(frame, kInfoLedAlarmAt);
    const int newId = byteAt(frame, kInfoIdAt);
    // The old ID is left unplugged. Whatever servo held the new ID is replaced by the written
    // copy, which is connected as the bus servo was.
    if (newId != *busId)
        servoAt(*busId) = unpluggedServo();
    servoAt(newId) = written;
}

std::vector<VirtualBoard::Reply> VirtualBoard::onReadServoInfo()
{
    const std::optional<int> busId = busServo();
    // With no servo on the bus there is no reply at all.
    if (!busId)
        return {};
    const Servo &bus = servoAt(*busId);
    QByteArray record;
    // The record mirrors command 27's settings from the ID through the LED alarm byte, then adds
    // deviation, position, temperature and voltage.
    append8(record, *busId);
    append16(record, bus.angleLimitLow);
    append16(record, bus.angleLimitHigh);
    append16(record, bus.voltageLimitLow);
    append16(record, bus.voltageLimitHigh);
    append8(record, bus.temperatureLimit);
    append8(record, bus.ledControl);
    append8(record, bus.ledAlarmFlags);
    append8(record, bus.deviation);
    append16(record, bus.position);
    append8(record, bus.temperature);
    append16(record, bus.voltage);
    return {report(BoardFrames::ReadServoInfo, record)};
}

// --- download

std::vector<VirtualBoard::Reply> VirtualBoard::handleDownload(const QByteArray &frame,
                                                              QString &problem)
{
    const int step = byteAt(frame, kStepAt);
    // A refused step gets no answer and changes no state. It is logged as accepted, because
    // problem stays empty.
    if (takeRefusal(step))
        return {};
    // Step 1 skips downloadProblem, since it may arrive at any time.
    if (step == StartStep)
        return startDownload(frame, problem);
    problem = downloadProblem(frame);
    // Any out-of-place step abandons the download under way.
    if (!problem.isEmpty()) {
        download = {};
        return {};
    }
    // The acknowledgement is sent only after the state has moved on.
    takeDownloadStep(frame);
    return acknowledgement(step);
}

// Step 1 starts a download afresh, whatever was under way.
std::vector<VirtualBoard::Reply> VirtualBoard::startDownload(const QByteArray &frame,
                                                             QString &problem)
{
    // Cleared first, so a start with no actions also leaves no download under way.
    download = {};
    const int actionCount = actionCountOf(frame);
    // A count byte of 00 at byte 6 means no actions.
    if (actionCount < 1) {
        problem = QStringLiteral("download of no actions");
        return {};
    }
    download.step = BlockCountStep;
    download.group = byteAt(frame, kDownloadGroupAt);
    download.actionCount = actionCount;
    download.blockCount = blocksFor(actionCount);
    return acknowledgement(StartStep);
}

QString VirtualBoard::downloadProblem(const QByteArray &frame) const
{
    const int step = byteAt(frame, kStepAt);
    // Steps must come in order, and all of them for the group that step 1 named.
    if (step != download.step)
        return QStringLiteral("download step %1 while step %2 is expected")
            .arg(step)
            .arg(download.step);
    const int group = byteAt(frame, kDownloadGroupAt);
    if (group != download.group)
        return QStringLiteral("download step for group %1 during a download to group %2")
            .arg(group)
            .arg(download.group);
    // The announced block count must equal blocksFor of the step-1 count; 300 actions call for 2.
    if (step == BlockCountStep && wordAt(frame, kBlockCountAt) != download.blockCount)
        return QStringLiteral("%1 blocks announced, expected %2")
            .arg(wordAt(frame, kBlockCountAt))
            .arg(download.blockCount);
    if (step == BlockListStep && byteAt(frame, kLengthAt) - kBlockListExtra != download.blockCount)
        return QStringLiteral("%1 blocks listed, expected %2")
            .arg(byteAt(frame, kLengthAt) - kBlockListExtra)
            .arg(download.blockCount);
    if (step == ActionStep) {
        const int expected = static_cast<int>(download.actions.size());
        const int block = byteAt(frame, kBlockAt);
        const int index = byteAt(frame, kIndexAt);
        // The next action n must come as block n / 255, index n % 255, so action 255 is (1, 0).
        if (block != expected / kActionsPerBlock || index != expected % kActionsPerBlock)
            return QStringLiteral("action (%1, %2) while action %3 is expected")
                .arg(block)
                .arg(index)
                .arg(expected);
    }
    return {};
}

void VirtualBoard::takeDownloadStep(const QByteArray &frame)
{
    switch (byteAt(frame, kStepAt)) {
    case BlockCountStep:
        download.step = BlockListStep;
        break;
    case BlockListStep:
        download.step = ActionStep;
        break;
    case ActionStep:
        download.actions.append(
            {wordAt(frame, kActionTimeAt),
             servoEntries(frame, kActionEntriesAt, byteAt(frame, kActionCountAt))});
        // Once the last action has arrived, only step 5 is left.
        if (download.actions.size() == download.actionCount)
            download.step = FinishStep;
        break;
    case FinishStep:
        // Step 5 commits: the slot gets the actions, the group stops if it was playing, and the
        // download ends.
        groups[static_cast<size_t>(download.group)] = download.actions;
        forgetRunning(download.group);
        download = {};
        break;
    default:
        break;
    }
}

// Each entry first lets passing replies through, then drops dropping of them and removes itself. A
// dropping count that is not above zero is never used up, so every later reply is dropped.
bool VirtualBoard::takeDrop(int command)
{
    const auto drop = replyDrops.find(command);
    if (drop == replyDrops.end())
        return false;
    ReplyDrop &left = drop->second;
    if (left.passing > 0) {
        --left.passing;
        return false;
    }
    if (left.dropping > 0 && --left.dropping == 0)
        replyDrops.erase(drop);
    return true;
}

bool VirtualBoard::takeRefusal(int step)
{
    const auto refusal = refusedSteps.find(step);
    if (refusal == refusedSteps.end())
        return false;
    // Counted as in takeDrop: a count that is not above zero refuses the step every time.
    if (refusal->second > 0 && --refusal->second == 0)
        refusedSteps.erase(refusal);
    return true;
}

// --- unlocked helpers

VirtualBoard::Servo &VirtualBoard::servoAt(int servoId)
{
    // No range check: callers pass IDs that the layout checks or validServoId have kept in range.
    return servos[static_cast<size_t>(servoId - kLowestServoId)];
}

// The lowest connected ID, or none.
std::optional<int> VirtualBoard::busServo() const
{
    for (int id = kLowestServoId; id <= kServoCount; ++id) {
        if (servos[static_cast<size_t>(id - kLowestServoId)].connected)
            return id;
    }
    return std::nullopt;
}

void VirtualBoard::moveServos(const QList<ServoPosition> &targets)
{
    for (const ServoPosition &target : targets) {
        Servo &moved = servoAt(target.servoId);
        if (!moved.connected)
            continue;
        // A move switches the motor on again, undoing MotorsOff.
        moved.position = target.position;
        moved.motorOn = true;
    }
}

// A group that is erased or replaced stops playing.
void VirtualBoard::forgetRunning(int group)
{
    if (running == group)
        running.reset();
}

// --- frame log

void VirtualBoard::markAttached()
{
    const std::lock_guard guard(lock);
    // From now on, log times count from this new moment.
    attached = Clock::now();
}

VirtualBoard::Clock::time_point VirtualBoard::attachedAt() const
{
    const std::lock_guard guard(lock);
    return attached;
}

QList<VirtualBoard::ReceivedFrame> VirtualBoard::frames() const
{
    const std::lock_guard guard(lock);
    return received;
}

// The problems of the refused frames since the last clearFrames, oldest first.
QStringList VirtualBoard::protocolErrors() const
{
    const std::lock_guard guard(lock);
    QStringList problems;
    for (const ReceivedFrame &frame : received) {
        if (!frame.accepted)
            problems.append(frame.problem);
    }
    return problems;
}

void VirtualBoard::clearFrames()
{
    const std::lock_guard guard(lock);
    received.clear();
}

bool VirtualBoard::setLogFile(const QString &path)
{
    const std::lock_guard guard(lock);
    // The old file is closed even when the new one fails to open; log then writes to no file.
    logFile.close();
    logFile.setFileName(path);
    return logFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

// Upper-case hex with bytes separated by spaces, so 0A FF gives "0A FF".
QString VirtualBoard::hexLine(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ')).toUpper();
}

// --- bus servos

namespace {
bool validServoId(int servoId)
{
    return servoId >= kLowestServoId && servoId <= VirtualBoard::kServoCount;
}
bool validGroup(int group)
{
    return group >= 0 && group <= kHighestGroup;
}
} // namespace

VirtualBoard::Servo VirtualBoard::servo(int servoId) const
{
    const std::lock_guard guard(lock);
    // An ID out of range reads as an unplugged servo.
    if (!validServoId(servoId))
        return unpluggedServo();
    return servos[static_cast<size_t>(servoId - kLowestServoId)];
}

void VirtualBoard::setServo(int servoId, const Servo &servo)
{
    const std::lock_guard guard(lock);
    if (validServoId(servoId))
        servoAt(servoId) = servo;
}

void VirtualBoard::setConnected(int servoId, bool connected)
{
    const std::lock_guard guard(lock);
    if (validServoId(servoId))
        servoAt(servoId).connected = connected;
}

std::optional<int> VirtualBoard::busServoId() const
{
    const std::lock_guard guard(lock);
    return busServo();
}

// --- action-group slots

QList<VirtualBoard::Action> VirtualBoard::group(int group) const
{
    const std::lock_guard guard(lock);
    // An out-of-range group reads as empty.
    if (!validGroup(group))
        return {};
    return groups[static_cast<size_t>(group)];
}

void VirtualBoard::setGroup(int group, const QList<Action> &actions)
{
    const std::lock_guard guard(lock);
    if (validGroup(group))
        groups[static_cast<size_t>(group)] = actions;
}

std::optional<int> VirtualBoard::runningGroup() const
{
    const std::lock_guard guard(lock);
    return running;
}

int VirtualBoard::expectedDownloadStep() const
{
    const std::lock_guard guard(lock);
    return download.step;
}

// --- faults

void VirtualBoard::dropReplies(int command, int count, int after)
{
    const std::lock_guard guard(lock);
    // Count 0 removes the fault, and a negative after counts as 0. For example, with after 2 and
    // count 1, two replies pass, the third is dropped, and the fault ends.
    if (count == 0)
        replyDrops.erase(command);
    else
        replyDrops[command] = {std::max(after, 0), count};
}

void VirtualBoard::delayReplies(int command, int delayMs)
{
    const std::lock_guard guard(lock);
    // A delay of 0 or less removes the fault.
    if (delayMs <= 0)
        replyDelays.erase(command);
    else
        replyDelays[command] = delayMs;
}

void VirtualBoard::malformReplies(int command, bool malformed)
{
    const std::lock_guard guard(lock);
    markCommand(malformedReplies, command, malformed);
}

void VirtualBoard::repeatReplies(int command, bool repeated)
{
    const std::lock_guard guard(lock);
    markCommand(repeatedReplies, command, repeated);
}

void VirtualBoard::refuseDownloadStep(int step, int count)
{
    const std::lock_guard guard(lock);
    // Count 0 removes the fault; a positive count refuses that many frames of the step.
    if (count == 0)
        refusedSteps.erase(step);
    else
        refusedSteps[step] = count;
}

// Only the faults are cleared; the servos, groups, download and frame log stay as they are.
void VirtualBoard::clearFaults()
{
    const std::lock_guard guard(lock);
    replyDrops.clear();
    replyDelays.clear();
    refusedSteps.clear();
    malformedReplies.clear();
    repeatedReplies.clear();
}
