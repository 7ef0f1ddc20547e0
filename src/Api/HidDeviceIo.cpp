#include "HidDeviceIo.h"

#include <hidapi/hidapi.h>

#include <array>

HidDeviceIo::HidDeviceIo(hid_device *handle, Callbacks callbacks)
    : handle(handle), callbacks(std::move(callbacks)), thread([this] { run(); })
{
}

HidDeviceIo::~HidDeviceIo()
{
    stopping = true;
    if (thread.joinable())
        thread.join();
    hid_close(handle);
}

void HidDeviceIo::write(const QByteArray &frame, bool reportWritten)
{
    std::lock_guard guard(queueLock);
    queue.push_back({frame, reportWritten});
}

void HidDeviceIo::writeQueued()
{
    std::deque<Pending> pending;
    {
        std::lock_guard guard(queueLock);
        pending.swap(queue);
    }
    QByteArray report;
    for (const auto &[frame, reportWritten] : pending) {
        // The board uses unnumbered reports: report ID 0 goes in front and
        // the report is exactly as long as the frame.
        report.resize(0);
        report.append('\0');
        report.append(frame);
        const int written = hid_write(handle, reinterpret_cast<const unsigned char *>(report.constData()),
                                      static_cast<size_t>(report.size()));
        if (written < 0)
            callbacks.writeFailed(frame);
        else if (reportWritten)
            callbacks.frameWritten(frame);
    }
}

void HidDeviceIo::run()
{
    std::array<unsigned char, kReportSize> buffer{};
    while (!stopping) {
        writeQueued();
        const int read = hid_read_timeout(handle, buffer.data(), buffer.size(), kReadTimeoutMs);
        if (read > 0) {
            callbacks.reportReceived(
                QByteArray(reinterpret_cast<const char *>(buffer.data()), read));
        } else if (read < 0) {
            callbacks.deviceGone();
            return;
        }
    }
    // Frames queued just before the stop still go out (a command-line tool
    // sends one frame and quits).
    writeQueued();
}
