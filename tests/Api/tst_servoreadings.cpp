/*
 * Drives ServoReadingCollector directly, with no device. start names a command and the servo ids
 * asked for, take is offered each report and says whether it belonged, and finished carries one
 * JoinedReading. That reading holds the values, the ids that stayed silent and whether a report
 * was damaged. readingReport builds the reports a board would send, and the other tests check what
 * the collector refuses and that cancel or a new start leaves the old request without a result.
 */
#include "Api/BoardFrames.h"
#include "Api/ServoReadingCollector.h"
#include "Barrier.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using BoardReplies::JoinedReading;
using BoardReplies::ServoReading;
using Readings = QList<ServoReading>;
using Reports = QList<QByteArray>;

// Installed in initTestCase; tests wait past it with Barrier::outlastTimers to show that no late
// result follows.
constexpr int kQuietGapMs = 40;

// A reply frame of a reading, zero-filled to a 64-byte report.
QByteArray readingReport(int command, const Readings &servos, int countOverride = -1)
{
    QByteArray frame("\x55\x55", 2);
    frame.append(char(0)); // length, set below
    frame.append(char(command));
    frame.append(char(countOverride >= 0 ? countOverride : servos.size()));
    for (const ServoReading &servo : servos) {
        frame.append(char(servo.servoId));
        frame.append(char(servo.value & 0xFF));
        if (command == BoardFrames::ReadPositions)
            frame.append(char((servo.value >> 8) & 0xFF));
    }
    // The length counts every byte after the two header bytes, itself included.
    frame[2] = char(frame.size() - 2);
    return frame + QByteArray(64 - frame.size(), '\0');
}

Readings positionsOf(int first, int last)
{
    Readings readings;
    // Each servo's value is ten times its id; servo 7, for example, reads 70.
    for (int id = first; id <= last; ++id)
        readings.append({id, id * 10});
    return readings;
}

QList<int> idsOf(int first, int last)
{
    QList<int> ids;
    for (int id = first; id <= last; ++id)
        ids.append(id);
    return ids;
}

ServoReadingCollector::Taken offer(ServoReadingCollector &collector, const QByteArray &report)
{
    return collector.take(reinterpret_cast<const quint8 *>(report.constData()),
                          static_cast<int>(report.size()));
}

} // namespace

class TestServoReadings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ServoReadingCollector::setQuietGapMs(kQuietGapMs); }

    void joinsTheAnswer_data();
    void joinsTheAnswer();
    void reportsOfAnotherCommandAreNotTaken();
    void cancelledReadingGivesNothing();
    void aNewRequestReplacesTheOneUnderWay();
};

void TestServoReadings::joinsTheAnswer_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QList<int>>("asked");
    QTest::addColumn<Reports>("reports");
    QTest::addColumn<Readings>("readings");
    QTest::addColumn<QList<int>>("missing");
    QTest::addColumn<bool>("damaged");

    const int positions = BoardFrames::ReadPositions;
    const int deviations = BoardFrames::ReadDeviations;
    // Nineteen positions fill 62 bytes and a twentieth would need 65, so 40 servos take three
    // reports: 19, 19 and 2.
    QTest::newRow("40 positions in three reports")
        << positions << idsOf(1, 40)
        << Reports{readingReport(positions, positionsOf(1, 19)),
                   readingReport(positions, positionsOf(20, 38)),
                   readingReport(positions, positionsOf(39, 40))}
        << positionsOf(1, 40) << QList<int>{} << false;
    // A deviation of -10 goes out as its low byte only and must come back as -10.
    QTest::newRow("deviations, most servos silent")
        << deviations << idsOf(1, 40)
        << Reports{readingReport(deviations, {{1, -10}, {2, 5}}),
                   readingReport(deviations, {{3, 0}})}
        << Readings{{1, -10}, {2, 5}, {3, 0}} << idsOf(4, 40) << false;
    QTest::newRow("7 and 33 silent")
        << positions << idsOf(1, 40)
        << Reports{readingReport(positions, positionsOf(1, 6) + positionsOf(8, 20)),
                   readingReport(positions, positionsOf(21, 32) + positionsOf(34, 40))}
        << positionsOf(1, 6) + positionsOf(8, 32) + positionsOf(34, 40) << QList<int>{7, 33}
        << false;
    QTest::newRow("no asked servo answers")
        << positions << QList<int>{5, 6} << Reports{readingReport(positions, {})} << Readings{}
        << QList<int>{5, 6} << false;
    // Servo 3 was not asked for, and servo 1's second value, 111, gives way to the first.
    QTest::newRow("servos not asked for and repeats are left out")
        << positions << QList<int>{1, 2}
        << Reports{readingReport(positions, {{3, 300}, {1, 100}, {1, 111}}),
                   readingReport(positions, {{2, 200}})}
        << Readings{{1, 100}, {2, 200}} << QList<int>{} << false;
    // The second report claims 40 servos where 19 were written, so none of it is used: servos 20
    // to 40 count as missing and the reading is damaged.
    QTest::newRow("a count that overruns its report")
        << positions << idsOf(1, 40)
        << Reports{readingReport(positions, positionsOf(1, 19)),
                   readingReport(positions, positionsOf(20, 38), 40)}
        << positionsOf(1, 19) << idsOf(20, 40) << true;
    // A count of 200 cannot fit any report, so the lone report gives nothing and both servos are
    // missing.
    QTest::newRow("only a damaged part")
        << deviations << QList<int>{1, 2}
        << Reports{readingReport(deviations, {{1, 1}}, 200)} << Readings{} << QList<int>{1, 2}
        << true;
}

void TestServoReadings::joinsTheAnswer()
{
    QFETCH(int, command);
    QFETCH(QList<int>, asked);
    QFETCH(Reports, reports);
    QFETCH(Readings, readings);
    QFETCH(QList<int>, missing);
    QFETCH(bool, damaged);

    ServoReadingCollector collector;
    QSignalSpy finished(&collector, &ServoReadingCollector::finished);
    collector.start(command, asked);
    for (const QByteArray &report : reports)
        QVERIFY(offer(collector, report) != ServoReadingCollector::Taken::NotOurs);

    // One result, however many reports: at once when all answered, else
    // after the quiet gap.
    QTRY_COMPARE(finished.size(), 1);
    const auto reading = finished.first().first().value<JoinedReading>();
    QCOMPARE(reading.command, command);
    QCOMPARE(reading.readings, readings);
    QCOMPARE(reading.missing, missing);
    QCOMPARE(reading.damaged, damaged);
    QVERIFY(!collector.isCollecting());
    QVERIFY(Barrier::outlastTimers(kQuietGapMs)); // the gap ends nothing more
    QCOMPARE(finished.size(), 1);
}

void TestServoReadings::reportsOfAnotherCommandAreNotTaken()
{
    ServoReadingCollector collector;
    QSignalSpy finished(&collector, &ServoReadingCollector::finished);
    const QByteArray positions = readingReport(BoardFrames::ReadPositions, positionsOf(1, 2));
    // Nothing asked yet.
    QCOMPARE(offer(collector, positions), ServoReadingCollector::Taken::NotOurs);

    collector.start(BoardFrames::ReadDeviations, {1, 2});
    QCOMPARE(offer(collector, positions), ServoReadingCollector::Taken::NotOurs);
    QByteArray headless = readingReport(BoardFrames::ReadDeviations, {{1, 1}, {2, 2}});
    // With its first header byte zeroed, a report of the right command is no longer the
    // collector's.
    headless[0] = 0;
    QCOMPARE(offer(collector, headless), ServoReadingCollector::Taken::NotOurs);
    // Refused reports leave the request open and produce no result.
    QVERIFY(collector.isCollecting());
    QCOMPARE(finished.size(), 0);
}

void TestServoReadings::cancelledReadingGivesNothing()
{
    ServoReadingCollector collector;
    QSignalSpy finished(&collector, &ServoReadingCollector::finished);
    collector.start(BoardFrames::ReadPositions, {1, 2});
    offer(collector, readingReport(BoardFrames::ReadPositions, positionsOf(1, 1)));
    collector.cancel();
    QVERIFY(Barrier::outlastTimers(kQuietGapMs)); // nor does the cancelled reading's gap
    QCOMPARE(finished.size(), 0);
    // Once cancelled, even an answer to the old request is refused.
    QCOMPARE(offer(collector, readingReport(BoardFrames::ReadPositions, positionsOf(2, 2))),
             ServoReadingCollector::Taken::NotOurs);
}

void TestServoReadings::aNewRequestReplacesTheOneUnderWay()
{
    ServoReadingCollector collector;
    QSignalSpy finished(&collector, &ServoReadingCollector::finished);
    collector.start(BoardFrames::ReadPositions, {1, 2});
    offer(collector, readingReport(BoardFrames::ReadPositions, positionsOf(1, 1)));
    // Restarted before servo 2 answered: the first request's partial reading is dropped and never
    // finishes.
    collector.start(BoardFrames::ReadPositions, {3});
    offer(collector, readingReport(BoardFrames::ReadPositions, positionsOf(3, 3)));
    // The reply for servo 3 completes the new request, so finished comes at once, without waiting
    // out the gap.
    QCOMPARE(finished.size(), 1);
    const auto reading = finished.first().first().value<JoinedReading>();
    QCOMPARE(reading.readings, positionsOf(3, 3));
    QVERIFY(reading.missing.isEmpty());
}

QTEST_GUILESS_MAIN(TestServoReadings)
#include "tst_servoreadings.moc"
