/*
 * Checks VirtualBoardScenario in-process against VirtualBoard and VirtualHidBackend, without
 * starting the application. Each test turns JSON text into a scenario with scenarioOf and applies
 * it to a board or a backend. It then drives the board with frames built by BoardFrames and
 * decodes the replies with BoardReplies. Together the tests cover which servos answer and with
 * what, the settings a servo info read reports, faults in the board's replies, and faults in the
 * backend's link.
 */
#include "Api/BoardFrames.h"
#include "Api/BoardReplies.h"
#include "VirtualBoardScenario.h"
#include "VirtualHidBackend.h"

#include <QSignalSpy>
#include <QTest>

using BoardReplies::ServoReading;
using Reply = VirtualBoard::Reply;
using Scenario = VirtualBoardScenario;

namespace {

Scenario scenarioOf(const QByteArray &text)
{
    // A parse error ends the whole run through qFatal with the parser's message. "test.json" is
    // only the name errors are reported under.
    QString error;
    const std::optional<Scenario> scenario =
        Scenario::fromJson(text, QStringLiteral("test.json"), error);
    if (!scenario)
        qFatal("%s", qPrintable(error));
    return *scenario;
}

QList<int> allServoIds()
{
    QList<int> ids;
    // IDs 1 through kServoCount, the full set each read asks for.
    for (int id = 1; id <= VirtualBoard::kServoCount; ++id)
        ids.append(id);
    return ids;
}

// What the board answers to a reading of every servo, all reports joined.
QList<ServoReading> readAll(VirtualBoard &board, BoardFrames::Command command)
{
    QList<ServoReading> readings;
    // One read can come back as several reports. Each is decoded on its own and the results are
    // joined in the board's order. A report that fails to decode adds nothing instead of failing
    // here.
    for (const Reply &reply : board.receive(BoardFrames::servoList(command, allServoIds()))) {
        const auto *data = reinterpret_cast<const quint8 *>(reply.report.constData());
        const int size = static_cast<int>(reply.report.size());
        const auto read = command == BoardFrames::ReadPositions
                              ? BoardReplies::positions(data, size)
                              : BoardReplies::deviations(data, size);
        readings.append(read.value_or(QList<ServoReading>{}));
    }
    return readings;
}

std::optional<BoardReplies::ServoInfo> servoInfoOf(VirtualBoard &board)
{
    const std::vector<Reply> replies = board.receive(BoardFrames::readServoInfo());
    // Anything other than exactly one reply counts as no answer, as when a fault drops it.
    if (replies.size() != 1)
        return std::nullopt;
    return BoardReplies::servoInfo(reinterpret_cast<const quint8 *>(replies[0].report.constData()),
                                   VirtualBoard::kReportSize);
}

QList<ServoReading> everyServoAt(int value)
{
    QList<ServoReading> readings;
    for (const int id : allServoIds())
        readings.append({id, value});
    return readings;
}

} // namespace

class TestScenarioBoard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listedServosAnswerAndNoOther_data();
    void listedServosAnswerAndNoOther();
    void theServoToolSeesTheSettings();
    void boardFaults();
    void linkFaults_data();
    void linkFaults();
};

void TestScenarioBoard::listedServosAnswerAndNoOther_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<ServoReading>>("positions");
    QTest::addColumn<QList<ServoReading>>("deviations");

    // The servos are listed out of order in the JSON but read back by ID, 3 then 7. A servo given
    // no deviation reads 0.
    QTest::newRow("two of them") << QByteArray(
                                        R"({"servos": [{"id": 7, "position": 880, "deviation": -12},
                                     {"id": 3, "position": 120}]})")
                                 << QList<ServoReading>{{3, 120}, {7, 880}}
                                 << QList<ServoReading>{{3, 0}, {7, -12}};
    QTest::newRow("none") << QByteArray(R"({"servos": []})") << QList<ServoReading>{}
                          << QList<ServoReading>{};
    // With no "servos" key the board keeps its state, so every servo still reads the 250 the test
    // moved it to.
    QTest::newRow("left out: as the board has them")
        << QByteArray(R"({"description": "nothing said of servos"})") << everyServoAt(250)
        << everyServoAt(0);
}

// Applied over a board whose servos were all moved: the file decides which
// servos answer and with what.
void TestScenarioBoard::listedServosAnswerAndNoOther()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<ServoReading>, positions);
    QFETCH(QList<ServoReading>, deviations);
    VirtualBoard board;
    // Every servo is moved first, so the "none" row shows that an empty list silences every servo
    // rather than resetting it.
    for (const int id : allServoIds())
        board.receive(BoardFrames::moveOne(id, 250, 0));

    scenarioOf(text).applyTo(board);

    QCOMPARE(readAll(board, BoardFrames::ReadPositions), positions);
    QCOMPARE(readAll(board, BoardFrames::ReadDeviations), deviations);
    QVERIFY(board.protocolErrors().isEmpty());
}

void TestScenarioBoard::theServoToolSeesTheSettings()
{
    VirtualBoard board;
    scenarioOf(R"({"servos": [{"id": 9, "position": 640, "deviation": 20, "voltage_mv": 7900,
                              "temperature": 41, "angle_limit_low": 50, "angle_limit_high": 950,
                              "voltage_limit_low_mv": 6000, "voltage_limit_high_mv": 8400,
                              "temperature_limit": 75, "led": "off",
                              "led_alarms": ["over-voltage", "stall"],
                              "mode": "motor", "speed": 300, "motor_on": false,
                              "stored_deviation": -5}]})")
        .applyTo(board);

    // The first eight values equal the eight strings passed to writeServoInfo below, except the ID
    // is 9 where that call gives 4. The last four equal the JSON's deviation, position,
    // temperature and voltage_mv.
    const BoardReplies::ServoInfo expected{9, 50, 950, 6000, 8400, 75, 1, 6, 20, 640, 41, 7900};
    QCOMPARE(servoInfoOf(board), expected);
    const VirtualBoard::Servo nine = board.servo(9);
    // These fields are not in the info reply, so they are read straight off the board's servo.
    QCOMPARE(nine.mode, 1);
    QCOMPARE(nine.speed, 300);
    QCOMPARE(nine.motorOn, false);
    QCOMPARE(nine.storedDeviation, -5);

    // Writing ID 4 renumbers servo 9. Positions then come from servo 4 alone, still at 640.
    board.receive(BoardFrames::writeServoInfo({"4", "50", "950", "6000", "8400", "75", "1", "6"}));
    QCOMPARE(readAll(board, BoardFrames::ReadPositions), (QList<ServoReading>{{4, 640}}));
    QCOMPARE(servoInfoOf(board)->servoId, 4);
}

void TestScenarioBoard::boardFaults()
{
    using namespace BoardFrames;
    VirtualBoard board;
    scenarioOf(R"({"faults": {"drop_replies": [{"command": 28, "after": 1, "count": 1}],
                              "delay_replies": [{"command": 21, "ms": 30}],
                              "refuse_download_step": [{"step": 1, "count": 1}]}})")
        .applyTo(board);

    // The first read answers, the second is dropped and the third answers again: "after" 1 lets
    // one reply through, "count" 1 drops just one.
    QCOMPARE(board.receive(readServoInfo()).size(), size_t(1));
    QCOMPARE(board.receive(readServoInfo()).size(), size_t(0));
    QCOMPARE(board.receive(readServoInfo()).size(), size_t(1));
    // Only the positions reply carries the 30 ms delay. The deviations reply carries 0.
    QCOMPARE(board.receive(servoList(ReadPositions, {1})).at(0).delayMs, 30);
    QCOMPARE(board.receive(servoList(ReadDeviations, {1})).at(0).delayMs, 0);
    // The first step-1 frame is refused with no reply and the second is accepted. The board then
    // expects step 2.
    QCOMPARE(board.receive(downloadStep1(3, 2)).size(), size_t(0));
    QCOMPARE(board.receive(downloadStep1(3, 2)).size(), size_t(1));
    QCOMPARE(board.expectedDownloadStep(), 2);
}

void TestScenarioBoard::linkFaults_data()
{
    QTest::addColumn<QByteArray>("faults");
    QTest::addColumn<int>("writes");
    QTest::addColumn<int>("taken");
    QTest::addColumn<int>("removed");
    QTest::addColumn<bool>("plugged"); // at the end

    // Of three writes only the first reaches the board. The other two fail, and the device stays
    // plugged.
    QTest::newRow("writes fail after one")
        << QByteArray(R"({"fail_writes_after_frames": 1})") << 3 << 1 << 0 << true;
    QTest::newRow("unplugged after two frames")
        << QByteArray(R"({"unplug": {"after_frames": 2}})") << 3 << 2 << 1 << false;
    QTest::newRow("unplugged after two frames, back soon")
        << QByteArray(R"({"unplug": {"after_frames": 2, "replug_after_ms": 20}})") << 3 << 2 << 1
        << true;
    // The unplug runs on a timer, so these rows write nothing at all.
    QTest::newRow("unplugged soon after the plug")
        << QByteArray(R"({"unplug": {"after_ms": 20}})") << 0 << 0 << 1 << false;
    QTest::newRow("unplugged soon after the plug, back soon")
        << QByteArray(R"({"unplug": {"after_ms": 20, "replug_after_ms": 20}})") << 0 << 0 << 1
        << true;
}

void TestScenarioBoard::linkFaults()
{
    QFETCH(QByteArray, faults);
    QFETCH(int, writes);
    QFETCH(int, taken);
    QFETCH(int, removed);
    QFETCH(bool, plugged);
    VirtualHidBackend backend;
    // The spies connect before start(), so the first deviceMatched is not missed.
    QSignalSpy matchedSpy(&backend, &HidBackend::deviceMatched);
    QSignalSpy removedSpy(&backend, &HidBackend::deviceRemoved);
    QSignalSpy writtenSpy(&backend, &HidBackend::frameWritten);
    QSignalSpy failedSpy(&backend, &HidBackend::writeFailed);
    backend.applyScenario(scenarioOf(R"({"faults": )" + faults + "}"));
    backend.start();
    QTRY_COMPARE(matchedSpy.size(), 1);

    for (int i = 0; i < writes; ++i)
        backend.write(VirtualHidBackend::kDevicePath, BoardFrames::stopGroup(),
                      HidBackend::WriteNotice::Outcome);

    // Every write is counted once, either as written or as failed. QTRY keeps the event loop
    // running until the sum is reached.
    QTRY_COMPARE(writtenSpy.size() + failedSpy.size(), writes);
    QTRY_COMPARE(removedSpy.size(), removed);
    QTRY_COMPARE(backend.isPlugged(), plugged);
    // A replug after a removal shows up as a second deviceMatched.
    QCOMPARE(matchedSpy.size(), plugged && removed > 0 ? 2 : 1);
    // Only the frames the board took raise frameWritten, so both counts equal taken.
    QCOMPARE(backend.board().frames().size(), taken);
    QCOMPARE(writtenSpy.size(), taken);
}

QTEST_GUILESS_MAIN(TestScenarioBoard)
#include "tst_scenarioboard.moc"
