/*
 * Runs one HID device's I/O on two threads, each with its own handle. readLoop polls with a
 * timeout and hands each report on until it is told to stop or a read fails. The writer thread
 * works only on the shared Writer state, so it can outlive this object. It empties the run lane
 * first, then the locked queue, and otherwise sleeps on the wake word. The destructor sets both
 * stop flags. It then either joins the writer and closes its handle, or detaches it as abandoned,
 * and the writer closes its handle itself.
 */
#include "HidDeviceIo.h"

#include "Base/RealtimeScheduling.h"

#include <hidapi/hidapi.h>

#include <array>
#include <chrono>
#include <cstring>

// Members start in declaration order, so callbacks is copied from told before told is moved into
// the Writer. The writer's lambda holds the shared_ptr, which keeps the state alive after a
// detach.
HidDeviceIo::HidDeviceIo(hid_device *readerHandle, hid_device *writerHandle, Callbacks told)
    : readHandle(readerHandle), callbacks(told),
      writerState(std::make_shared<Writer>(writerHandle, std::move(told))),
      reader([this] { readLoop(); }), writer([state = writerState] { writeLoop(state); })
{
}

HidDeviceIo::~HidDeviceIo()
{
    readerStopping = true;
    writerState->stopping = true;
    // Woken after stopping is set, so a sleeping writer sees the flag and drains what is left.
    writerState->wake.wakeAll();
    if (writerFinished()) {
        writer.join();
        // The handle is closed only after the join, so no write can still be running on it.
        hid_close(writerState->handle);
    } else {
        writer.detach();
    }
    // The reader returns within kReadTimeoutMs of readerStopping, or earlier after a failed read.
    if (reader.joinable())
        reader.join();
    hid_close(readHandle);
}

bool HidDeviceIo::writerFinished()
{
    Writer &state = *writerState;
    for (;;) {
        // progress is read before finished is checked. A write that ends between the two changes
        // the word, and the wait below then returns at once.
        const std::uint32_t seen = state.progress.current();
        {
            const std::lock_guard guard(state.lock);
            if (state.finished)
                return true;
        }
        // Each round allows a fresh window. Three writes of 600 ms each pass, because each changes
        // progress before 1000 ms have gone by.
        const auto deadline = WakeWord::Clock::now() + std::chrono::milliseconds(kStuckWriteMs);
        while (state.progress.current() == seen && WakeWord::Clock::now() < deadline)
            state.progress.waitWhile(seen, deadline);
        if (state.progress.current() != seen)
            continue;
        const std::lock_guard guard(state.lock);
        // Checked again under the lock that writeLoop uses to set finished. Either the writer
        // finished (and this side closes the handle) or it is marked abandoned (and it closes the
        // handle itself), never both.
        if (state.finished)
            return true;
        state.abandoned = true;
        return false;
    }
}

void HidDeviceIo::write(const QByteArray &frame, bool reportWritten)
{
    {
        const std::lock_guard guard(writerState->lock);
        writerState->queue.push_back({frame, reportWritten});
    }
    // Woken only after the lock is released, so the writer finds the lock free and does not report
    // Busy.
    writerState->wake.wakeAll();
}

bool HidDeviceIo::writeRunFrame(const QByteArray &frame)
{
    return writerState->runFrames.push(frame, writerState->wake);
}

void HidDeviceIo::writeLoop(const std::shared_ptr<Writer> &writer)
{
    // An online run's frames leave through here: on a busy machine this
    // thread must not wait for a time slice either. It only sleeps and writes.
    RealtimeScheduling::nameCallingThread("calyxor-hidout");
    RealtimeScheduling::raiseCallingThread();
    Writer &state = *writer;
    while (!state.abandoned) {
        // The word is read before the lane and the queue are looked at. A producer that adds work
        // after that changes it, and waitWhile then returns instead of sleeping through the work.
        const std::uint32_t seen = state.wake.current();
        // The lane is looked at first every round, so while run frames keep coming, queued frames
        // wait.
        if (const std::optional<FrameSlot> runFrame = state.runFrames.pop()) {
            writeRun(state, *runFrame);
            continue;
        }
        Pending pending;
        const Taken taken = takeQueued(state, pending);
        if (taken == Taken::Frame) {
            writeQueued(state, pending);
            continue;
        }
        // Busy never ends the loop: the lock holder changes the wake word afterwards, so waitWhile
        // returns.
        if (taken == Taken::Nothing && state.stopping)
            break; // everything queued went out
        state.wake.waitWhile(seen);
    }
    bool abandoned = false;
    {
        const std::lock_guard guard(state.lock);
        state.finished = true;
        // Read under the lock that writerFinished uses to set it, so only one side closes the
        // handle.
        abandoned = state.abandoned;
    }
    state.progress.wakeAll();
    if (abandoned)
        hid_close(state.handle);
}

HidDeviceIo::Taken HidDeviceIo::takeQueued(Writer &state, Pending &taken)
{
    // try_to_lock keeps this real-time thread from blocking on a lock that another thread holds.
    const std::unique_lock lock(state.lock, std::try_to_lock);
    if (!lock.owns_lock())
        return Taken::Busy;
    if (state.queue.empty())
        return Taken::Nothing;
    taken = std::move(state.queue.front());
    state.queue.pop_front();
    return Taken::Frame;
}

void HidDeviceIo::writeRun(Writer &state, const FrameSlot &frame)
{
    const bool whole = writeWhole(state.handle, frame.data(), frame.size);
    // progress matters only while closing waits, so it is changed only then.
    if (state.stopping)
        state.progress.wakeAll();
    // Only a failure is told: the device is going, and timing with it.
    if (!whole)
        tell(state, state.callbacks.writeFailed, frame.toByteArray());
}

void HidDeviceIo::writeQueued(Writer &state, const Pending &pending)
{
    const bool whole =
        writeWhole(state.handle, pending.frame.constData(), int(pending.frame.size()));
    if (state.stopping)
        state.progress.wakeAll();
    if (!whole)
        tell(state, state.callbacks.writeFailed, pending.frame);
    else if (pending.reportWritten)
        tell(state, state.callbacks.frameWritten, pending.frame);
}

void HidDeviceIo::tell(Writer &state, const std::function<void(const QByteArray &)> &callback,
                       const QByteArray &frame)
{
    // Under the lock, so that nothing is told once closing gave up.
    const std::lock_guard guard(state.lock);
    if (!state.abandoned)
        callback(frame);
}

// A write that took fewer bytes than the report did not deliver the frame.
bool HidDeviceIo::writeWhole(hid_device *handle, const char *frame, int size)
{
    // The board uses unnumbered reports: report ID 0 goes in front and the
    // report is exactly as long as the frame. On the stack: a run's frames
    // are written without allocating.
    std::array<unsigned char, FrameSlot::kMaxBytes + 1> report{};
    // An oversized frame counts as a failed write and is never sent. A 10-byte frame becomes an
    // 11-byte report with 0 in front, and it counts as whole only when hid_write returns 11.
    if (size > FrameSlot::kMaxBytes)
        return false;
    std::memcpy(report.data() + 1, frame, static_cast<size_t>(size));
    const int length = size + 1;
    const int written = hid_write(handle, report.data(), static_cast<size_t>(length));
    return written == length;
}

void HidDeviceIo::readLoop()
{
    std::array<unsigned char, kReportSize> buffer{};
    while (!readerStopping) {
        // A return of 0 is a timeout, and the loop checks readerStopping again.
        const int read = hid_read_timeout(readHandle, buffer.data(), buffer.size(), kReadTimeoutMs);
        if (read > 0) {
            callbacks.reportReceived(
                QByteArray(reinterpret_cast<const char *>(buffer.data()), read));
        } else if (read < 0) {
            // The reader thread ends here by itself; the destructor still joins it.
            callbacks.deviceGone();
            return;
        }
    }
}
