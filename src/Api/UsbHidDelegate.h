#pragma once

#include "BoardReplies.h"
#include "HidDevice.h"

#include <QtGlobal>

// Receiver of the link's events: the screen being shown. Called on the main
// thread; every operation is optional.
class UsbHidDelegate
{
public:
    virtual ~UsbHidDelegate() = default;
    virtual void usbhidDidMatch(const HidDevice &device) { Q_UNUSED(device); }
    virtual void usbhidDidRemove(const HidDevice &device) { Q_UNUSED(device); }
    // One reply of the board that passed its checks (a whole frame, a
    // payload its reader takes). data stays valid for the call only.
    // Readings of many servos (commands 21 and 23) come joined instead,
    // through usbhidDidReadServos.
    virtual void usbhidDidRecvData(const quint8 *data, int length)
    {
        Q_UNUSED(data);
        Q_UNUSED(length);
    }
    // The answer to one request for servo positions or deviations, joined
    // from every report it spanned. Only requests that got an answer end
    // here; a board that stays silent is reported by the link's reply wait.
    virtual void usbhidDidReadServos(const BoardReplies::JoinedReading &reading)
    {
        Q_UNUSED(reading);
    }
};
