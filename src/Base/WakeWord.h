#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

// A word one thread changes and others sleep on until it changes, with an
// optional deadline against the steady clock. Neither side takes a lock: a
// real-time thread can wake or wait for a normal one and never queue behind
// it on a mutex that thread holds (the kernel's futex does the sleeping).
class WakeWord
{
public:
    using Clock = std::chrono::steady_clock;

    // What a waiter compares against; read before looking for work, so that
    // a change made after the look ends the wait.
    std::uint32_t current() const { return word.load(std::memory_order_acquire); }
    // Changes the word and wakes every thread waiting on it.
    void wakeAll();
    // Sleeps while the word still reads seen, until deadline when one is
    // given. May return early; callers look again.
    void waitWhile(std::uint32_t seen, std::optional<Clock::time_point> deadline = {}) const;

private:
    std::atomic<std::uint32_t> word{0};
    static_assert(std::atomic<std::uint32_t>::is_always_lock_free);
    static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t));
};
