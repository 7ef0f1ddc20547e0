#pragma once

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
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
class HidDeviceIo
{
public:
    struct Callbacks
    {
        std::function<void(const QByteArray &report)> reportReceived;
        std::function<void(const QByteArray &frame)> writeFailed;
        std::function<void(const QByteArray &frame)> frameWritten; // for frames that asked for it
        std::function<void()> deviceGone; // a read failed: the device went away
    };

    static constexpr int kReportSize = 64;
    // How long a read blocks at most: the idle reader wakes this rarely, and
    // closing the device waits for it no longer.
    static constexpr int kReadTimeoutMs = 250;

    // Takes ownership of both open handles.
    HidDeviceIo(hid_device_ *reader, hid_device_ *writer, Callbacks callbacks);
    // Stops both threads, waits for them, then closes the handles. Frames
    // queued before still go out (a command-line tool sends one and quits).
    ~HidDeviceIo();

    HidDeviceIo(const HidDeviceIo &) = delete;
    HidDeviceIo &operator=(const HidDeviceIo &) = delete;

    // Queues one frame; thread-safe, never blocks on the device.
    // reportWritten: frameWritten follows a successful write.
    void write(const QByteArray &frame, bool reportWritten);

private:
    struct Pending
    {
        QByteArray frame;
        bool reportWritten = false;
    };

    void readLoop();
    void writeLoop();
    void writeOne(const Pending &pending);

    hid_device_ *readHandle;
    hid_device_ *writeHandle;
    Callbacks callbacks;
    std::mutex queueLock;
    std::condition_variable queued;
    std::deque<Pending> queue; // guarded by queueLock
    bool stopping = false;     // guarded by queueLock
    std::atomic<bool> readerStopping{false};
    std::thread reader; // last: they start once everything above exists
    std::thread writer;
};
