/*
 * Drives VirtualBoard one frame at a time and checks both what it answers and what it keeps.
 * Frames come from BoardFrames and are often bent a byte at a time by the helpers here. They go
 * through receive, which returns the fixed-size reports the board would send, and BoardReplies
 * decodes those reports. Each frame is logged in frames() as accepted, or as refused with a
 * problem that also goes to protocolErrors. stateOf snapshots servos, groups, the running group
 * and the expected download step, so a refused frame can be shown to change nothing. Injected
 * faults, the log file and concurrent senders come last.
 */
#include "VirtualBoard.h"

#include "Api/BoardFrames.h"
#include "Api/BoardReplies.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

using BoardFrames::ServoPosition;
using BoardReplies::ServoReading;
using Action = VirtualBoard::Action;
using Reply = VirtualBoard::Reply;
using Servo = VirtualBoard::Servo;

Q_DECLARE_METATYPE(VirtualBoard::Servo)

namespace {

constexpr int kGroup = 7;

// Builds raw bytes from small ints, each kept to its low byte, for frames the builders would not
// produce.
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}

// Returns a copy of the frame with one byte replaced; at must lie inside the frame.
QByteArray withByte(QByteArray frame, int at, int value)
{
    frame[at] = static_cast<char>(value);
    return frame;
}

// A frame lengthened or shortened with its length byte kept honest, so that
// only the size the command demands is wrong.
QByteArray resized(QByteArray frame, int size)
{
    frame.resize(size, '\0');
    // The length byte counts the bytes after itself and the header: moveOne's 9-byte frame resized
    // to 10 gets 8 there.
    frame[2] = static_cast<char>(size - 2);
    return frame;
}

// Raw view of a report for the BoardReplies decoders, valid only while the reply lives.
const quint8 *dataOf(const Reply &reply)
{
    return reinterpret_cast<const quint8 *>(reply.report.constData());
}

int replyCommand(const Reply &reply)
{
    return BoardFrames::commandOf(reply.report);
}

// A short reply frame padded with zeros to the report size, the exact form every expected reply
// takes here.
QByteArray zeroFilled(const QByteArray &frame)
{
    return frame + QByteArray(VirtualBoard::kReportSize - frame.size(), '\0');
}

QList<int> idRange(int first, int last)
{
    QList<int> ids;
    for (int id = first; id <= last; ++id)
        ids.append(id);
    return ids;
}

// Distinct actions; the first one moves all 40 servos, the longest step-4 frame.
QList<Action> someActions(int count, int seed)
{
    QList<Action> actions;
    for (int i = 0; i < count; ++i) {
        Action action;
        // Times fall in 50..1049 and positions in 0..1000, all fixed by i and seed, so the same
        // call gives equal lists for comparison. For i = 1 and seed 0 the action takes 63 ms and
        // moves servo 2 to 7 and servo 7 to 11.
        action.time = 50 + (i * 13 + seed) % 1000;
        if (i == 0) {
            for (int id = 1; id <= VirtualBoard::kServoCount; ++id)
                action.servos.append({id, (id * 25 + seed) % 1001});
        } else {
            // The two ids differ by 5 modulo 40, so they are never the same servo.
            action.servos = {{i % 40 + 1, (i * 7 + seed) % 1001},
                             {(i + 5) % 40 + 1, (i * 11 + seed) % 1001}};
        }
        actions.append(action);
    }
    return actions;
}

QByteArray actionFrame(int group, int block, int index, const Action &action)
{
    // A step-4 frame carrying the move-many frame of one action.
    return BoardFrames::downloadStep4(group, block, index,
                                      BoardFrames::moveMany(action.time, action.servos));
}

// Steps 1, 2, 3, one step 4 per action, step 5.
QList<QByteArray> downloadFrames(int group, const QList<Action> &actions)
{
    const int count = static_cast<int>(actions.size());
    QList<QByteArray> frames{BoardFrames::downloadStep1(group, count),
                             BoardFrames::downloadStep2(group, count),
                             BoardFrames::downloadStep3(group, count)};
    for (int i = 0; i < count; ++i)
        frames.append(actionFrame(group, i / 255, i % 255, actions[i]));
    frames.append(BoardFrames::downloadStep5(group));
    return frames;
}

int stepOf(const QByteArray &downloadFrame)
{
    // Byte 4 of a download frame holds its step.
    return static_cast<quint8>(downloadFrame[4]);
}

bool isAck(const std::vector<Reply> &replies, int step)
{
    // True only for exactly one reply that decodes as the acknowledgement of this step and also
    // matches the zero-padded acknowledgement byte for byte.
    return replies.size() == 1 &&
           BoardReplies::downloadAck(dataOf(replies[0]), VirtualBoard::kReportSize) == step &&
           replies[0].report == zeroFilled(bytesOf({0x55, 0x55, 0x03, 0x05, step}));
}

// Everything a frame can change.
struct BoardState
{
    QList<Servo> servos;
    QList<QList<Action>> groups;
    std::optional<int> running;
    int downloadStep = 0;
    // Compared as a whole; the frame log and the protocol errors are left out, since they grow
    // with every frame.
    bool operator==(const BoardState &) const = default;
};

// Reads every servo and every group, so a change anywhere shows in the comparison.
BoardState stateOf(const VirtualBoard &board)
{
    BoardState state;
    for (int id = 1; id <= VirtualBoard::kServoCount; ++id)
        state.servos.append(board.servo(id));
    for (int g = 0; g < VirtualBoard::kGroupCount; ++g)
        state.groups.append(board.group(g));
    state.running = board.runningGroup();
    state.downloadStep = board.expectedDownloadStep();
    return state;
}

bool lastFrameAccepted(const VirtualBoard &board)
{
    const QList<VirtualBoard::ReceivedFrame> frames = board.frames();
    // An accepted frame carries no problem text; the check is false on an empty log.
    return !frames.isEmpty() && frames.last().accepted && frames.last().problem.isEmpty();
}

bool lastFrameRefused(const VirtualBoard &board)
{
    const QList<VirtualBoard::ReceivedFrame> frames = board.frames();
    // A refused frame must say why; the check is false on an empty log.
    return !frames.isEmpty() && !frames.last().accepted && !frames.last().problem.isEmpty();
}

} // namespace

class TestVirtualBoard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void malformedFramesAreRefused_data();
    void malformedFramesAreRefused();
    void wellFormedFramesAreAccepted_data();
    void wellFormedFramesAreAccepted();

    void commandsChangeTheServo_data();
    void commandsChangeTheServo();
    void unpluggedServosIgnoreCommands();
    void readingsComeBackInReports_data();
    void readingsComeBackInReports();
    void servoInfoAnswersForTheBusServo_data();
    void servoInfoAnswersForTheBusServo();
    void servoInfoWriteKeepsOrChangesTheId_data();
    void servoInfoWriteKeepsOrChangesTheId();

    void runAndStop();
    void erase_data();
    void erase();

    void downloadStoresTheActions_data();
    void downloadStoresTheActions();
    void downloadProtocolErrorsReset_data();
    void downloadProtocolErrorsReset();
    void stepOneRestartsADownload();
    void refusedStepsAreRetried_data();
    void refusedStepsAreRetried();

    void droppedAndDelayedReplies();
    void repliesDroppedOnceSomeGotThrough_data();
    void repliesDroppedOnceSomeGotThrough();
    void logFileHasOneLinePerFrame();
    void hexLine_data();
    void hexLine();
    void concurrentSenders();
};

// --- strictness

void TestVirtualBoard::malformedFramesAreRefused_data()
{
    using namespace BoardFrames;
    QTest::addColumn<QByteArray>("frame");

    // Good frames that the rows below bend one byte or one size at a time.
    const QByteArray move = moveOne(3, 750, 0);
    const QByteArray many = moveMany(500, {{1, 100}, {2, 200}});
    const QByteArray action = actionFrame(kGroup, 0, 0, someActions(2, 1)[1]);
    const QByteArray infoValues =
        writeServoInfo({"1", "0", "1000", "4500", "14000", "85", "0", "7"});

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("three bytes") << bytesOf({0x55, 0x55, 0x02});
    QTest::newRow("bad header") << withByte(move, 1, 0x54);
    // Length byte 8 or 6 instead of 7 for the 9-byte move frame.
    QTest::newRow("length byte too large") << withByte(move, 2, 8);
    QTest::newRow("length byte too small") << withByte(move, 2, 6);
    QTest::newRow("move one, a byte too long") << resized(move, 10);
    QTest::newRow("move one to servo 0") << moveOne(0, 750, 0);
    QTest::newRow("move one to servo 41") << moveOne(41, 750, 0);
    // Byte 4 is the entry count, set here to 3 or to 1 for two entries.
    QTest::newRow("move many, count above entries") << withByte(many, 4, 3);
    QTest::newRow("move many, count below entries") << withByte(many, 4, 1);
    QTest::newRow("move many to servo 41") << moveMany(500, {{1, 100}, {41, 200}});
    QTest::newRow("unknown command 0") << bytesOf({0x55, 0x55, 0x02, 0x00});
    QTest::newRow("unknown command 4") << bytesOf({0x55, 0x55, 0x02, 0x04});
    QTest::newRow("unknown command 25") << bytesOf({0x55, 0x55, 0x02, 0x19});
    QTest::newRow("run group 231") << runGroup(231);
    // Byte 5 of a run frame set to 2, a play count the board refuses.
    QTest::newRow("run with play count 2") << withByte(runGroup(4), 5, 2);
    QTest::newRow("stop with a parameter") << resized(stopGroup(), 5);
    QTest::newRow("erase group 231") << eraseGroup(231);
    QTest::newRow("erase without a group") << resized(eraseGroup(4), 4);
    QTest::newRow("motors off, own size") << servoList(MotorsOff, {1, 2}).left(7);
    QTest::newRow("motors off, servo 41 listed") << servoList(MotorsOff, {1, 41});
    QTest::newRow("store deviations, length byte off")
        << withByte(servoList(StoreDeviations, {1, 2}), 2, 6);
    // A nonzero byte in the fill past the listed ids is refused.
    QTest::newRow("read deviations, dirty fill")
        << withByte(servoList(ReadDeviations, {1, 2}), 30, 1);
    QTest::newRow("read positions, 46 bytes") << servoList(ReadPositions, {1}) + '\0';
    QTest::newRow("read positions, count off") << withByte(checkConnectedServos(), 4, 7);
    QTest::newRow("read positions, an ID short") << checkConnectedServos().left(10);
    QTest::newRow("read positions, servo 0 listed") << withByte(checkConnectedServos(), 5, 0);
    // Length byte and count are both raised so the frame claims a 41st servo, one more than the
    // board has.
    QTest::newRow("servo list of 41 servos")
        << withByte(withByte(servoList(MotorsOff, idRange(1, 40)), 2, 44), 4, 41);
    QTest::newRow("deviation of servo 41") << setDeviation(41, 10);
    QTest::newRow("deviation without its value") << resized(setDeviation(3, 10), 5);
    QTest::newRow("motor speed, mode 2") << motorSpeed("3", "100", 2);
    QTest::newRow("motor speed, a byte short") << resized(motorSpeed("3", "100", 1), 7);
    QTest::newRow("servo info write to ID 0") << withByte(infoValues, 4, 0);
    QTest::newRow("servo info write, a byte short") << resized(infoValues, 15);
    QTest::newRow("servo info read with a parameter") << resized(readServoInfo(), 5);
    QTest::newRow("download, no group") << bytesOf({0x55, 0x55, 0x03, 0x05, 0x05});
    QTest::newRow("download step 0") << bytesOf({0x55, 0x55, 0x04, 0x05, 0x00, kGroup});
    QTest::newRow("download step 6") << bytesOf({0x55, 0x55, 0x04, 0x05, 0x06, kGroup});
    QTest::newRow("step 1 to group 231") << downloadStep1(231, 3);
    QTest::newRow("step 1 unpadded") << downloadStep1(kGroup, 3).left(7);
    QTest::newRow("step 1, length byte off") << withByte(downloadStep1(kGroup, 3), 2, 5);
    QTest::newRow("step 1, dirty fill") << withByte(downloadStep1(kGroup, 3), 100, 1);
    QTest::newRow("step 1, count past the buffer")
        << downloadStep1(kGroup, 3).left(6) + QByteArray(242, '\xFF');
    QTest::newRow("step 2, a byte too long") << resized(downloadStep2(kGroup, 300), 9);
    QTest::newRow("step 3 unpadded") << downloadStep3(kGroup, 300).left(9);
    QTest::newRow("step 3, no blocks") << withByte(downloadStep3(kGroup, 300), 2, 5);
    QTest::newRow("step 3, block list off") << withByte(downloadStep3(kGroup, 300), 8, 2);
    QTest::newRow("step 3, page byte off") << withByte(downloadStep3(kGroup, 300), 6, 1);
    QTest::newRow("step 3, dirty fill") << withByte(downloadStep3(kGroup, 300), 200, 1);
    QTest::newRow("step 3, one block without marker") << withByte(downloadStep3(kGroup, 3), 8, 0);
    QTest::newRow("step 4, count above entries") << withByte(action, 8, 3);
    // Byte 11, set to 41 here, is read as a servo id inside the carried move.
    QTest::newRow("step 4 to servo 41") << withByte(action, 11, 41);
    QTest::newRow("step 4 without a move") << resized(action, 10);
    QTest::newRow("step 5, a byte too long") << resized(downloadStep5(kGroup), 7);
}

// A board in the middle of everything: a group running, a download of 300
// actions waiting for its block list. A malformed frame changes none of it.
void TestVirtualBoard::malformedFramesAreRefused()
{
    QFETCH(QByteArray, frame);
    VirtualBoard board;
    // Group 4 holds actions, so the run below starts it; steps 1 and 2 then leave the board
    // waiting for step 3.
    board.setGroup(4, someActions(3, 4));
    board.receive(BoardFrames::runGroup(4));
    QVERIFY(isAck(board.receive(BoardFrames::downloadStep1(kGroup, 300)), 1));
    QVERIFY(isAck(board.receive(BoardFrames::downloadStep2(kGroup, 300)), 2));
    const BoardState before = stateOf(board);

    // A refused frame gets no reply, is logged with its own bytes, and is the only protocol error.
    QVERIFY(board.receive(frame).empty());

    QVERIFY(lastFrameRefused(board));
    QCOMPARE(board.frames().last().bytes, frame);
    QCOMPARE(board.protocolErrors(), QStringList{board.frames().last().problem});
    QVERIFY(stateOf(board) == before);
    // Step 3 is still acknowledged, which proves the download in progress survived the refusal.
    QVERIFY(isAck(board.receive(BoardFrames::downloadStep3(kGroup, 300)), 3));
}

void TestVirtualBoard::wellFormedFramesAreAccepted_data()
{
    using namespace BoardFrames;
    QTest::addColumn<QByteArray>("frame");
    // The commands of the expected replies, in order; most frames are answered by nothing.
    QTest::addColumn<QList<int>>("replyCommands");

    QTest::newRow("move one") << moveOne(3, 750, 0) << QList<int>{};
    QTest::newRow("move one with time") << moveOne(3, 750, 500) << QList<int>{};
    QTest::newRow("move many") << moveMany(500, {{1, 100}, {40, 900}}) << QList<int>{};
    QTest::newRow("move no servo") << moveMany(500, {}) << QList<int>{};
    QTest::newRow("reset all") << resetAll() << QList<int>{};
    QTest::newRow("serial move one") << serialMoveOne(3, 750) << QList<int>{};
    QTest::newRow("serial move six") << serialMoveSix(300, {1, 2, 3, 4, 5, 6}) << QList<int>{};
    QTest::newRow("run group") << runGroup(4) << QList<int>{};
    // Group 5 is empty: running it is accepted even though nothing plays, as runAndStop checks.
    QTest::newRow("run an empty group") << runGroup(5) << QList<int>{};
    QTest::newRow("stop") << stopGroup() << QList<int>{};
    QTest::newRow("erase one") << eraseGroup(230) << QList<int>{EraseGroup};
    QTest::newRow("erase all") << eraseGroup(-1) << QList<int>{EraseGroup};
    QTest::newRow("motors off, 40") << servoList(MotorsOff, idRange(1, 40)) << QList<int>{};
    QTest::newRow("motors off, none") << servoList(MotorsOff, {}) << QList<int>{};
    QTest::newRow("read positions, 6")
        << servoList(ReadPositions, idRange(1, 6)) << QList<int>{ReadPositions};
    // Forty positions take three reports and forty deviations take two, as
    // readingsComeBackInReports counts them.
    QTest::newRow("read positions, 40") << servoList(ReadPositions, idRange(1, 40))
                                        << QList<int>{ReadPositions, ReadPositions, ReadPositions};
    // The connected-servo check answers like a read of all 40 positions.
    QTest::newRow("connected-servo check")
        << checkConnectedServos() << QList<int>{ReadPositions, ReadPositions, ReadPositions};
    QTest::newRow("store deviations")
        << servoList(StoreDeviations, idRange(1, 40)) << QList<int>{StoreDeviations};
    QTest::newRow("read deviations, 40")
        << servoList(ReadDeviations, idRange(1, 40)) << QList<int>{ReadDeviations, ReadDeviations};
    QTest::newRow("set deviation") << setDeviation(3, -125) << QList<int>{};
    QTest::newRow("motor speed") << motorSpeed("3", "ffffff38", 1) << QList<int>{};
    QTest::newRow("write servo info")
        << writeServoInfo({"1", "0", "1000", "4500", "14000", "85", "0", "7"}) << QList<int>{};
    QTest::newRow("read servo info") << readServoInfo() << QList<int>{ReadServoInfo};
    QTest::newRow("download step 1") << downloadStep1(kGroup, 3) << QList<int>{Download};
    // 510 actions make two full blocks of 255.
    QTest::newRow("download step 1, 510 actions")
        << downloadStep1(kGroup, 510) << QList<int>{Download};
}

void TestVirtualBoard::wellFormedFramesAreAccepted()
{
    QFETCH(QByteArray, frame);
    QFETCH(QList<int>, replyCommands);
    VirtualBoard board;
    board.setGroup(4, someActions(3, 4));

    const std::vector<Reply> replies = board.receive(frame);

    QVERIFY2(lastFrameAccepted(board), qPrintable(board.frames().last().problem));
    QList<int> commands;
    for (const Reply &reply : replies) {
        // Each reply fills exactly one report and is sent without delay, since no fault is set.
        QCOMPARE(reply.report.size(), VirtualBoard::kReportSize);
        QCOMPARE(reply.delayMs, 0);
        commands.append(replyCommand(reply));
    }
    QCOMPARE(commands, replyCommands);
}

// --- servos

void TestVirtualBoard::commandsChangeTheServo_data()
{
    using namespace BoardFrames;
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::addColumn<Servo>("expected");

    // Builds the expected servo from a default one with only the given change, so anything else
    // that moved shows.
    const auto servo = [](auto change) {
        Servo expected;
        change(expected);
        return expected;
    };
    QTest::newRow("move one") << QList<QByteArray>{moveOne(6, 800, 0)}
                              << servo([](Servo &s) { s.position = 800; });
    QTest::newRow("move many") << QList<QByteArray>{moveMany(300, {{5, 10}, {6, 120}})}
                               << servo([](Servo &s) { s.position = 120; });
    // Servo 6 is listed among others; only its motorOn changes.
    QTest::newRow("motors off") << QList<QByteArray>{servoList(MotorsOff, {2, 6, 9})}
                                << servo([](Servo &s) { s.motorOn = false; });
    // The move brings motorOn back to its default, so only the position differs.
    QTest::newRow("a move turns the motor on")
        << QList<QByteArray>{servoList(MotorsOff, {6}), moveOne(6, 40, 0)}
        << servo([](Servo &s) { s.position = 40; });
    QTest::newRow("deviation -125")
        << QList<QByteArray>{setDeviation(6, -125)} << servo([](Servo &s) { s.deviation = -125; });
    // Storing copies the current deviation, 40, into storedDeviation; the later -3 changes only
    // the live value.
    QTest::newRow("deviation stored")
        << QList<QByteArray>{setDeviation(6, 40), servoList(StoreDeviations, {6}),
                             setDeviation(6, -3)}
        << servo([](Servo &s) {
               s.deviation = -3;
               s.storedDeviation = 40;
           });
    // Storing for servos 5 and 7 leaves servo 6's stored deviation at its default.
    QTest::newRow("deviation of another servo stored")
        << QList<QByteArray>{setDeviation(6, 40), servoList(StoreDeviations, {5, 7})}
        << servo([](Servo &s) { s.deviation = 40; });
    // Mode 1, with the speed read as -200.
    QTest::newRow("motor mode, negative speed")
        << QList<QByteArray>{motorSpeed("6", "ffffff38", 1)} << servo([](Servo &s) {
               s.mode = 1;
               s.speed = -200;
           });
    // Mode 0 brings the mode back to its default while the speed 1000 is kept.
    QTest::newRow("servo mode") << QList<QByteArray>{motorSpeed("6", "ffffff38", 1),
                                                     motorSpeed("6", "1000", 0)}
                                << servo([](Servo &s) { s.speed = 1000; });
}

void TestVirtualBoard::commandsChangeTheServo()
{
    QFETCH(QList<QByteArray>, frames);
    QFETCH(Servo, expected);
    VirtualBoard board;

    for (const QByteArray &frame : frames)
        board.receive(frame);

    QVERIFY(board.protocolErrors().isEmpty());
    QVERIFY(board.servo(6) == expected);
    // Servo 8 is never named, so it must still equal a default servo.
    QVERIFY(board.servo(8) == Servo{});
}

void TestVirtualBoard::unpluggedServosIgnoreCommands()
{
    using namespace BoardFrames;
    VirtualBoard board;
    // Servo 5 is unplugged first; its snapshot is what every later frame must leave untouched.
    board.setConnected(5, false);
    const Servo unplugged = board.servo(5);

    for (const QByteArray &frame :
         {moveOne(5, 800, 0), moveMany(100, {{4, 10}, {5, 20}}), servoList(MotorsOff, {5}),
          setDeviation(5, 30), servoList(StoreDeviations, {5}), motorSpeed("5", "100", 1)})
        board.receive(frame);

    // Frames naming an unplugged servo are still accepted, not protocol errors, and servo 4 in the
    // same move-many still moves.
    QVERIFY(board.protocolErrors().isEmpty());
    QVERIFY(board.servo(5) == unplugged);
    QCOMPARE(board.servo(4).position, 10);
}

void TestVirtualBoard::readingsComeBackInReports_data()
{
    using namespace BoardFrames;
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QList<int>>("unplugged");
    QTest::addColumn<QList<int>>("answering");
    // The ids that should answer, in order, and how many readings each report holds.
    QTest::addColumn<QList<int>>("perReport");

    for (const Command command : {ReadPositions, ReadDeviations}) {
        const QString name = command == ReadPositions ? "positions" : "deviations";
        // Row names carry the command, so both commands get the same rows.
        const auto row = [&](const char *what) -> QTestData & {
            return QTest::newRow(qPrintable(name + ", " + what)) << int(command);
        };
        row("one servo") << servoList(command, {7}) << QList<int>{} << QList<int>{7}
                         << QList<int>{1};
        row("request order kept") << servoList(command, {9, 2, 30}) << QList<int>{}
                                  << QList<int>{9, 2, 30} << QList<int>{3};
        row("unplugged left out") << servoList(command, idRange(1, 6)) << QList<int>{2, 5}
                                  << QList<int>{1, 3, 4, 6} << QList<int>{4};
        // No servo answers, yet one report comes back holding no readings.
        row("none answering") << servoList(command, {3}) << QList<int>{3} << QList<int>{}
                              << QList<int>{0};
        row("none asked") << servoList(command, {}) << QList<int>{} << QList<int>{}
                          << QList<int>{0};
        // All 40 are split over reports: 19, 19 and 2 positions, or 29 and 11 deviations.
        row("all 40") << servoList(command, idRange(1, 40)) << QList<int>{} << idRange(1, 40)
                      << (command == ReadPositions ? QList<int>{19, 19, 2} : QList<int>{29, 11});
        // With 20 to 40 unplugged, the 19 answers fit in one report.
        row("40 asked, 19 answering") << servoList(command, idRange(1, 40)) << idRange(20, 40)
                                      << idRange(1, 19) << QList<int>{19};
    }
    // Every servo but 9 is unplugged, so the check finds one.
    QList<int> allBut9 = idRange(1, 40);
    allBut9.removeOne(9);
    QTest::newRow("positions, connected-servo check, servo 9 alone")
        << int(ReadPositions) << checkConnectedServos() << allBut9 << QList<int>{9}
        << QList<int>{1};
}

// Every servo gets its own position and deviation first, so that a reading
// of the wrong servo or a misplaced byte shows.
void TestVirtualBoard::readingsComeBackInReports()
{
    QFETCH(int, command);
    QFETCH(QByteArray, frame);
    QFETCH(QList<int>, unplugged);
    QFETCH(QList<int>, answering);
    QFETCH(QList<int>, perReport);
    // Position 10·id+3 gives 13 to 403. Deviation (id·37 mod 251)−125 stays within −125..125, for
    // example −88 for servo 1.
    const auto position = [](int id) { return 10 * id + 3; };
    const auto deviation = [](int id) { return (id * 37) % 251 - 125; };
    VirtualBoard board;
    for (int id = 1; id <= VirtualBoard::kServoCount; ++id) {
        board.receive(BoardFrames::moveOne(id, position(id), 0));
        board.receive(BoardFrames::setDeviation(id, deviation(id)));
    }
    for (const int id : unplugged)
        board.setConnected(id, false);

    const std::vector<Reply> replies = board.receive(frame);

    QList<ServoReading> readings;
    QList<int> counts;
    const bool positions = command == BoardFrames::ReadPositions;
    const int entrySize = positions ? 3 : 2;
    for (const Reply &reply : replies) {
        QCOMPARE(reply.report.size(), VirtualBoard::kReportSize);
        const auto read = positions
                              ? BoardReplies::positions(dataOf(reply), VirtualBoard::kReportSize)
                              : BoardReplies::deviations(dataOf(reply), VirtualBoard::kReportSize);
        QVERIFY(read.has_value());
        // A report's frame is five bytes plus three per position or two per deviation. Four
        // positions make 17 bytes with length byte 15, and every byte after that must be zero.
        const int frameSize = 5 + entrySize * static_cast<int>(read->size());
        QCOMPARE(int(static_cast<quint8>(reply.report[2])), frameSize - 2);
        QVERIFY(reply.report.mid(frameSize).count('\0') == VirtualBoard::kReportSize - frameSize);
        counts.append(static_cast<int>(read->size()));
        readings += *read;
    }
    QList<ServoReading> expected;
    for (const int id : answering)
        expected.append({id, positions ? position(id) : deviation(id)});
    QCOMPARE(counts, perReport);
    QCOMPARE(readings, expected);
}

void TestVirtualBoard::servoInfoAnswersForTheBusServo_data()
{
    QTest::addColumn<QList<int>>("unplugged");
    QTest::addColumn<int>("busId");

    QTest::newRow("all connected") << QList<int>{} << 1;
    // The lowest connected id answers: with 1, 2 and 4 unplugged, that is 3.
    QTest::newRow("lowest connected answers") << QList<int>{1, 2, 4} << 3;
    QTest::newRow("only the last") << idRange(1, 39) << 40;
    // With nothing connected there is no reply and no bus servo.
    QTest::newRow("none connected") << idRange(1, 40) << 0;
}

void TestVirtualBoard::servoInfoAnswersForTheBusServo()
{
    QFETCH(QList<int>, unplugged);
    QFETCH(int, busId);
    VirtualBoard board;
    // Each field is offset by the servo's id, so the reply shows which servo answered.
    for (int id = 1; id <= VirtualBoard::kServoCount; ++id) {
        Servo servo;
        servo.position = 700 + id;
        servo.deviation = -id;
        servo.angleLimitLow = 100 + id;
        servo.angleLimitHigh = 900 + id;
        servo.voltageLimitLow = 5000 + id;
        servo.voltageLimitHigh = 12000 + id;
        servo.temperatureLimit = 60 + id;
        servo.ledControl = 1;
        servo.ledAlarmFlags = id % 8;
        servo.temperature = 30 + id;
        servo.voltage = 7000 + id;
        servo.connected = !unplugged.contains(id);
        board.setServo(id, servo);
    }

    const std::vector<Reply> replies = board.receive(BoardFrames::readServoInfo());

    QVERIFY(lastFrameAccepted(board));
    if (busId == 0) {
        QVERIFY(replies.empty());
        QCOMPARE(board.busServoId(), std::nullopt);
        return;
    }
    QCOMPARE(board.busServoId(), busId);
    QCOMPARE(replies.size(), size_t(1));
    // Fixed opening bytes, and zeros past kServoInfoReplySize.
    QCOMPARE(replies[0].report.left(4), bytesOf({0x55, 0x55, 0x14, 0x1C}));
    QVERIFY(replies[0].report.mid(BoardReplies::kServoInfoReplySize).count('\0') ==
            VirtualBoard::kReportSize - BoardReplies::kServoInfoReplySize);
    // Fields in reply order: id, angle limits, voltage limits, temperature limit, LED control,
    // alarm flags, deviation, position, temperature and voltage.
    const BoardReplies::ServoInfo expected{busId,         100 + busId, 900 + busId, 5000 + busId,
                                           12000 + busId, 60 + busId,  1,           busId % 8,
                                           -busId,        700 + busId, 30 + busId,  7000 + busId};
    QCOMPARE(BoardReplies::servoInfo(dataOf(replies[0]), VirtualBoard::kReportSize), expected);
}

void TestVirtualBoard::servoInfoWriteKeepsOrChangesTheId_data()
{
    QTest::addColumn<int>("newId");
    QTest::newRow("same ID") << 1;
    QTest::newRow("new ID") << 12;
    QTest::newRow("new ID 40") << 40;
}

// The tool works on one servo on the bus at a time.
void TestVirtualBoard::servoInfoWriteKeepsOrChangesTheId()
{
    QFETCH(int, newId);
    VirtualBoard board;
    // Only servo 1 stays connected, so it is the bus servo the write goes to.
    for (int id = 2; id <= VirtualBoard::kServoCount; ++id)
        board.setConnected(id, false);
    board.receive(BoardFrames::moveOne(1, 640, 0));
    board.receive(BoardFrames::setDeviation(1, -20));

    // The temperature limit is given as "70 °" and read back as 70.
    board.receive(BoardFrames::writeServoInfo(
        {QString::number(newId), "100", "900", "5000", "12000", "70 °", "1", "3"}));

    QVERIFY(board.protocolErrors().isEmpty());
    QCOMPARE(board.busServoId(), newId);
    // With a new id, servo 1 no longer answers under its old one; with id 1 it stays connected.
    QCOMPARE(board.servo(1).connected, newId == 1);
    const std::vector<Reply> replies = board.receive(BoardFrames::readServoInfo());
    QCOMPARE(replies.size(), size_t(1));
    // Position and deviation set above carry over; temperature 32 and voltage 7400 are what servo
    // 1 had without being set here.
    const BoardReplies::ServoInfo expected{newId, 100, 900, 5000, 12000, 70,
                                           1,     3,   -20, 640,  32,    7400};
    QCOMPARE(BoardReplies::servoInfo(dataOf(replies[0]), VirtualBoard::kReportSize), expected);
}

// --- action groups

void TestVirtualBoard::runAndStop()
{
    VirtualBoard board;
    board.receive(BoardFrames::runGroup(9));
    QCOMPARE(board.runningGroup(), std::nullopt); // nothing to play

    board.setGroup(9, someActions(2, 9));
    board.receive(BoardFrames::runGroup(9));
    QCOMPARE(board.runningGroup(), 9);
    board.receive(BoardFrames::stopGroup());
    QCOMPARE(board.runningGroup(), std::nullopt);

    board.receive(BoardFrames::runGroup(9));
    board.receive(BoardFrames::eraseGroup(9));
    QCOMPARE(board.runningGroup(), std::nullopt); // an erased group stops
    QVERIFY(board.protocolErrors().isEmpty());
}

void TestVirtualBoard::erase_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QList<int>>("kept");
    // Groups 0 and 230 are the edges, since 231 is refused as a group; -1 erases every group.
    QTest::newRow("one group") << 5 << QList<int>{0, 4, 6, 230};
    QTest::newRow("group 0") << 0 << QList<int>{4, 5, 6, 230};
    QTest::newRow("group 230") << 230 << QList<int>{0, 4, 5, 6};
    QTest::newRow("every group") << -1 << QList<int>{};
}

void TestVirtualBoard::erase()
{
    QFETCH(int, group);
    QFETCH(QList<int>, kept);
    VirtualBoard board;
    const QList<int> filled{0, 4, 5, 6, 230};
    for (const int g : filled)
        board.setGroup(g, someActions(2, g));

    const std::vector<Reply> replies = board.receive(BoardFrames::eraseGroup(group));

    QCOMPARE(replies.size(), size_t(1));
    // The single reply is the same whichever group is erased, or all.
    QCOMPARE(replies[0].report, zeroFilled(bytesOf({0x55, 0x55, 0x02, 0x08})));
    for (const int g : filled)
        QCOMPARE(board.group(g), kept.contains(g) ? someActions(2, g) : QList<Action>{});
}

// --- download

void TestVirtualBoard::downloadStoresTheActions_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("actionCount");
    QTest::newRow("one action") << 0 << 1;
    QTest::newRow("3 actions") << kGroup << 3;
    // 255 actions fill block 0 exactly, 300 spill into block 1, and 510 fill two blocks.
    QTest::newRow("a full block") << 12 << 255;
    QTest::newRow("300 actions") << 230 << 300;
    QTest::newRow("510 actions") << 100 << 510;
}

void TestVirtualBoard::downloadStoresTheActions()
{
    QFETCH(int, group);
    QFETCH(int, actionCount);
    VirtualBoard board;
    board.setGroup(group, someActions(actionCount + 2, 99)); // replaced, not extended
    const int neighbour = (group + 1) % VirtualBoard::kGroupCount;
    // The group after it, wrapping with %, must be left alone.
    board.setGroup(neighbour, someActions(2, 1));
    const QList<Action> actions = someActions(actionCount, group);

    const QList<QByteArray> frames = downloadFrames(group, actions);
    int actionsSent = 0;
    for (const QByteArray &frame : frames) {
        const int step = stepOf(frame);
        // Before each frame the board names the step it waits for.
        QCOMPARE(board.expectedDownloadStep(), step);
        QVERIFY2(isAck(board.receive(frame), step), qPrintable(QString::number(step)));
        // Between actions the board keeps waiting for step 4; after the last action it waits for
        // step 5, which the next pass checks.
        if (step == 4 && ++actionsSent < actionCount)
            QCOMPARE(board.expectedDownloadStep(), 4);
    }

    // A finished download waits for a new step 1.
    QCOMPARE(board.expectedDownloadStep(), 1);
    QVERIFY(board.protocolErrors().isEmpty());
    QCOMPARE(board.group(group).size(), actions.size());
    QCOMPARE(board.group(group), actions);
    QCOMPARE(board.group(neighbour), someActions(2, 1));
}

void TestVirtualBoard::downloadProtocolErrorsReset_data()
{
    using namespace BoardFrames;
    QTest::addColumn<int>("prefix"); // frames of the good download sent first
    QTest::addColumn<QByteArray>("bad");

    const Action action = someActions(2, 0)[1];
    const int firstAction = 3;
    // With 300 actions the first action frame is at index 3 and step 5 at 303.
    const int step5 = firstAction + 300;
    QTest::newRow("step 2 first") << 0 << downloadStep2(kGroup, 300);
    QTest::newRow("step 3 skipping step 2") << 1 << downloadStep3(kGroup, 300);
    QTest::newRow("step 4 before the block list") << 2 << actionFrame(kGroup, 0, 0, action);
    QTest::newRow("step 5 before any action") << firstAction << downloadStep5(kGroup);
    QTest::newRow("step 5 before the last action") << step5 - 1 << downloadStep5(kGroup);
    // Block 1, index 45 would be a 301st action, sent after all 300.
    QTest::newRow("step 4 after the last action")
        << step5 << actionFrame(kGroup, 300 / 255, 300 % 255, action);
    QTest::newRow("step 2 repeated") << 2 << downloadStep2(kGroup, 300);
    QTest::newRow("step 2 to another group") << 1 << downloadStep2(kGroup + 1, 300);
    QTest::newRow("step 3 to another group") << 2 << downloadStep3(kGroup + 1, 300);
    QTest::newRow("step 4 to another group")
        << firstAction << actionFrame(kGroup + 1, 0, 0, action);
    QTest::newRow("step 5 to another group") << step5 << downloadStep5(kGroup + 1);
    QTest::newRow("step 2, too few blocks") << 1 << downloadStep2(kGroup, 100);
    QTest::newRow("step 3, too many blocks") << 2 << downloadStep3(kGroup, 600);
    QTest::newRow("action skipped") << firstAction << actionFrame(kGroup, 0, 1, action);
    QTest::newRow("action repeated") << firstAction + 1 << actionFrame(kGroup, 0, 0, action);
    QTest::newRow("action in the next block") << firstAction << actionFrame(kGroup, 1, 0, action);
    // Two actions in, the next is block 0, index 2, so block 2, index 0 is refused.
    QTest::newRow("block and index swapped")
        << firstAction + 2 << actionFrame(kGroup, 2, 0, action);
    // After 255 actions the next is block 1, index 0, so index 255 in block 0 is refused.
    QTest::newRow("action 255 numbered in block 0")
        << firstAction + 255 << actionFrame(kGroup, 0, 255, action);
    // A step 1 that announces no actions is refused too.
    QTest::newRow("download of no actions") << 2 << downloadStep1(kGroup, 0);
}

void TestVirtualBoard::downloadProtocolErrorsReset()
{
    QFETCH(int, prefix);
    QFETCH(QByteArray, bad);
    VirtualBoard board;
    const QList<Action> old = someActions(4, 4);
    board.setGroup(kGroup, old);
    const QList<QByteArray> good = downloadFrames(kGroup, someActions(300, 1));
    for (int i = 0; i < prefix; ++i)
        QVERIFY(isAck(board.receive(good[i]), stepOf(good[i])));

    QVERIFY(board.receive(bad).empty());

    // One protocol error, the download back at step 1, and the group still holding its old
    // actions.
    QVERIFY(lastFrameRefused(board));
    QCOMPARE(board.protocolErrors().size(), 1);
    QCOMPARE(board.expectedDownloadStep(), 1);
    QCOMPARE(board.group(kGroup), old);
    if (prefix > 0) { // what would have come next no longer fits
        // Only for prefix above 0: with prefix 0 the next good frame is step 1 itself, which would
        // start afresh.
        QVERIFY(board.receive(good[prefix]).empty());
        QCOMPARE(board.expectedDownloadStep(), 1);
    }
}

void TestVirtualBoard::stepOneRestartsADownload()
{
    VirtualBoard board;
    const QList<QByteArray> abandoned = downloadFrames(kGroup, someActions(3, 1));
    for (int i = 0; i < 5; ++i) // steps 1 to 3 and two of three actions
        QVERIFY(isAck(board.receive(abandoned[i]), stepOf(abandoned[i])));

    const QList<Action> actions = someActions(2, 8);
    // Step 1 for group 8 drops the unfinished download without an error.
    for (const QByteArray &frame : downloadFrames(8, actions))
        QVERIFY(isAck(board.receive(frame), stepOf(frame)));

    QVERIFY(board.protocolErrors().isEmpty());
    QCOMPARE(board.group(8), actions);
    // The abandoned group, empty on a new board, stays empty: half a download stores nothing.
    QVERIFY(board.group(kGroup).isEmpty());
}

void TestVirtualBoard::refusedStepsAreRetried_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("count");
    // A count above one refuses the same frame again each time it is resent.
    for (int step = 1; step <= 5; ++step)
        QTest::addRow("step %d once", step) << step << 1;
    QTest::newRow("step 1 twice") << 1 << 2;
    QTest::newRow("step 4 three times") << 4 << 3;
}

// A refused frame is taken in but acts as if lost: the sender resends it.
void TestVirtualBoard::refusedStepsAreRetried()
{
    QFETCH(int, step);
    QFETCH(int, count);
    VirtualBoard board;
    const QList<Action> actions = someActions(3, 3);
    // The next count frames of that step are accepted into the log but get no reply.
    board.refuseDownloadStep(step, count);

    int refused = 0;
    for (const QByteArray &frame : downloadFrames(kGroup, actions)) {
        const int expected = board.expectedDownloadStep();
        std::vector<Reply> replies = board.receive(frame);
        // Resends the same frame until the refusals are used up; a reply still missing after that
        // fails isAck below.
        while (replies.empty() && stepOf(frame) == step && refused < count) {
            ++refused;
            QVERIFY(lastFrameAccepted(board));
            // A refusal leaves the expected step where it was.
            QCOMPARE(board.expectedDownloadStep(), expected);
            replies = board.receive(frame);
        }
        QVERIFY(isAck(replies, stepOf(frame)));
    }

    // Exactly count refusals happened, all on the first frame of that step.
    QCOMPARE(refused, count);
    QVERIFY(board.protocolErrors().isEmpty());
    QCOMPARE(board.group(kGroup), actions);
}

// --- faults and the log

void TestVirtualBoard::droppedAndDelayedReplies()
{
    using namespace BoardFrames;
    VirtualBoard board;
    const QByteArray readSix = servoList(ReadPositions, idRange(1, 6));
    // The count counts replies, not frames: the six-servo read loses its one report, then the
    // 40-servo read loses one of its three.
    board.dropReplies(ReadPositions, 2);
    // Without a count, every EraseGroup reply is lost.
    board.dropReplies(EraseGroup);
    board.dropReplies(Download, 1);
    board.delayReplies(ReadDeviations, 250);

    QVERIFY(board.receive(readSix).empty());
    QCOMPARE(board.receive(servoList(ReadPositions, idRange(1, 40))).size(), size_t(2));
    QCOMPARE(board.receive(readSix).size(), size_t(1));
    board.setGroup(3, someActions(1, 0));
    for (int i = 0; i < 3; ++i)
        QVERIFY(board.receive(eraseGroup(3)).empty());
    QVERIFY(board.group(3).isEmpty()); // the erase happened, only its reply is lost
    // Dropping the step 1 acknowledgement still advances the download.
    QVERIFY(board.receive(downloadStep1(kGroup, 3)).empty());
    QCOMPARE(board.expectedDownloadStep(), 2); // taken, not acknowledged
    QVERIFY(isAck(board.receive(downloadStep2(kGroup, 3)), 2));
    const std::vector<Reply> delayed = board.receive(servoList(ReadDeviations, {1}));
    QCOMPARE(delayed.size(), size_t(1));
    // The delay applies only to ReadDeviations; other replies stay at 0.
    QCOMPARE(delayed[0].delayMs, 250);
    QCOMPARE(board.receive(readSix)[0].delayMs, 0);
    QCOMPARE(board.receive(servoList(StoreDeviations, {1}))[0].delayMs, 0);

    // clearFaults ends every drop and delay.
    board.clearFaults();
    QCOMPARE(board.receive(eraseGroup(3)).size(), size_t(1));
    QCOMPARE(board.receive(servoList(ReadDeviations, {1}))[0].delayMs, 0);
    QVERIFY(board.protocolErrors().isEmpty());
}

void TestVirtualBoard::repliesDroppedOnceSomeGotThrough_data()
{
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<bool>>("answered");
    // A count of -1 drops every reply once the first after replies have gone through.
    QTest::newRow("two through, then all lost")
        << 2 << -1 << QList<bool>{true, true, false, false, false, false};
    QTest::newRow("one through, two lost, then answered again")
        << 1 << 2 << QList<bool>{true, false, false, true, true, true};
    QTest::newRow("none through") << 0 << 1 << QList<bool>{false, true, true, true, true, true};
}

// Only replies to the command count; other commands pass untouched.
void TestVirtualBoard::repliesDroppedOnceSomeGotThrough()
{
    QFETCH(int, after);
    QFETCH(int, count);
    QFETCH(QList<bool>, answered);
    using namespace BoardFrames;
    VirtualBoard board;
    board.dropReplies(ReadServoInfo, count, after);

    QList<bool> replied;
    for (qsizetype i = 0; i < answered.size(); ++i) {
        replied.append(!board.receive(readServoInfo()).empty());
        // An erase between reads must be answered each time and must not advance the drop count.
        QCOMPARE(board.receive(eraseGroup(1)).size(), size_t(1));
    }

    QCOMPARE(replied, answered);
}

void TestVirtualBoard::logFileHasOneLinePerFrame()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("board.log");
    {
        // Closed at the end of the block, before the board opens the same file.
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly | QIODevice::Text));
        // A line already in the file must survive, since the log is appended to.
        earlier.write("earlier line\n");
    }
    VirtualBoard board;
    board.receive(BoardFrames::stopGroup()); // before the log file: not in it
    // A log in a folder that does not exist is refused.
    QVERIFY(!board.setLogFile(dir.filePath("missing/board.log")));
    QVERIFY(board.setLogFile(path));
    // markAttached sets the time the millisecond column counts from; clearFrames makes frames()
    // hold only what is sent below, index for index.
    board.markAttached();
    board.clearFrames();
    // The middle frame is malformed; refused frames are logged too.
    const QList<QByteArray> sent{BoardFrames::moveOne(3, 750, 0), bytesOf({0x55, 0x54, 0x02}),
                                 BoardFrames::downloadStep1(kGroup, 300)};
    for (const QByteArray &frame : sent)
        board.receive(frame);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromLatin1(file.readAll()).split('\n');
    // The file ends with a newline, so splitting yields an empty last entry.
    QCOMPARE(lines.size(), sent.size() + 2); // the earlier line, and nothing after the last
    QCOMPARE(lines.first(), QStringLiteral("earlier line"));
    QCOMPARE(lines.last(), QString());
    const QList<VirtualBoard::ReceivedFrame> frames = board.frames();
    QCOMPARE(frames.size(), sent.size());
    const QRegularExpression shape(QStringLiteral("^\\d+ [0-9A-F]{2}( [0-9A-F]{2})*$"));
    for (int i = 0; i < sent.size(); ++i) {
        const QString &line = lines[i + 1];
        QVERIFY2(shape.match(line).hasMatch(), qPrintable(line));
        // Each line holds the frame's milliseconds since attaching, then its hex bytes.
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(frames[i].at - board.attachedAt())
                .count();
        QCOMPARE(line, QStringLiteral("%1 %2").arg(ms).arg(VirtualBoard::hexLine(sent[i])));
    }
}

void TestVirtualBoard::hexLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("line");
    // Two uppercase digits per byte with single spaces; 750 is 0x02EE and is written low byte
    // first, as EE 02.
    QTest::newRow("move") << BoardFrames::moveOne(3, 750, 0)
                          << QStringLiteral("55 55 07 02 03 EE 02 00 00");
    QTest::newRow("one byte") << bytesOf({0x0A}) << QStringLiteral("0A");
    // No bytes give an empty line.
    QTest::newRow("nothing") << QByteArray() << QString();
}

void TestVirtualBoard::hexLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, line);
    QCOMPARE(VirtualBoard::hexLine(bytes), line);
}

// Each sender moves its own servo through positions 0..n-1 and reads it back
// now and then; a watcher reads the board all along.
void TestVirtualBoard::concurrentSenders()
{
    constexpr int kSenders = 4;
    constexpr int kMoves = 300;
    constexpr int kReadEvery = 10;
    VirtualBoard board;
    std::atomic<bool> done = false;
    std::atomic<int> wrongReadings = 0;

    // Calls the board's getters while the senders call receive, so both run at the same time.
    std::thread watcher([&] {
        while (!done) {
            board.frames();
            board.servo(1);
            board.runningGroup();
        }
    });
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s) {
        // Each sender owns servo s+1, so only its own moves change what it reads back.
        senders.emplace_back([&board, &wrongReadings, id = s + 1] {
            for (int k = 0; k < kMoves; ++k) {
                board.receive(BoardFrames::moveOne(id, k, 0));
                if (k % kReadEvery != 0)
                    continue;
                const std::vector<Reply> replies =
                    board.receive(BoardFrames::servoList(BoardFrames::ReadPositions, {id}));
                const auto read =
                    BoardReplies::positions(dataOf(replies.at(0)), VirtualBoard::kReportSize);
                // The reading must show exactly the position this sender set last.
                if (read != QList<ServoReading>{{id, k}})
                    ++wrongReadings;
            }
        });
    }
    for (std::thread &sender : senders)
        sender.join();
    done = true;
    watcher.join();

    QCOMPARE(wrongReadings.load(), 0);
    const QList<VirtualBoard::ReceivedFrame> frames = board.frames();
    // 4 senders times 300 moves and 30 reads make 1320 frames.
    QCOMPARE(frames.size(), kSenders * (kMoves + kMoves / kReadEvery));
    QList<int> nextPosition(kSenders + 1, 0);
    for (int i = 0; i < frames.size(); ++i) {
        QVERIFY(frames[i].accepted);
        // Log times never go backwards.
        if (i > 0)
            QVERIFY(frames[i - 1].at <= frames[i].at);
        const QByteArray &bytes = frames[i].bytes;
        if (BoardFrames::commandOf(bytes) != BoardFrames::MoveOne)
            continue;
        // Byte 4 is the servo id and bytes 5 and 6 its position, low byte first; each servo's
        // moves must appear in the order its sender sent them.
        const int id = bytes[4];
        QCOMPARE(static_cast<quint8>(bytes[5]) | static_cast<quint8>(bytes[6]) << 8,
                 nextPosition[id]++);
    }
    // Each servo ends on its sender's last move, 299.
    for (int id = 1; id <= kSenders; ++id)
        QCOMPARE(board.servo(id).position, kMoves - 1);
}

QTEST_APPLESS_MAIN(TestVirtualBoard)

#include "tst_virtualboard.moc"
