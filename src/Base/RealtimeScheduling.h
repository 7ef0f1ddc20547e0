#pragma once

#include <QString>

// Real-time scheduling for a thread that only sleeps to deadlines and acts
// briefly: on a busy machine such a thread otherwise waits for a time slice
// like any other and is late by milliseconds. Asked for in the order a
// desktop allows it: SCHED_FIFO directly (root, CAP_SYS_NICE, or up to an
// RLIMIT_RTPRIO grant), else SCHED_RR through the desktop's RealtimeKit
// service on the system bus, else the highest normal priority the system
// lets us take. Never fails: the outcome says what was granted.
//
// A real-time thread that spun would freeze the machine: RLIMIT_RTTIME is
// set first, so the kernel stops a thread that runs 200 ms without sleeping,
// and the policy is reset in any child process.
class RealtimeScheduling
{
public:
    enum class Outcome
    {
        Fifo,        // SCHED_FIFO, set directly
        RealtimeKit, // SCHED_RR, granted by RealtimeKit
        HighPriority, // a negative nice level
        Normal,      // nothing could be raised
    };

    static constexpr int kFifoPriority = 20;      // above audio servers' clients, below the kernel's threads
    static constexpr int kRtkitPriority = 20;     // capped by RealtimeKit's MaxRealtimePriority
    static constexpr int kHighNiceLevel = -10;
    static constexpr long kRealtimeCpuLimitUs = 200000;
    static constexpr int kDbusTimeoutMs = 1000;

    // How far to try, from CALYXOR_RUN_PRIORITY: "normal" asks for nothing,
    // "nice" only for the nice level, anything else for the whole chain.
    enum class Ceiling
    {
        Realtime,
        Nice,
        Normal,
    };
    static Ceiling ceilingFromEnvironment();

    // Raises the calling thread as far as the system and the ceiling allow.
    static Outcome raiseCallingThread(Ceiling ceiling = ceilingFromEnvironment());
    // What the calling thread got, with the priority it holds now, for the log.
    static QString describe(Outcome outcome);
    static bool isRealtime(Outcome outcome);
    static int callingThreadPriority();
    // Names the calling thread (at most 15 characters).
    static void nameCallingThread(const char *name);
};
