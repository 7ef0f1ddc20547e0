#pragma once

#include "FrameSlot.h"
#include "SpscRing.h"
#include "WakeWord.h"

#include <QByteArray>

#include <atomic>
#include <optional>

// The online run's lane into a writer thread: a ring of fixed frame slots
// that the consoles' run threads fill (taking turns on a flag only they
// touch, never a lock the main thread holds) and one writer empties. The
// writer sleeps on the wake word, which every push changes.
template <std::size_t Slots> class FrameLane
{
public:
    // Run threads only: no allocation. False when the lane is full or the
    // frame too long.
    bool push(const QByteArray &frame, WakeWord &wake)
    {
        FrameSlot slot;
        if (!slot.assign(frame))
            return false;
        while (producing.test_and_set(std::memory_order_acquire)) {
            // Another console's run thread, real-time as well, is mid-push.
        }
        const bool queued = ring.push(slot);
        producing.clear(std::memory_order_release);
        wake.wakeAll();
        return queued;
    }

    // The writer only.
    std::optional<FrameSlot> pop() { return ring.pop(); }

private:
    SpscRing<FrameSlot, Slots> ring;
    std::atomic_flag producing = ATOMIC_FLAG_INIT;
};
