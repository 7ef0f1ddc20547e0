/*
 * Picks the link for each frame to the board: the serial port when a serial controller exists and
 * its port is open, otherwise USB. An open serial port is preferred even while USB is attached.
 */
#include "KvBoardRoute.h"

#include "Api/BoardFrames.h"
#include "Api/KvSerial.h"
#include "Api/usbHid.h"
#include "Classes/Logic/board/SerialLinkController.h"

bool KvBoardRoute::viaSerial() const
{
    return serial && serial->isSerialPortOpen();
}

bool KvBoardRoute::boardReachable() const
{
    return viaSerial() || usbAttached();
}

bool KvBoardRoute::usbAttached() const
{
    return usb.connection();
}

void KvBoardRoute::moveServo(int servoId, int position) const
{
    if (viaSerial())
        serial->serialApi()->sendFrame(BoardFrames::serialMoveOne(servoId, position));
    else
        usb.sendFrame(BoardFrames::moveOne(servoId, position, 0));
}

void KvBoardRoute::sendRunStep(const KvOnlineRun::Step &step) const
{
    // A run step carries both frames ready-built, so only the link is chosen here, on the run
    // thread.
    if (viaSerial())
        serial->serialApi()->sendRunFrame(step.serialFrame);
    else
        usb.sendRunFrame(step.moveFrame);
}
