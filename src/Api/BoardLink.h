#pragma once

#include <QByteArray>

// A way frames reach the board: the USB link (a board, or the virtual one
// behind its backend) or a serial port (a board's wireless adapter, or the
// virtual one behind a pseudo-terminal). Each link speaks its own frame
// format; which link a console's frame takes is decided in one place, the
// console's route.
class BoardLink
{
public:
    // A frame of the link's own format, from the main thread. False when
    // the link did not take it (no board, no open port, a download going on).
    virtual bool sendFrame(const QByteArray &frame) = 0;
    // One frame of an online run, from the run thread: never waits for the
    // main thread, allocates nothing.
    virtual bool sendRunFrame(const QByteArray &frame) = 0;

protected:
    ~BoardLink() = default;
};
