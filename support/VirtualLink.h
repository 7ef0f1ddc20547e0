#pragma once

#include "Api/usbHid.h"
#include "VirtualHidBackend.h"

#include <QByteArray>
#include <QList>
#include <QTest>

#include <memory>

// The USB link of a test program, over the virtual board: installed once,
// before the link's first use, and shared by the program's tests.
struct VirtualLink
{
    static VirtualLink install()
    {
        auto virtualBackend = std::make_unique<VirtualHidBackend>();
        VirtualHidBackend *backend = virtualBackend.get();
        usbHid::useBackend(std::move(virtualBackend));
        return {backend, usbHid::sharedManager()};
    }

    VirtualBoard &board() const { return backend->board(); }

    // Plugs or unplugs the board and waits until the link has seen it.
    void setLink(bool up) const
    {
        if (up)
            backend->plug();
        else
            backend->unplug();
        QTRY_COMPARE(hid->connection(), up);
    }

    // The frames the board took since the last call.
    QList<QByteArray> takeFrames() const
    {
        QList<QByteArray> taken;
        for (const VirtualBoard::ReceivedFrame &frame : board().frames())
            taken.append(frame.bytes);
        board().clearFrames();
        return taken;
    }

    VirtualHidBackend *backend = nullptr;
    usbHid *hid = nullptr;
};
