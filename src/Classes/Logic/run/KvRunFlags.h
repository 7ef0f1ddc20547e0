#pragma once

#include <atomic>

// A console's run state: written by the main thread, read by the run thread
// between steps, so it is atomic.
struct KvRunFlags
{
    std::atomic<bool> stop{true}; // no online run is in progress
    std::atomic<bool> loop{false};
};
