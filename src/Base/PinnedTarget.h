#pragma once

#include <atomic>
#include <thread>

// A pointer a real-time thread uses without a lock while the main thread
// may replace it. A user pins the pointer for the length of one call; the
// main thread, once it has taken a target away, waits until no user still
// holds it before the target may be destroyed. Only the main thread ever
// waits, and only for a call that takes microseconds.
template <class T> class PinnedTarget
{
public:
    // Calls use(target) when there is a target; false when there is none.
    template <class Use> bool withTarget(Use &&use)
    {
        users.fetch_add(1, std::memory_order_seq_cst);
        T *target = current.load(std::memory_order_seq_cst);
        const bool reached = target && use(*target);
        users.fetch_sub(1, std::memory_order_seq_cst);
        return reached;
    }

    // Main thread: sets the target; the previous one, returned, is no longer
    // used by anyone once this returns.
    T *replace(T *target)
    {
        T *previous = current.exchange(target, std::memory_order_seq_cst);
        while (users.load(std::memory_order_seq_cst) != 0)
            std::this_thread::yield();
        return previous;
    }

    T *get() const { return current.load(std::memory_order_seq_cst); }

private:
    std::atomic<T *> current{nullptr};
    std::atomic<int> users{0};
};
