#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>
#include <type_traits>

// A bounded queue between exactly one producing and one consuming thread,
// without a lock and without allocating: items are copied into slots made
// up front. Either side may be a real-time thread; neither ever waits for
// the other (a full ring refuses, an empty one answers nothing).
template <class T, std::size_t Capacity> class SpscRing
{
    static_assert(std::is_trivially_copyable_v<T>, "slots are copied, never constructed");
    static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "a power of two");

public:
    // Producer only. False when the ring is full.
    bool push(const T &item)
    {
        const std::size_t tail = written.load(std::memory_order_relaxed);
        if (tail - taken.load(std::memory_order_acquire) == Capacity)
            return false;
        slots[tail & (Capacity - 1)] = item;
        written.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer only.
    std::optional<T> pop()
    {
        const std::size_t head = taken.load(std::memory_order_relaxed);
        if (head == written.load(std::memory_order_acquire))
            return std::nullopt;
        T item = slots[head & (Capacity - 1)];
        taken.store(head + 1, std::memory_order_release);
        return item;
    }

    // Either side; a snapshot.
    bool empty() const
    {
        return taken.load(std::memory_order_acquire) == written.load(std::memory_order_acquire);
    }

private:
    std::array<T, Capacity> slots{};
    // Apart, so that the two threads do not fight over one cache line.
    alignas(64) std::atomic<std::size_t> written{0};
    alignas(64) std::atomic<std::size_t> taken{0};
};
