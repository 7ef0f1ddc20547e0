#include "HidDeviceIo.h"

#include "Base/RealtimeScheduling.h"

#include <hidapi/hidapi.h>

#include <array>

HidDeviceIo::HidDeviceIo(hid_device *reader, hid_device *writer, Callbacks callbacks)
    : readHandle(reader), writeHandle(writer), callbacks(std::move(callbacks)),
      reader([this] { readLoop(); }), writer([this] { writeLoop(); })
{
}

HidDeviceIo::~HidDeviceIo()
{
    readerStopping = true;
    {
        std::lock_guard guard(queueLock);
        stopping = true;
    }
    queued.notify_all();
    if (writer.joinable())
        writer.join();
    if (reader.joinable())
        reader.join();
    hid_close(writeHandle);
    hid_close(readHandle);
}

void HidDeviceIo::write(const QByteArray &frame, bool reportWritten)
{
    {
        std::lock_guard guard(queueLock);
        queue.push_back({frame, reportWritten});
    }
    queued.notify_one();
}

void HidDeviceIo::writeLoop()
{
    // An online run's frames leave through here: on a busy machine this
    // thread must not wait for a time slice either. It only sleeps and writes.
    RealtimeScheduling::raiseCallingThread();
    std::unique_lock lock(queueLock);
    for (;;) {
        queued.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty())
            return; // stopping, and everything queued went out
        const Pending pending = std::move(queue.front());
        queue.pop_front();
        lock.unlock();
        writeOne(pending);
        lock.lock();
    }
}

void HidDeviceIo::writeOne(const Pending &pending)
{
    // The board uses unnumbered reports: report ID 0 goes in front and the
    // report is exactly as long as the frame.
    QByteArray report;
    report.reserve(pending.frame.size() + 1);
    report.append('\0');
    report.append(pending.frame);
    const int written = hid_write(writeHandle, reinterpret_cast<const unsigned char *>(report.constData()),
                                  static_cast<size_t>(report.size()));
    if (written < 0)
        callbacks.writeFailed(pending.frame);
    else if (pending.reportWritten)
        callbacks.frameWritten(pending.frame);
}

void HidDeviceIo::readLoop()
{
    std::array<unsigned char, kReportSize> buffer{};
    while (!readerStopping) {
        const int read = hid_read_timeout(readHandle, buffer.data(), buffer.size(), kReadTimeoutMs);
        if (read > 0) {
            callbacks.reportReceived(
                QByteArray(reinterpret_cast<const char *>(buffer.data()), read));
        } else if (read < 0) {
            callbacks.deviceGone();
            return;
        }
    }
}
