#pragma once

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
    // data stays valid for the duration of the call only.
    virtual void usbhidDidRecvData(const quint8 *data, int length)
    {
        Q_UNUSED(data);
        Q_UNUSED(length);
    }
};
