/*
 * Runs one thread that moves frames from two lanes onto a non-blocking descriptor, always taking
 * run frames before main-thread frames. Producers push and then wake the thread. Because the loop
 * reads the wake word before it pops, a push that lands after an empty check still changes the
 * word, and waitWhile returns.
 */
#include "SerialFrameWriter.h"

#include "Base/Doorbell.h"
#include "Base/RealtimeScheduling.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr int kRoomPollMs = 50; // how often a wait for room looks at closing

} // namespace

SerialFrameWriter::SerialFrameWriter(int descriptor, Doorbell *failed)
    : descriptor(descriptor), failed(failed), writer([this] { writeLoop(); })
{
}

SerialFrameWriter::~SerialFrameWriter()
{
    stopping = true;
    wake.wakeAll();
    writer.join();
    ::close(descriptor);
}

bool SerialFrameWriter::writeFrame(const QByteArray &frame)
{
    // Copied into a fixed slot here, so the writer thread never touches the caller's QByteArray; a
    // frame too long for a slot is not queued.
    FrameSlot slot;
    const bool queued = slot.assign(frame) && frames.push(slot);
    wake.wakeAll();
    return queued;
}

bool SerialFrameWriter::writeRunFrame(const QByteArray &frame)
{
    return runFrames.push(frame, wake);
}

void SerialFrameWriter::writeLoop()
{
    RealtimeScheduling::nameCallingThread("calyxor-serout");
    RealtimeScheduling::raiseCallingThread();
    for (;;) {
        const std::uint32_t seen = wake.current();
        std::optional<FrameSlot> next = runFrames.pop();
        if (!next)
            next = frames.pop();
        if (next) {
            // Only the first failure is recorded and rung. Each later frame goes into taken
            // without a write, so framesTaken keeps advancing on a dead line.
            if (!writeWhole(*next) && failedWith == 0) {
                failedWith = errno != 0 ? errno : EIO;
                failed->ring();
            }
            ++taken;
            continue;
        }
        // Checked only once both lanes are empty, so closing still writes whatever is queued.
        if (stopping)
            return;
        wake.waitWhile(seen);
    }
}

bool SerialFrameWriter::writeWhole(const FrameSlot &frame)
{
    if (failedWith != 0)
        return false; // a line that failed once is going away: nothing more on it
    int done = 0;
    while (done < frame.size) {
        const ssize_t written =
            ::write(descriptor, frame.data() + done, static_cast<size_t>(frame.size - done));
        if (written > 0) {
            done += int(written);
            continue;
        }
        // EINTR retries at once. EAGAIN, or a write that took no bytes, waits for POLLOUT before
        // the loop tries again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno != EAGAIN)
            return false;
        if (!waitForRoom())
            return false;
    }
    return true;
}

bool SerialFrameWriter::waitForRoom()
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStuckWriteMs);
    pollfd line{descriptor, POLLOUT, 0};
    for (;;) {
        const int ready = ::poll(&line, 1, kRoomPollMs);
        if (ready > 0 && (line.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
            errno = EIO;
            return false;
        }
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
        // While not closing, this wait has no end and looks again every 50 ms. Once closing, a
        // line that has taken nothing for kStuckWriteMs, counted from the start of this wait,
        // fails with ETIMEDOUT.
        if (stopping && std::chrono::steady_clock::now() >= giveUp) {
            errno = ETIMEDOUT;
            return false;
        }
    }
}
