#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include "Base/SpscRing.h"
#include "Base/WakeWord.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

class Doorbell;

// The online run of a console: plays an action list from the computer, each
// action's frame leaving when the previous action's time has elapsed, once
// or pass after pass while the loop flag is on.
//
// Steps are due at absolute offsets from the start of their pass against a
// steady clock, so their timing does not drift with the cost of the steps
// or with a busy main thread. They run on one thread of the console's own,
// real-time where the system grants it, which sends each frame itself (the
// senders hand frames on without blocking). Nothing it does waits for the
// main thread: a run reaches it through an atomic hand-over, it sleeps on a
// futex word, and it tells the main thread through a lock-free ring and a
// doorbell, never through Qt's event queue (whose lock the main thread
// holds), never allocating and never logging between steps.
//
// Every run carries a number; a step, or the end of a pass, of a run that
// was stopped or replaced never acts: stopping wakes the thread at once,
// and the main thread ignores a signal of a run that is no longer current.
class KvOnlineRun : public QObject
{
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;
    static constexpr unsigned long kTimerSlackNs = 1000;

    // One action as a step sends it: the record's frames travel with the step.
    struct Step
    {
        QByteArray moveFrame;   // USB: command 3
        QByteArray serialFrame; // the serial link's six-servo frame
        QString actionText;     // shown in the servo rows
        int timeMs = 0;
    };
    // Sends a step's frame; called on the run thread: must not wait for
    // another thread or allocate.
    using Sender = std::function<void(const Step &)>;

    // stop and loop are the console's flags: stop set ends the run at its
    // next step; loop is read after the last step of each pass.
    KvOnlineRun(std::atomic<bool> &stop, std::atomic<bool> &loop, Sender sender,
                QObject *parent = nullptr);
    ~KvOnlineRun() override;

    // Starts a run of steps (at least one) whose first step is due now.
    // A run still pending is replaced. Returns the run's number.
    quint64 start(QList<Step> steps);
    // Ends the current run at once; its pending steps never act.
    void cancel();
    // Ends the thread for good, waiting for a step being sent: nothing is
    // sent after it returns, and later runs never play.
    void finish();
    quint64 currentRun() const { return generation; }
    // No run waits to be played and the thread plays none: nothing of the
    // runs started so far can be sent any more. Main thread, which starts them.
    bool isIdle() const;
    // When the latest run's first step was due.
    Clock::time_point lastStart() const;

    static constexpr std::size_t kNoticeSlots = 4096;

Q_SIGNALS:
    // Step index of the current run went out (already sent). Emitted on the
    // main thread; a notice that finds the run replaced is dropped.
    void stepSent(quint64 run, int index, const QString &actionText);
    // The last pass of run ended: its last action has had its time.
    void passesEnded(quint64 run);

private:
    struct Run
    {
        quint64 number = 0;
        Clock::time_point start;
        QList<Step> steps;
    };
    struct Notice
    {
        quint64 run = 0;
        int index = 0;
    };

    void threadMain();
    void play(const Run &run);
    // Sleeps until deadline; false when the run was replaced, cancelled or
    // the thread is ending.
    bool sleepUntil(Clock::time_point deadline, quint64 run);
    bool isCurrent(quint64 run) const;
    bool runsOn(quint64 run) const;
    // Run thread: hands a played run back for the main thread to free.
    void retire(Run *run);
    // Main thread.
    void deliverNotices();
    void freeRetired();

    std::atomic<bool> &stop;
    std::atomic<bool> &loop;
    Sender send;
    std::atomic<quint64> generation{0};
    std::atomic<Clock::rep> started{0};
    std::atomic<bool> quitting{false};
    std::atomic<Run *> incoming{nullptr}; // made and, once played, freed by the main thread
    std::atomic<bool> holding{false};     // the run thread may have a run in hand
    SpscRing<Run *, 64> retired;          // run thread -> main thread
    SpscRing<Notice, kNoticeSlots> notices;
    std::atomic<quint64> endedRun{0}; // apart from the ring, so that it is never lost
    WakeWord wake;
    Doorbell *doorbell;
    QList<Step> shownSteps; // main thread: the current run's, for the notices' texts
    quint64 shownEnded = 0; // main thread
    std::thread worker;     // last: starts after everything above exists
};
