#pragma once

#include <QByteArray>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class VirtualBoard;

// A stand-in for libhidapi, linked into a test program in place of the
// real library: its hid_* functions see the boards a test attaches, write
// into a record the test reads, and read what the attached board answers
// (a VirtualBoard, unless the test answers itself). Thread-safe, as hidapi
// is across handles.
namespace FakeHidapi {

struct Board
{
    std::string path = "/dev/hidraw7";
    unsigned short vendorId = 0x0483;
    unsigned short productId = 0x5750;
    std::wstring product = L"QUARN";
    std::wstring manufacturer = L"Calyxor";
    std::wstring serialNumber = L"TEST-0001";
    bool refusesOpen = false; // hid_open_path fails with "Permission denied"
};

struct Written
{
    std::chrono::steady_clock::time_point at;
    std::string path;
    QByteArray report; // as handed to hid_write, report ID first
};

using Answer = std::function<std::vector<QByteArray>(const std::string &path, const QByteArray &frame)>;

// Back to no boards, no record, the virtual boards answering.
void reset();
void attach(const Board &board);
// The board goes: its reads and writes fail from now on, as hidraw's do.
void detach(const std::string &path);
// Who answers frames; an empty answer restores the virtual boards.
void setAnswer(Answer answer);
// Sets up the virtual board behind path (its servos, faults).
void withVirtualBoard(const std::string &path, const std::function<void(VirtualBoard &)> &change);
// An input report from the board, to every open handle of path.
void sendReport(const std::string &path, const QByteArray &report);

// How hid_write misbehaves from now on.
enum class WriteFault
{
    None,
    Short,   // takes all but the last byte and says so
    Nothing, // takes nothing and returns 0
    Blocks,  // does not return until releaseBlockedWrites()
};
void setWriteFault(WriteFault fault);
// Lets the blocked writes return (having taken nothing) and ends the fault.
void releaseBlockedWrites();
// Writes blocked in hid_write now.
int blockedWrites();

std::vector<Written> writes();
void clearWrites();
// Calls of hid_read_timeout so far: the readers' wake-ups.
long readCalls();
// Calls of hid_enumerate so far: the backend's looks for boards.
long enumerations();
int openHandles();

} // namespace FakeHidapi
