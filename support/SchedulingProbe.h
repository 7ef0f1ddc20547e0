#pragma once

#include "Base/RealtimeScheduling.h"

#include <string>
#include <thread>

// What a thread of this process is granted, asked the way the run thread
// asks: the label of a benchmark's figures.
inline std::string grantedScheduling(bool *realtime)
{
    RealtimeScheduling::Outcome outcome{};
    std::thread probe([&] { outcome = RealtimeScheduling::raiseCallingThread(); });
    probe.join();
    *realtime = RealtimeScheduling::isRealtime(outcome);
    switch (outcome) {
    case RealtimeScheduling::Outcome::Fifo:
        return "real-time (SCHED_FIFO)";
    case RealtimeScheduling::Outcome::RealtimeKit:
        return "real-time (RealtimeKit)";
    case RealtimeScheduling::Outcome::HighPriority:
        return "not real-time (nice)";
    case RealtimeScheduling::Outcome::Normal:
        break;
    }
    return "not real-time";
}
