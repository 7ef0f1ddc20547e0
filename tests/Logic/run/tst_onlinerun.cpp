#include "Api/BoardFrames.h"
#include "Api/usbHid.h"
#include "Barrier.h"
#include "Base/BundleEx.h"
#include "Base/RealtimeScheduling.h"
#include "Classes/Logic/console/KvConsoleLogicOf.h"
#include "Classes/Logic/list/KvActionListEditor.h"
#include "Classes/Logic/run/KvSoftStart.h"
#include "ConsoleFixture.h"
#include "RecordingConsoleView.h"
#include "ScriptedPresenter.h"
#include "VirtualHidBackend.h"
#include "VirtualLink.h"

#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

// The schedule's own times are shortened tenfold (1000, 500, 2000 ms become
// 100, 50, 200); a frame may come late on a busy machine, never early.
constexpr auto kEarly = 2ms;
constexpr auto kLate = 60ms;

} // namespace

// The online run against the virtual board's timestamps.
class TestOnlineRun : public QObject, private ConsoleFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void framesLeaveOnSchedule();
    void loopStartsTheNextPassAfterTheLastTime();
    void stopSendsNothingMore();
    void unplugStopsTheRunAtOnce();
    void stoppedRunNeverActsAfterANewStart();
    void loopTurnedOffEndsAfterThePass();
    void emptyListOnlyTells();
    void musicStartsWithTheRunOnly();
    void playSendsOneActionOverUsb();
    void runThreadHoldsWhatItWasGranted_data();
    void runThreadHoldsWhatItWasGranted();

private:
    // Adds actions of the given times, each moving servo 1 to a position of its own.
    void addActions(const QList<int> &times);
    // The loop switch turned as the screen reports it: it shows on, and the
    // logic hears of the change.
    void switchLoop(bool on);
    // When each frame reached the board, after start.
    QList<Clock::duration> frameTimes(Clock::time_point start) const;
    void checkTimes(const QList<Clock::duration> &times, const QList<int> &expectedMs);
};

void TestOnlineRun::initTestCase()
{
    // What these tests time is the run itself; the soft start has tests of its own.
    KvSoftStart::setMaxSpeed(0);
    installLink();
}

void TestOnlineRun::init()
{
    makeConsole(2);
    showAndSetUp();
    backend->board().clearFrames();
}

void TestOnlineRun::cleanup()
{
    logic.reset();
    view.reset();
    presenter.reset();
}

void TestOnlineRun::switchLoop(bool on)
{
    view->loopSwitch = on;
    QVERIFY(logic->buttonClick(KvConsoleLogic::kTagLoop, on));
}

void TestOnlineRun::addActions(const QList<int> &times)
{
    for (const int time : times) {
        view->rows[0].text = QString::number(100 + logic->actionCount());
        view->timeText = QString::number(time);
        logic->buttonClick(KvConsoleLogic::kTagAddAction);
    }
    backend->board().clearFrames();
}

QList<Clock::duration> TestOnlineRun::frameTimes(Clock::time_point start) const
{
    QList<Clock::duration> times;
    for (const VirtualBoard::ReceivedFrame &frame : backend->board().frames())
        times.append(frame.at - start);
    return times;
}

void TestOnlineRun::checkTimes(const QList<Clock::duration> &times, const QList<int> &expectedMs)
{
    QCOMPARE(times.size(), expectedMs.size());
    for (qsizetype i = 0; i < times.size(); ++i) {
        const auto expected = std::chrono::milliseconds(expectedMs[i]);
        QVERIFY2(times[i] >= expected - kEarly && times[i] <= expected + kLate,
                 qPrintable(QStringLiteral("frame %1 at %2 ms, due at %3 ms")
                                .arg(i)
                                .arg(std::chrono::duration<double, std::milli>(times[i]).count())
                                .arg(expectedMs[i])));
    }
}

void TestOnlineRun::framesLeaveOnSchedule()
{
    addActions({100, 50, 200});
    const Clock::time_point start = Clock::now();
    logic->buttonClick(KvConsoleLogic::kTagRunOnline);
    QVERIFY(!logic->runStopped());
    QCOMPARE(view->runTitle, QStringLiteral("stop_running"));

    QTRY_VERIFY(logic->runStopped());
    const auto ended = Clock::now() - start;
    checkTimes(frameTimes(start), {0, 100, 150});
    QVERIFY(ended >= 350ms - kEarly);
    QCOMPARE(view->runTitle, QStringLiteral("run_online"));
    QCOMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("run_over"))});
    // The table and the rows followed the run.
    QCOMPARE(logic->listEditor().selectIndex(), 2);
    QCOMPARE(view->selectedRow, 2);
    QCOMPARE(view->rowsAction, logic->dataArray()[2].action);
    for (const VirtualBoard::ReceivedFrame &frame : backend->board().frames())
        QCOMPARE(BoardFrames::commandOf(frame.bytes), int(BoardFrames::MoveMany));
}

void TestOnlineRun::loopStartsTheNextPassAfterTheLastTime()
{
    addActions({100, 50, 200});
    switchLoop(true);
    const Clock::time_point start = Clock::now();
    logic->buttonClick(KvConsoleLogic::kTagRunOnline);
    QTRY_VERIFY(backend->board().frames().size() >= 5);
    logic->buttonClick(KvConsoleLogic::kTagRunOnline); // stop
    checkTimes(frameTimes(start).first(5), {0, 100, 150, 350, 450});
    QCOMPARE(backend->board().frames()[3].bytes, logic->dataArray()[0].bytes);
}

void TestOnlineRun::stopSendsNothingMore()
{
    addActions({100, 50, 200});
    logic->buttonClick(KvConsoleLogic::kTagRunOnline);
    QTRY_VERIFY(backend->board().frames().size() >= 2);
    logic->buttonClick(KvConsoleLogic::kTagRunOnline);
    const qsizetype sentBeforeStop = backend->board().frames().size();
    QVERIFY(logic->runStopped());
    QCOMPARE(view->runTitle, QStringLiteral("run_online"));
    QTRY_VERIFY(logic->onlineRun().isIdle()); // the run thread let the run go
    QCOMPARE(backend->board().frames().size(), sentBeforeStop);
    QVERIFY(presenter->tips.isEmpty()); // stopping is not the end of a pass
}

void TestOnlineRun::unplugStopsTheRunAtOnce()
{
    addActions({100, 50, 200});
    switchLoop(true);
    logic->buttonClick(KvConsoleLogic::kTagRunOnline);
    // A busy machine may see the run further on than its second frame.
    QTRY_VERIFY(backend->board().frames().size() >= 2);
    link.setLink(false);
    const qsizetype sentBeforeUnplug = backend->board().frames().size();
    QVERIFY(logic->runStopped());
    QVERIFY(!logic->runLoops());
    QCOMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("stop_run"))});
    link.setLink(true); // a board back in time for the old steps would take them
    QTRY_VERIFY(logic->onlineRun().isIdle());
    QCOMPARE(backend->board().frames().size(), sentBeforeUnplug);
    QCOMPARE(presenter->tips.size(), 1);
}

void TestOnlineRun::stoppedRunNeverActsAfterANewStart()
{
    addActions({100, 50, 200});
    switchLoop(true); // however late the test looks, the first run is still on
    logic->buttonClick(KvConsoleLogic::kTagRunOnline);
    QTRY_VERIFY(backend->board().frames().size() >= 2);
    logic->buttonClick(KvConsoleLogic::kTagRunOnline); // stop at 100 ms or later
    switchLoop(false);
    backend->board().clearFrames();
    const Clock::time_point restart = Clock::now();
    logic->buttonClick(KvConsoleLogic::kTagRunOnline); // and start again at once

    QTRY_VERIFY(logic->runStopped());
    // Only the new run's frames, on its own schedule: one on the old run's,
    // begun 100 ms or more before, would be off it.
    checkTimes(frameTimes(restart), {0, 100, 150});
    QCOMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("run_over"))});
}

void TestOnlineRun::loopTurnedOffEndsAfterThePass()
{
    addActions({60, 60});
    switchLoop(true);
    logic->buttonClick(KvConsoleLogic::kTagRunOnline);
    QTRY_VERIFY(backend->board().frames().size() >= 3); // into the second pass
    switchLoop(false);
    // The pass under way when the switch went off is the last, whole.
    const qsizetype passesStarted = (backend->board().frames().size() + 1) / 2;
    QTRY_VERIFY(logic->runStopped());
    QCOMPARE(backend->board().frames().size(), 2 * passesStarted);
    QCOMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("run_over"))});
}

void TestOnlineRun::emptyListOnlyTells()
{
    logic->buttonClick(KvConsoleLogic::kTagRunOnline);
    QVERIFY(logic->runStopped());
    QCOMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("add_action_tips"))});
    QVERIFY(logic->onlineRun().isIdle());
    QVERIFY(Barrier::sendMarker(*hid));
    QCOMPARE(link.takeFrames(), QList<QByteArray>{Barrier::marker()});
}

void TestOnlineRun::musicStartsWithTheRunOnly()
{
    addActions({1000});
    view->musicSwitch = true;
    logic->buttonClick(KvConsoleLogic::kTagRunOnline);
    QCOMPARE(view->musicCommands, QList<int>{KvConsoleLogic::kTagMusicPlay});
    logic->buttonClick(KvConsoleLogic::kTagRunOnline); // stopping leaves the music playing
    QCOMPARE(view->musicCommands, QList<int>{KvConsoleLogic::kTagMusicPlay});
}

void TestOnlineRun::playSendsOneActionOverUsb()
{
    addActions({100, 200, 300});
    logic->play(1);

    QCOMPARE(backend->board().frames().size(), 1);
    QCOMPARE(backend->board().frames()[0].bytes, logic->dataArray()[1].bytes);
    QCOMPARE(logic->listEditor().selectIndex(), 1);
    QCOMPARE(view->selectedRow, 1);
    QCOMPARE(view->playRow, 1);
    QCOMPARE(view->rowsAction, logic->dataArray()[1].action);
    QVERIFY(logic->runStopped());
}

Q_DECLARE_METATYPE(RealtimeScheduling::Ceiling)

void TestOnlineRun::runThreadHoldsWhatItWasGranted_data()
{
    QTest::addColumn<RealtimeScheduling::Ceiling>("ceiling");
    QTest::newRow("whole chain") << RealtimeScheduling::Ceiling::Realtime;
    QTest::newRow("nice level only") << RealtimeScheduling::Ceiling::Nice;
    QTest::newRow("nothing") << RealtimeScheduling::Ceiling::Normal;
}

// Whatever this machine grants, the outcome tells the truth about the
// thread, and a real-time policy never passes to a child process.
void TestOnlineRun::runThreadHoldsWhatItWasGranted()
{
    QFETCH(RealtimeScheduling::Ceiling, ceiling);
    RealtimeScheduling::Outcome outcome{};
    int policy = -1;
    int nice = 0;
    int childPolicy = -1;
    std::thread thread([&] {
        outcome = RealtimeScheduling::raiseCallingThread(ceiling);
        const auto self = pid_t(::syscall(SYS_gettid));
        policy = ::sched_getscheduler(self) & ~SCHED_RESET_ON_FORK;
        nice = ::getpriority(PRIO_PROCESS, id_t(self));
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(::sched_getscheduler(0) & ~SCHED_RESET_ON_FORK);
        int status = 0;
        ::waitpid(child, &status, 0);
        childPolicy = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    });
    thread.join();
    qInfo() << "granted:" << RealtimeScheduling::describe(outcome);

    switch (outcome) {
    case RealtimeScheduling::Outcome::Fifo:
        QCOMPARE(ceiling, RealtimeScheduling::Ceiling::Realtime);
        QCOMPARE(policy, SCHED_FIFO);
        break;
    case RealtimeScheduling::Outcome::RealtimeKit:
        QCOMPARE(ceiling, RealtimeScheduling::Ceiling::Realtime);
        QCOMPARE(policy, SCHED_RR);
        break;
    case RealtimeScheduling::Outcome::HighPriority:
        QVERIFY(ceiling != RealtimeScheduling::Ceiling::Normal);
        QCOMPARE(policy, SCHED_OTHER);
        QCOMPARE(nice, RealtimeScheduling::kHighNiceLevel);
        break;
    case RealtimeScheduling::Outcome::Normal:
        QCOMPARE(policy, SCHED_OTHER);
        break;
    }
    QCOMPARE(childPolicy, SCHED_OTHER);
    if (policy == SCHED_FIFO || policy == SCHED_RR) {
        rlimit limit{};
        QCOMPARE(::getrlimit(RLIMIT_RTTIME, &limit), 0);
        QVERIFY(limit.rlim_max <= rlim_t(RealtimeScheduling::kRealtimeCpuLimitUs));
    }
}

QTEST_MAIN(TestOnlineRun)
#include "tst_onlinerun.moc"
