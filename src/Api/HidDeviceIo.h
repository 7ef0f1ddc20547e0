#pragma once

#include "Base/FrameLane.h"
#include "Base/WakeWord.h"

#include <QByteArray>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

struct hid_device_;

// The I/O of one open HID device: two handles opened on the same path, each
// owned by a thread of its own. The reader blocks in reads (waking a few
// times a second to see whether it should stop); the writer sleeps until a
// frame is queued and writes it at once. hidapi 0.13 is not safe for two
// threads on one handle (both would touch its error text), but keeps no
// state shared between two handles of a path: each has its own descriptor
// and error text, and the library's only global (the error of a failed open
// or listing) is touched by the main thread alone. The kernel hands every
// input report to each open descriptor; the writer's are never read and the
// kernel bounds them. The callbacks run on these threads and must only post
// to the main thread.
//
// An online run's frames have a lane of their own into the writer: a ring
// of fixed slots the run thread fills without a lock or an allocation, and
// which the writer empties first. The writer never waits for the main
// thread either: it looks at the other frames' queue only when the queue's
// lock is free, and sleeps on a word that every producer changes.
class HidDeviceIo
{
public:
    struct Callbacks
    {
        std::function<void(const QByteArray &report)> reportReceived;
        std::function<void(const QByteArray &frame)> writeFailed;  // also written only in part
        std::function<void(const QByteArray &frame)> frameWritten; // for frames that asked for it
        std::function<void()> deviceGone; // a read failed: the device went away
    };

    static constexpr int kReportSize = 64;
    // How long a read blocks at most: the idle reader wakes this rarely, and
    // closing the device waits for it no longer.
    static constexpr int kReadTimeoutMs = 250;
    // Closing waits for the queued frames to go out, but no longer than this
    // without one write finishing: a write that never returns (a wedged
    // device) must not keep the program from ending.
    static constexpr int kStuckWriteMs = 1000;

    // Takes ownership of both open handles.
    HidDeviceIo(hid_device_ *reader, hid_device_ *writer, Callbacks callbacks);
    // Stops both threads, waits for them, then closes the handles. Frames
    // queued before still go out (a command-line tool sends one and quits),
    // unless the writer is stuck: then it is left to close its handle when
    // its write returns, and tells nobody.
    ~HidDeviceIo();

    HidDeviceIo(const HidDeviceIo &) = delete;
    HidDeviceIo &operator=(const HidDeviceIo &) = delete;

    // Queues one frame; thread-safe, never blocks on the device.
    // reportWritten: frameWritten follows a successful write.
    void write(const QByteArray &frame, bool reportWritten);
    // Queues one frame of an online run; from the run threads only (real-
    // time: no lock shared with the main thread, no allocation). False when
    // the lane is full or the frame too long. A failed write is told
    // through writeFailed like any other.
    bool writeRunFrame(const QByteArray &frame);

private:
    struct Pending
    {
        QByteArray frame;
        bool reportWritten = false;
    };
    static constexpr std::size_t kRunLaneSlots = 64;
    // Shared with the writer thread, which may outlive this object when stuck.
    struct Writer
    {
        Writer(hid_device_ *handle, Callbacks callbacks)
            : handle(handle), callbacks(std::move(callbacks))
        {
        }
        hid_device_ *handle;
        Callbacks callbacks;
        FrameLane<kRunLaneSlots> runFrames;
        WakeWord wake;                                   // changed by every producer and by closing
        WakeWord progress; // changed by the writer after each write and at its end
        std::atomic<bool> stopping{false};
        std::mutex lock;
        std::deque<Pending> queue; // the rest guarded by lock
        bool finished = false;
        // Closing gave up on it: it writes nothing more and closes its handle
        // itself. Set under lock; read without it to stop between writes.
        std::atomic<bool> abandoned{false};
    };
    enum class Taken
    {
        Frame,
        Nothing,
        Busy, // a producer holds the queue's lock: it changes the wake word after
    };

    void readLoop();
    static void writeLoop(const std::shared_ptr<Writer> &writer);
    static Taken takeQueued(Writer &state, Pending &taken);
    static void writeQueued(Writer &state, const Pending &pending);
    static void writeRun(Writer &state, const FrameSlot &frame);
    // Tells a write's fate unless closing gave up on the writer.
    static void tell(Writer &state, const std::function<void(const QByteArray &)> &callback,
                     const QByteArray &frame);
    static bool writeWhole(hid_device_ *handle, const char *frame, int size);
    // Waits for the writer to finish; false when it stopped making progress.
    bool writerFinished();

    hid_device_ *readHandle;
    Callbacks callbacks;
    std::shared_ptr<Writer> writerState;
    std::atomic<bool> readerStopping{false};
    std::thread reader; // last: they start once everything above exists
    std::thread writer;
};
