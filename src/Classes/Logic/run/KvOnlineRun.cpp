#include "KvOnlineRun.h"

#include "Base/Doorbell.h"
#include "Base/RealtimeScheduling.h"

#include <QLoggingCategory>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

Q_LOGGING_CATEGORY(lcRun, "calyxor.run")

KvOnlineRun::KvOnlineRun(std::atomic<bool> &stop, std::atomic<bool> &loop, Sender sender,
                         QObject *parent)
    : QObject(parent), stop(stop), loop(loop), send(std::move(sender)),
      doorbell(new Doorbell(this)), worker([this] { threadMain(); })
{
    connect(doorbell, &Doorbell::rung, this, &KvOnlineRun::deliverNotices);
}

KvOnlineRun::~KvOnlineRun()
{
    finish();
}

void KvOnlineRun::finish()
{
    quitting = true;
    ++generation;
    wake.wakeAll();
    if (worker.joinable())
        worker.join();
    delete incoming.exchange(nullptr);
    freeRetired();
}

quint64 KvOnlineRun::start(QList<Step> steps)
{
    freeRetired();
    const quint64 number = ++generation;
    const Clock::time_point now = Clock::now();
    started = now.time_since_epoch().count();
    shownSteps = steps;
    // Made here, so that the run thread never allocates; one it never took is freed here too.
    delete incoming.exchange(new Run{number, now, std::move(steps)});
    wake.wakeAll();
    return number;
}

KvOnlineRun::Clock::time_point KvOnlineRun::lastStart() const
{
    return Clock::time_point(Clock::duration(started.load()));
}

void KvOnlineRun::cancel()
{
    ++generation;
    delete incoming.exchange(nullptr);
    wake.wakeAll();
}

bool KvOnlineRun::isIdle() const
{
    // Read in this order: a run taken once incoming was read had been marked held before.
    return incoming == nullptr && !holding;
}

bool KvOnlineRun::isCurrent(quint64 run) const
{
    return generation == run;
}

bool KvOnlineRun::runsOn(quint64 run) const
{
    return !quitting && isCurrent(run);
}

void KvOnlineRun::threadMain()
{
    RealtimeScheduling::nameCallingThread("calyxor-run");
#ifdef Q_OS_LINUX
    // The kernel may otherwise let a timed wait run up to 50 µs past its
    // deadline to batch wake-ups; a step's deadline is worth more.
    prctl(PR_SET_TIMERSLACK, kTimerSlackNs);
#endif
    // Before any run: asking may take a round trip on the system bus.
    const RealtimeScheduling::Outcome outcome = RealtimeScheduling::raiseCallingThread();
    const QString got = RealtimeScheduling::describe(outcome);
    if (RealtimeScheduling::isRealtime(outcome))
        qCInfo(lcRun).noquote() << "run thread scheduling:" << got;
    else
        qCWarning(lcRun).noquote() << "run thread scheduling:" << got;
    for (;;) {
        const std::uint32_t seen = wake.current();
        if (quitting)
            return;
        // Before the run leaves incoming: isIdle() never finds it in neither place.
        holding = true;
        Run *run = incoming.exchange(nullptr);
        const bool took = run != nullptr;
        if (took) {
            if (!run->steps.isEmpty())
                play(*run);
            retire(run);
        }
        holding = false;
        if (!took)
            wake.waitWhile(seen);
    }
}

void KvOnlineRun::retire(Run *run)
{
    if (retired.push(run)) {
        doorbell->ring();
        return;
    }
    // Cannot happen: the main thread frees them at every start. Between
    // runs, freeing here costs no step its time.
    delete run;
}

bool KvOnlineRun::sleepUntil(Clock::time_point deadline, quint64 run)
{
    for (;;) {
        const std::uint32_t seen = wake.current();
        if (!runsOn(run))
            return false;
        if (Clock::now() >= deadline)
            return true;
        wake.waitWhile(seen, deadline);
    }
}

void KvOnlineRun::play(const Run &run)
{
    Clock::time_point passStart = run.start;
    for (;;) {
        Clock::duration offset{};
        for (int i = 0; i < run.steps.size(); ++i) {
            const Step &step = run.steps[i];
            if (!sleepUntil(passStart + offset, run.number) || stop)
                return;
            send(step);
            // A full ring (a main thread stalled for thousands of steps)
            // only loses the row shown for those steps.
            notices.push({run.number, i});
            doorbell->ring();
            offset += std::chrono::milliseconds(step.timeMs);
        }
        // The next pass starts once the last action has had its time.
        passStart += offset;
        if (!loop)
            break;
    }
    if (sleepUntil(passStart, run.number) && !stop) {
        endedRun = run.number;
        doorbell->ring();
    }
}

void KvOnlineRun::deliverNotices()
{
    // Read first: the step notices pushed before it are then all there.
    const quint64 ended = endedRun;
    while (const std::optional<Notice> notice = notices.pop()) {
        if (notice->run == generation && notice->index < shownSteps.size())
            Q_EMIT stepSent(notice->run, notice->index, shownSteps[notice->index].actionText);
    }
    if (ended != shownEnded) {
        shownEnded = ended;
        Q_EMIT passesEnded(ended);
    }
    freeRetired();
}

void KvOnlineRun::freeRetired()
{
    while (const std::optional<Run *> run = retired.pop())
        delete *run;
}
