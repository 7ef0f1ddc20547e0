#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// The online run of a console: plays an action list from the computer, each
// action's frame leaving when the previous action's time has elapsed, once
// or pass after pass while the loop flag is on.
//
// Steps are due at absolute offsets from the start of their pass against a
// steady clock, so their timing does not drift with the cost of the steps
// or with a busy main thread. They run on one thread of the console's own,
// which sends each frame itself (the senders hand frames on without
// blocking) and tells the main thread through queued signals.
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
    // Sends a step's frame; called on the run thread.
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
    // When the latest run's first step was due.
    Clock::time_point lastStart() const;

Q_SIGNALS:
    // Step index of run went out (already sent).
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

    void threadMain();
    void play(const Run &run);
    // Sleeps until deadline; false when the run was replaced, cancelled or
    // the thread is ending.
    bool sleepUntil(Clock::time_point deadline, quint64 run);
    bool isCurrent(quint64 run) const;

    std::atomic<bool> &stop;
    std::atomic<bool> &loop;
    Sender send;
    std::atomic<quint64> generation{0};
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::optional<Run> pending; // guarded by mutex
    Clock::time_point started;  // guarded by mutex
    bool quitting = false;      // guarded by mutex
    std::thread worker;         // last: starts after everything above exists
};
