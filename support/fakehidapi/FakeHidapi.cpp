/*
 * Replaces the hidapi C functions with an in-process model of attached boards, keeping every piece
 * of shared state in one mutex-guarded singleton. Tests attach, detach and script boards through
 * the FakeHidapi functions. The program's hid_* calls then enumerate, open, write and read against
 * that same state. hid_write records each report and hands the frame to the test's Answer, or else
 * to the board's VirtualBoard. The replies are queued on every open handle of that path, and
 * hid_read_timeout sleeps on a condition variable until a report arrives or the board goes away.
 */
#include "FakeHidapi.h"

#include "VirtualBoard.h"

#include <hidapi/hidapi.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

struct hid_device_
{
    std::string path;
    // Each handle has its own queue, so two handles on one path each receive every report.
    std::deque<QByteArray> reports; // what this handle has to read, as the kernel keeps it
};

namespace FakeHidapi {
namespace {

// deliverLocked drops the oldest report once a queue holds this many. A 65th unread report
// therefore pushes out the first.
constexpr size_t kKernelQueue = 64; // hidraw keeps this many reports per reader

struct Attached
{
    Board board;
    // Detach only clears this flag and keeps the entry. Reads and writes can then tell a board
    // that went away from one never attached.
    bool present = true;
    std::unique_ptr<VirtualBoard> virtualBoard = std::make_unique<VirtualBoard>();
};

// The lock guards every field. arrived is signalled when reports are queued or a board detaches,
// and released when blocked writes may return.
struct State
{
    std::mutex lock;
    std::condition_variable arrived;
    std::map<std::string, Attached> boards;
    std::vector<hid_device_ *> handles;
    std::vector<Written> written;
    Answer answer;
    long readCalls = 0;
    long enumerations = 0;
    std::wstring lastError;
    WriteFault writeFault = WriteFault::None;
    int blockedWrites = 0;
    std::condition_variable released;
};

State &state()
{
    // A function-local static is built on first use, so the first hid_* call may come from any
    // thread.
    static State instance;
    return instance;
}

// The caller must already hold s.lock. With no handle open on path the report is dropped, and a
// handle opened later never sees it.
void deliverLocked(State &s, const std::string &path, const QByteArray &report)
{
    for (hid_device_ *handle : s.handles) {
        if (handle->path != path)
            continue;
        if (handle->reports.size() == kKernelQueue)
            handle->reports.pop_front();
        handle->reports.push_back(report);
    }
    s.arrived.notify_all();
}

wchar_t *copyOf(const std::wstring &text)
{
    // calloc zero-fills, so the extra element ends the string. The copy must come from calloc
    // because hid_free_enumeration releases it with free.
    auto *copy = static_cast<wchar_t *>(std::calloc(text.size() + 1, sizeof(wchar_t)));
    std::copy(text.begin(), text.end(), copy);
    return copy;
}

} // namespace

void reset()
{
    // Open handles and lastError survive a reset. Blocked writes wake because the fault becomes
    // None, and each one decrements blockedWrites itself.
    State &s = state();
    std::lock_guard guard(s.lock);
    s.boards.clear();
    s.written.clear();
    s.answer = nullptr;
    s.readCalls = 0;
    s.enumerations = 0;
    s.writeFault = WriteFault::None;
    s.released.notify_all();
}

void attach(const Board &board)
{
    State &s = state();
    std::lock_guard guard(s.lock);
    // Attaching an existing path overwrites its board and marks it present again. Handles still
    // open on that path keep working, because writes and reads look the board up by path.
    Attached &attached = s.boards[board.path];
    attached.board = board;
    attached.present = true;
    // A fresh VirtualBoard discards whatever withVirtualBoard set up before the reattach.
    attached.virtualBoard = std::make_unique<VirtualBoard>();
}

void detach(const std::string &path)
{
    State &s = state();
    std::lock_guard guard(s.lock);
    if (const auto found = s.boards.find(path); found != s.boards.end())
        found->second.present = false;
    // Waking the readers lets them see the board is missing and return -1 instead of waiting out
    // their timeout.
    s.arrived.notify_all();
}

void setAnswer(Answer answer)
{
    State &s = state();
    std::lock_guard guard(s.lock);
    s.answer = std::move(answer);
}

void withVirtualBoard(const std::string &path, const std::function<void(VirtualBoard &)> &change)
{
    State &s = state();
    // change runs with the mutex held, so it must not call any FakeHidapi function: std::mutex
    // cannot be locked twice by one thread.
    std::lock_guard guard(s.lock);
    if (const auto found = s.boards.find(path); found != s.boards.end())
        change(*found->second.virtualBoard);
}

void sendReport(const std::string &path, const QByteArray &report)
{
    State &s = state();
    std::lock_guard guard(s.lock);
    deliverLocked(s, path, report);
}

void setWriteFault(WriteFault fault)
{
    State &s = state();
    std::lock_guard guard(s.lock);
    s.writeFault = fault;
}

void releaseBlockedWrites()
{
    State &s = state();
    std::lock_guard guard(s.lock);
    s.writeFault = WriteFault::None;
    s.released.notify_all();
}

int blockedWrites()
{
    State &s = state();
    std::lock_guard guard(s.lock);
    return s.blockedWrites;
}

std::vector<Written> writes()
{
    State &s = state();
    std::lock_guard guard(s.lock);
    // A copy is returned, so the caller can read it without the lock while writes continue.
    return s.written;
}

void clearWrites()
{
    State &s = state();
    std::lock_guard guard(s.lock);
    s.written.clear();
}

long readCalls()
{
    State &s = state();
    std::lock_guard guard(s.lock);
    return s.readCalls;
}

long enumerations()
{
    State &s = state();
    std::lock_guard guard(s.lock);
    return s.enumerations;
}

int openHandles()
{
    State &s = state();
    std::lock_guard guard(s.lock);
    return int(s.handles.size());
}

} // namespace FakeHidapi

using FakeHidapi::state;

extern "C" {

int HID_API_EXPORT hid_init(void) { return 0; }

int HID_API_EXPORT hid_exit(void) { return 0; }

struct hid_device_info HID_API_EXPORT *hid_enumerate(unsigned short vendor_id,
                                                     unsigned short product_id)
{
    auto &s = state();
    std::lock_guard guard(s.lock);
    // Counted even when nothing matches.
    ++s.enumerations;
    hid_device_info *first = nullptr;
    // next always points at the pointer the following match should fill. The list therefore keeps
    // the map's path order, and first stays nullptr when nothing matches.
    hid_device_info **next = &first;
    for (const auto &[path, attached] : s.boards) {
        const FakeHidapi::Board &board = attached.board;
        // A vendor_id or product_id of 0 matches any board.
        if (!attached.present || (vendor_id && vendor_id != board.vendorId)
            || (product_id && product_id != board.productId))
            continue;
        auto *info = static_cast<hid_device_info *>(std::calloc(1, sizeof(hid_device_info)));
        // strdup memory is released with free in hid_free_enumeration.
        info->path = strdup(path.c_str());
        info->vendor_id = board.vendorId;
        info->product_id = board.productId;
        info->product_string = FakeHidapi::copyOf(board.product);
        info->manufacturer_string = FakeHidapi::copyOf(board.manufacturer);
        info->serial_number = FakeHidapi::copyOf(board.serialNumber);
        *next = info;
        next = &info->next;
    }
    return first;
}

void HID_API_EXPORT hid_free_enumeration(struct hid_device_info *devices)
{
    while (devices) {
        hid_device_info *next = devices->next;
        std::free(devices->path);
        std::free(devices->product_string);
        std::free(devices->manufacturer_string);
        std::free(devices->serial_number);
        std::free(devices);
        devices = next;
    }
}

hid_device *HID_API_EXPORT hid_open_path(const char *path)
{
    auto &s = state();
    std::lock_guard guard(s.lock);
    const auto found = s.boards.find(path);
    // lastError is shared by all handles and only written on failure, so after a success it still
    // holds the previous failure's text.
    if (found == s.boards.end() || !found->second.present) {
        s.lastError = L"No such file or directory";
        return nullptr;
    }
    if (found->second.board.refusesOpen) {
        s.lastError = L"Permission denied";
        return nullptr;
    }
    // The queue starts empty: reports delivered before the open are not seen.
    auto *handle = new hid_device_{path, {}};
    s.handles.push_back(handle);
    return handle;
}

void HID_API_EXPORT hid_close(hid_device *device)
{
    auto &s = state();
    std::lock_guard guard(s.lock);
    // The handle leaves the delivery list before it is deleted, and this happens under the lock,
    // so deliverLocked never touches a freed handle.
    s.handles.erase(std::remove(s.handles.begin(), s.handles.end(), device), s.handles.end());
    delete device;
}

int HID_API_EXPORT hid_write(hid_device *device, const unsigned char *data, size_t length)
{
    auto &s = state();
    std::unique_lock guard(s.lock);
    // The fault is checked before the board is looked up, and a faulted write is never added to
    // written. A Short write of a 9-byte report returns 8.
    switch (s.writeFault) {
    case FakeHidapi::WriteFault::None:
        break;
    case FakeHidapi::WriteFault::Short:
        return int(length) - 1;
    case FakeHidapi::WriteFault::Nothing:
        return 0;
    case FakeHidapi::WriteFault::Blocks:
        ++s.blockedWrites;
        // wait releases the mutex while sleeping, so the test thread can call releaseBlockedWrites
        // or reset. The write then returns 0 with nothing taken.
        s.released.wait(guard, [&s] { return s.writeFault != FakeHidapi::WriteFault::Blocks; });
        --s.blockedWrites;
        return 0;
    }
    const auto found = s.boards.find(device->path);
    // A write to a detached or unknown board returns -1 and is not recorded.
    if (found == s.boards.end() || !found->second.present)
        return -1;
    const QByteArray report(reinterpret_cast<const char *>(data), qsizetype(length));
    s.written.push_back({std::chrono::steady_clock::now(), device->path, report});
    // written keeps the full report, but the board only sees the bytes after the report ID. A
    // 9-byte report becomes an 8-byte frame.
    const QByteArray frame = report.mid(1);
    std::vector<QByteArray> replies;
    // A set Answer is used instead of the VirtualBoard, and that board's state is left untouched.
    if (s.answer) {
        replies = s.answer(device->path, frame);
    } else {
        for (const VirtualBoard::Reply &reply : found->second.virtualBoard->receive(frame))
            replies.push_back(reply.report);
    }
    for (const QByteArray &reply : replies)
        FakeHidapi::deliverLocked(s, device->path, reply);
    // Success always reports the whole length as written.
    return int(length);
}

int HID_API_EXPORT hid_read_timeout(hid_device *device, unsigned char *data, size_t length,
                                    int milliseconds)
{
    auto &s = state();
    std::unique_lock lock(s.lock);
    ++s.readCalls;
    // The predicate protects against spurious wake-ups. A report already queued counts as readable
    // even after the board was detached.
    const auto readable = [&] {
        const auto found = s.boards.find(device->path);
        return !device->reports.empty() || found == s.boards.end() || !found->second.present;
    };
    // A negative timeout waits without limit, which is how hid_read waits. A timeout of 0 checks
    // once and returns.
    if (milliseconds < 0)
        s.arrived.wait(lock, readable);
    else
        s.arrived.wait_for(lock, std::chrono::milliseconds(milliseconds), readable);
    if (device->reports.empty()) {
        const auto found = s.boards.find(device->path);
        // An empty queue yields -1 if the board is gone, and 0 on a plain timeout.
        return found == s.boards.end() || !found->second.present ? -1 : 0;
    }
    const QByteArray report = device->reports.front();
    device->reports.pop_front();
    // A report longer than the caller's buffer is truncated. Its extra bytes are lost, since the
    // whole report has already left the queue.
    const size_t copied = std::min(length, size_t(report.size()));
    std::memcpy(data, report.constData(), copied);
    return int(copied);
}

int HID_API_EXPORT hid_read(hid_device *device, unsigned char *data, size_t length)
{
    return hid_read_timeout(device, data, length, -1);
}

const wchar_t *HID_API_EXPORT hid_error(hid_device *)
{
    auto &s = state();
    std::lock_guard guard(s.lock);
    // The pointer refers to shared state that the next failed open overwrites. The device argument
    // is ignored.
    return s.lastError.c_str();
}

} // extern "C"
