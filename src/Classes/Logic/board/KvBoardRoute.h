#pragma once

#include "Classes/Logic/run/KvOnlineRun.h"

class SerialLinkController;
class usbHid;

// The one place that decides which link a console's frame takes. Moves (a
// servo row's position, an online run's steps) take the serial link while
// its port is open and USB otherwise; everything else the board answers or
// keeps (reads, deviations, downloads, erasing) goes over USB only, since
// the serial link only sends moves. The robot console has no serial link.
class KvBoardRoute
{
public:
    explicit KvBoardRoute(usbHid &usb) : usb(usb) {}

    // The normal console's serial link; none by default.
    void setSerialLink(SerialLinkController *link) { serial = link; }
    SerialLinkController *serialLink() const { return serial; }

    // The serial port is open, so moves go over it. Any thread.
    bool viaSerial() const;
    // A board can be reached over either link.
    bool boardReachable() const;
    // A board is attached over USB, which every command but a move needs.
    bool usbAttached() const;

    // A servo row's position, at once (main thread).
    void moveServo(int servoId, int position) const;
    // One step of an online run, from the run thread: neither link waits
    // for the main thread.
    void sendRunStep(const KvOnlineRun::Step &step) const;

private:
    usbHid &usb;
    SerialLinkController *serial = nullptr;
};
