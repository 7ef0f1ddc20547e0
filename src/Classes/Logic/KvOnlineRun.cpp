/*
 * Plays a list of steps on its own thread, each sent at a deadline counted from the run's start.
 * `start` hands a numbered run to the thread under the mutex, and `cancel` or `finish` raise the
 * generation so a run being played sees it is no longer current at its next wait. The shared
 * `stop` and `loop` flags are read between steps, and `stepSent` and `passesEnded` are emitted
 * from the run thread.
 */
#include "KvOnlineRun.h"

#include "Base/RealtimeScheduling.h"

#include <QLoggingCategory>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

Q_LOGGING_CATEGORY(lcRun, "calyxor.run")

KvOnlineRun::KvOnlineRun(std::atomic<bool> &stop, std::atomic<bool> &loop, Sender sender,
                         QObject *parent)
    : QObject(parent), stop(stop), loop(loop), send(std::move(sender)),
      worker([this] { threadMain(); })
{
}

KvOnlineRun::~KvOnlineRun()
{
    finish();
}

// Raising the generation wakes a run sleeping in `sleepUntil` so it returns at once; a second call
// finds the worker already joined.
void KvOnlineRun::finish()
{
    {
        const std::lock_guard lock(mutex);
        quitting = true;
        ++generation;
    }
    wake.notify_all();
    if (worker.joinable())
        worker.join();
}

// A newer number makes any run being played stale, and the pending run replaces one the thread has
// not taken yet; callers match signals against the returned number.
quint64 KvOnlineRun::start(QList<Step> steps)
{
    quint64 number = 0;
    {
        const std::lock_guard lock(mutex);
        number = ++generation;
        started = Clock::now();
        pending = Run{number, started, std::move(steps)};
    }
    wake.notify_all();
    return number;
}

KvOnlineRun::Clock::time_point KvOnlineRun::lastStart() const
{
    const std::lock_guard lock(mutex);
    return started;
}

void KvOnlineRun::cancel()
{
    {
        const std::lock_guard lock(mutex);
        ++generation;
        pending.reset();
    }
    wake.notify_all();
}

bool KvOnlineRun::isCurrent(quint64 run) const
{
    return generation == run;
}

void KvOnlineRun::threadMain()
{
#ifdef Q_OS_LINUX
    // The kernel may otherwise let a timed wait run up to 50 µs past its
    // deadline to batch wake-ups; a step's deadline is worth more.
    prctl(PR_SET_TIMERSLACK, kTimerSlackNs);
#endif
    // Before any run: asking may take a round trip on the system bus.
    qCInfo(lcRun).noquote() << "run thread scheduling:"
                            << RealtimeScheduling::describe(
                                   RealtimeScheduling::raiseCallingThread());
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return quitting || pending.has_value(); });
        if (quitting)
            return;
        const Run run = std::move(*pending);
        pending.reset();
        // Unlocked while playing, so `start` and `cancel` can change the generation, which the
        // next `sleepUntil` checks.
        lock.unlock();
        if (!run.steps.isEmpty())
            play(run);
        lock.lock();
    }
}

bool KvOnlineRun::sleepUntil(Clock::time_point deadline, quint64 run)
{
    std::unique_lock lock(mutex);
    wake.wait_until(lock, deadline, [&] { return quitting || !isCurrent(run); });
    return !quitting && isCurrent(run);
}

void KvOnlineRun::play(const Run &run)
{
    Clock::time_point passStart = run.start;
    for (;;) {
        // Deadlines are fixed offsets from the pass start, so a slow send does not delay later
        // steps: with times 500 and 300, step 1 is due at +500 ms and the next pass starts at +800
        // ms.
        Clock::duration offset{};
        for (int i = 0; i < run.steps.size(); ++i) {
            const Step &step = run.steps[i];
            if (!sleepUntil(passStart + offset, run.number) || stop)
                return;
            send(step);
            Q_EMIT stepSent(run.number, i, step.actionText);
            offset += std::chrono::milliseconds(step.timeMs);
        }
        // The next pass starts once the last action has had its time.
        passStart += offset;
        if (!loop)
            break;
        qCDebug(lcRun) << "run" << run.number << "next pass";
    }
    // The last action gets its full time before the end is signalled, unless the run was replaced
    // or stopped.
    if (sleepUntil(passStart, run.number) && !stop)
        Q_EMIT passesEnded(run.number);
}
