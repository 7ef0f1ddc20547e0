#pragma once

#include "Base/FrameLane.h"
#include "Base/FrameSlot.h"
#include "Base/SpscRing.h"
#include "Base/WakeWord.h"

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <thread>

class Doorbell;

// Writes a serial port's frames on a thread of its own, so that an online
// run's frames never wait for the main thread (the serial-port library
// writes only from its own thread's event loop). It writes to a duplicate
// of the open port's descriptor, which it closes itself: closing the port
// can never hand the number to another file under a write.
//
// Two lanes, each a lock-free ring of fixed slots: one for the main
// thread's frames and one for the run threads', which go first. Like the
// run thread it is real-time where the system grants it.
class SerialFrameWriter
{
public:
    static constexpr std::size_t kSlots = 64;
    // Closing writes what is queued, but gives up on a line that takes
    // nothing for this long.
    static constexpr int kStuckWriteMs = 1000;

    // Takes ownership of descriptor (non-blocking). failed rings once a
    // write fails (failure() then says why); it outlives the writer.
    SerialFrameWriter(int descriptor, Doorbell *failed);
    ~SerialFrameWriter();

    SerialFrameWriter(const SerialFrameWriter &) = delete;
    SerialFrameWriter &operator=(const SerialFrameWriter &) = delete;

    // Main thread only. False when the lane is full or the frame too long.
    bool writeFrame(const QByteArray &frame);
    // Run threads only: no lock shared with the main thread, no allocation.
    bool writeRunFrame(const QByteArray &frame);
    // The errno of the first write that failed; 0 while none has.
    int failure() const { return failedWith; }
    // Frames taken off the lanes so far: written, or dropped on a failed line.
    std::uint64_t framesTaken() const { return taken; }

private:
    void writeLoop();
    // Writes every byte, waiting for room on the line; false on an error
    // or when closing gave up on the line.
    bool writeWhole(const FrameSlot &frame);
    bool waitForRoom();

    int descriptor;
    Doorbell *failed;
    SpscRing<FrameSlot, kSlots> frames;
    FrameLane<kSlots> runFrames;
    WakeWord wake;
    std::atomic<bool> stopping{false};
    std::atomic<int> failedWith{0};
    std::atomic<std::uint64_t> taken{0};
    std::thread writer; // last: starts once everything above exists
};
