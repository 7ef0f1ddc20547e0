#include "HidDeviceIo.h"

#include "Base/RealtimeScheduling.h"

#include <hidapi/hidapi.h>

#include <array>
#include <chrono>

HidDeviceIo::HidDeviceIo(hid_device *readerHandle, hid_device *writerHandle, Callbacks told)
    : readHandle(readerHandle), callbacks(told),
      writerState(std::make_shared<Writer>(writerHandle, std::move(told))),
      reader([this] { readLoop(); }), writer([state = writerState] { writeLoop(state); })
{
}

HidDeviceIo::~HidDeviceIo()
{
    readerStopping = true;
    {
        std::lock_guard guard(writerState->lock);
        writerState->stopping = true;
    }
    writerState->queued.notify_all();
    if (writerFinished()) {
        writer.join();
        hid_close(writerState->handle);
    } else {
        writer.detach();
    }
    if (reader.joinable())
        reader.join();
    hid_close(readHandle);
}

bool HidDeviceIo::writerFinished()
{
    Writer &state = *writerState;
    std::unique_lock lock(state.lock);
    for (;;) {
        const long done = state.writesDone;
        if (state.progressed.wait_for(lock, std::chrono::milliseconds(kStuckWriteMs),
                                      [&] { return state.finished || state.writesDone != done; })) {
            if (state.finished)
                return true;
            continue;
        }
        state.abandoned = true;
        return false;
    }
}

void HidDeviceIo::write(const QByteArray &frame, bool reportWritten)
{
    {
        std::lock_guard guard(writerState->lock);
        writerState->queue.push_back({frame, reportWritten});
    }
    writerState->queued.notify_one();
}

void HidDeviceIo::writeLoop(const std::shared_ptr<Writer> &writer)
{
    // An online run's frames leave through here: on a busy machine this
    // thread must not wait for a time slice either. It only sleeps and writes.
    RealtimeScheduling::raiseCallingThread();
    Writer &state = *writer;
    std::unique_lock lock(state.lock);
    for (;;) {
        state.queued.wait(lock, [&] { return state.stopping || !state.queue.empty(); });
        if (state.queue.empty())
            break; // stopping, and everything queued went out
        const Pending pending = std::move(state.queue.front());
        state.queue.pop_front();
        lock.unlock();
        const bool whole = writeWhole(state.handle, pending.frame);
        lock.lock();
        if (state.abandoned)
            break;
        ++state.writesDone;
        state.progressed.notify_all();
        // Told under the lock, so that nothing is told once closing gave up.
        if (!whole)
            state.callbacks.writeFailed(pending.frame);
        else if (pending.reportWritten)
            state.callbacks.frameWritten(pending.frame);
    }
    state.finished = true;
    state.progressed.notify_all();
    if (state.abandoned) {
        lock.unlock();
        hid_close(state.handle);
    }
}

// A write that took fewer bytes than the report did not deliver the frame.
bool HidDeviceIo::writeWhole(hid_device *handle, const QByteArray &frame)
{
    // The board uses unnumbered reports: report ID 0 goes in front and the
    // report is exactly as long as the frame.
    QByteArray report;
    report.reserve(frame.size() + 1);
    report.append('\0');
    report.append(frame);
    const int written =
        hid_write(handle, reinterpret_cast<const unsigned char *>(report.constData()),
                  static_cast<size_t>(report.size()));
    return written == report.size();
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
