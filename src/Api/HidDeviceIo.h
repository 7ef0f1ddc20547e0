#pragma once

#include <QByteArray>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

struct hid_device_;

// The I/O thread of one open HID device. It alone touches the handle: hidapi
// 0.13 is not safe for two threads on one device. It writes the queued frames
// and reads reports with a short timeout in one loop; the callbacks run on
// this thread and must only post to the main thread.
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
    static constexpr int kReadTimeoutMs = 1; // bounds the delay of a queued write

    // Takes ownership of the open handle.
    HidDeviceIo(hid_device_ *handle, Callbacks callbacks);
    // Stops the thread, waits for it, then closes the handle.
    ~HidDeviceIo();

    HidDeviceIo(const HidDeviceIo &) = delete;
    HidDeviceIo &operator=(const HidDeviceIo &) = delete;

    // Queues one frame; thread-safe, never blocks on the device.
    // reportWritten: frameWritten follows a successful write.
    void write(const QByteArray &frame, bool reportWritten);

private:
    void run();
    void writeQueued();

    hid_device_ *handle;
    Callbacks callbacks;
    std::mutex queueLock;
    struct Pending
    {
        QByteArray frame;
        bool reportWritten = false;
    };
    std::deque<Pending> queue;
    std::atomic<bool> stopping{false};
    std::thread thread;
};
