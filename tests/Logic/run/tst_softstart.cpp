#include "Api/BoardFrames.h"
#include "Barrier.h"
#include "Base/BundleEx.h"
#include "Classes/Logic/run/KvSoftStart.h"
#include "ConsoleFixture.h"
#include "VirtualHidBackend.h"

#include <QTest>

#include <chrono>

using BoardFrames::ServoPosition;
using Positions = QList<ServoPosition>;
using Present = QHash<int, int>;

// The soft start: the first step of a run, or an action played from its
// row, stretched so that no servo moves faster than the chosen speed from
// where it stands, after the positions were read; the stored actions stay.
class TestSoftStart : public QObject, private ConsoleFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void softenedTime_data();
    void softenedTime();
    void runReadsThenStretchesOnlyItsFirstStep();
    void aStepSlowEnoughLeavesAsItIs();
    void playedActionIsSoftenedToo();
    void failedReadingTakesTheWholeRange();
    void stoppedWhileReadingSendsNothing();
    void aPlayWaitsNotOverARunsStart();
    void withoutABoardTheWholeRangeIsTakenAtOnce();
    void offSendsAtOnce();

private:
    // Servo 1 of a two-servo console standing at `from`; actions moving it
    // to each of `to` in 200 ms.
    void prepare(int from, const QList<int> &to);
    QList<QByteArray> framesAfter(int count);
};

void TestSoftStart::initTestCase()
{
    installLink();
}

void TestSoftStart::init()
{
    KvSoftStart::setMaxSpeed(1000);
    makeConsole(2);
    showAndSetUp();
}

void TestSoftStart::cleanup()
{
    backend->board().dropReplies(BoardFrames::ReadPositions, 0);
    dropConsole();
}

void TestSoftStart::prepare(int from, const QList<int> &to)
{
    VirtualBoard::Servo servo = backend->board().servo(1);
    servo.position = from;
    backend->board().setServo(1, servo);
    for (const int position : to) {
        view->rows[0].text = QString::number(position);
        view->timeText = QStringLiteral("200");
        logic->buttonClick(KvConsoleLogic::kTagAddAction);
    }
    backend->board().clearFrames();
}

QList<QByteArray> TestSoftStart::framesAfter(int count)
{
    QList<QByteArray> bytes;
    [&] { QTRY_VERIFY_WITH_TIMEOUT(backend->board().frames().size() >= count, 5000); }();
    for (const VirtualBoard::ReceivedFrame &frame : backend->board().frames())
        bytes.append(frame.bytes);
    return bytes;
}

void TestSoftStart::softenedTime_data()
{
    QTest::addColumn<int>("timeMs");
    QTest::addColumn<Positions>("targets");
    QTest::addColumn<Present>("present");
    QTest::addColumn<int>("maxSpeed");
    QTest::addColumn<int>("expected");

    QTest::newRow("100 to 900 at 1000/s")
        << 200 << Positions{{1, 900}} << Present{{1, 100}} << 1000 << 800;
    QTest::newRow("slow enough already")
        << 500 << Positions{{1, 300}} << Present{{1, 100}} << 1000 << 500;
    QTest::newRow("exactly at the speed")
        << 250 << Positions{{1, 350}} << Present{{1, 100}} << 1000 << 250;
    QTest::newRow("the farthest servo decides")
        << 300 << Positions{{1, 600}, {2, 1000}} << Present{{1, 500}, {2, 0}} << 500 << 2000;
    QTest::newRow("moving down counts too")
        << 100 << Positions{{3, 0}} << Present{{3, 700}} << 2000 << 350;
    QTest::newRow("rounded up to the ms")
        << 50 << Positions{{1, 1000}} << Present{{1, 0}} << 3000 << 334;
    QTest::newRow("unread servo crosses the whole range")
        << 200 << Positions{{1, 510}, {2, 500}} << Present{{1, 500}} << 250 << 4000;
    QTest::newRow("nothing read at all") << 200 << Positions{{7, 500}} << Present{} << 1000 << 1000;
    QTest::newRow("off") << 200 << Positions{{1, 900}} << Present{{1, 100}} << 0 << 200;
}

void TestSoftStart::softenedTime()
{
    QFETCH(int, timeMs);
    QFETCH(Positions, targets);
    QFETCH(Present, present);
    QFETCH(int, maxSpeed);
    QFETCH(int, expected);
    QCOMPARE(KvSoftStart::softenedTime(timeMs, targets, present, maxSpeed), expected);
}

// The board is asked where the servos stand before anything moves; the first
// step leaves with 800 ms, the next one as stored and only after those 800.
void TestSoftStart::runReadsThenStretchesOnlyItsFirstStep()
{
    prepare(100, {900, 800});
    const QByteArray first = logic->dataArray()[0].bytes;
    const QByteArray second = logic->dataArray()[1].bytes;
    logic->buttonClick(KvConsoleLogic::kTagRunOnline);
    const QList<QByteArray> frames = framesAfter(3);
    QCOMPARE(BoardFrames::commandOf(frames[0]), int(BoardFrames::ReadPositions));
    QCOMPARE(frames[1], BoardFrames::withMoveTime(first, 800));
    QCOMPARE(frames[2], second);
    const auto gap = backend->board().frames()[2].at - backend->board().frames()[1].at;
    QVERIFY(gap >= std::chrono::milliseconds(795));
    QCOMPARE(logic->dataArray()[0].time, 200); // stored as it was
    QCOMPARE(logic->dataArray()[0].bytes, first);
    QCOMPARE(view->notices, QStringList{KvLocalized(KV_KEY("soft_start_notice"))
                                            .arg(QStringLiteral("800"), QStringLiteral("200"),
                                                 QStringLiteral("1000"))});
    QTRY_VERIFY(logic->runStopped());
}

void TestSoftStart::aStepSlowEnoughLeavesAsItIs()
{
    prepare(850, {900});
    logic->buttonClick(KvConsoleLogic::kTagRunOnline);
    const QList<QByteArray> frames = framesAfter(2);
    QCOMPARE(frames[1], logic->dataArray()[0].bytes);
    QVERIFY(view->notices.isEmpty());
    QTRY_VERIFY(logic->runStopped());
}

void TestSoftStart::playedActionIsSoftenedToo()
{
    prepare(100, {300, 900});
    logic->play(1);
    const QList<QByteArray> frames = framesAfter(2);
    QCOMPARE(BoardFrames::commandOf(frames[0]), int(BoardFrames::ReadPositions));
    QCOMPARE(frames[1], BoardFrames::withMoveTime(logic->dataArray()[1].bytes, 800));
    QCOMPARE(view->notices.size(), 1);
}

// No answer: the step takes what crossing the whole range takes, and the
// user is told so in the notice rather than with a message to dismiss.
void TestSoftStart::failedReadingTakesTheWholeRange()
{
    prepare(100, {900});
    backend->board().dropReplies(BoardFrames::ReadPositions);
    logic->buttonClick(KvConsoleLogic::kTagRunOnline);
    const QList<QByteArray> frames = framesAfter(2);
    QCOMPARE(frames[1], BoardFrames::withMoveTime(logic->dataArray()[0].bytes, 1000));
    QCOMPARE(view->notices, QStringList{KvLocalized(KV_KEY("soft_start_unread"))
                                            .arg(QStringLiteral("1000"), QStringLiteral("200"),
                                                 QStringLiteral("1000"))});
    QVERIFY(presenter->tips.isEmpty());
    QTRY_VERIFY(logic->runStopped());
}

void TestSoftStart::stoppedWhileReadingSendsNothing()
{
    prepare(100, {900});
    backend->board().dropReplies(BoardFrames::ReadPositions);
    logic->buttonClick(KvConsoleLogic::kTagRunOnline);
    logic->buttonClick(KvConsoleLogic::kTagRunOnline);
    QVERIFY(logic->runStopped());
    // Past the wait for the positions: a start it let go would have handed
    // its run to the run thread by then, which then plays it to the end.
    QVERIFY(Barrier::outlastTimers(KvSoftStart::kReadingWaitMs));
    QTRY_VERIFY(logic->onlineRun().isIdle());
    QCOMPARE(backend->board().frames().size(), 1); // the request for positions alone
    QVERIFY(view->notices.isEmpty());
}

void TestSoftStart::aPlayWaitsNotOverARunsStart()
{
    prepare(100, {900, 300});
    backend->board().dropReplies(BoardFrames::ReadPositions);
    logic->buttonClick(KvConsoleLogic::kTagRunOnline);
    logic->play(1);
    const QList<QByteArray> frames = framesAfter(3);
    QCOMPARE(frames[1], BoardFrames::withMoveTime(logic->dataArray()[0].bytes, 1000));
    QCOMPARE(frames[2], logic->dataArray()[1].bytes);
    QCOMPARE(BoardFrames::commandOf(frames[0]), int(BoardFrames::ReadPositions));
    QTRY_VERIFY(logic->runStopped());
}

// Nothing to read from: the step goes at once with the whole range's time
// (and the link, having no board, tells of the frame it could not send).
void TestSoftStart::withoutABoardTheWholeRangeIsTakenAtOnce()
{
    prepare(100, {900});
    link.setLink(false);
    logic->play(0);
    QVERIFY(!logic->softStart().isWaiting());
    QCOMPARE(view->notices, QStringList{KvLocalized(KV_KEY("soft_start_unread"))
                                            .arg(QStringLiteral("1000"), QStringLiteral("200"),
                                                 QStringLiteral("1000"))});
}

void TestSoftStart::offSendsAtOnce()
{
    KvSoftStart::setMaxSpeed(0);
    prepare(100, {900});
    logic->play(0);
    const QList<QByteArray> frames = framesAfter(1);
    QCOMPARE(frames, QList<QByteArray>{logic->dataArray()[0].bytes});
    QVERIFY(view->notices.isEmpty());
}

QTEST_GUILESS_MAIN(TestSoftStart)
#include "tst_softstart.moc"
