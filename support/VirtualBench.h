#pragma once

#include "Api/usbHid.h"
#include "Base/KvToolsDialogs.h"
#include "SilentPresenter.h"
#include "VirtualHidBackend.h"
#include "WaitUntil.h"

#include <QCoreApplication>

#include <functional>
#include <memory>

// The link over a virtual board, attached, and dialogs answered silently,
// for a benchmark's lifetime (made after the application object).
class VirtualBench
{
public:
    VirtualBench()
    {
        auto backend = std::make_unique<VirtualHidBackend>();
        virtualBoard = &backend->board();
        usbHid::useBackend(std::move(backend));
        usbHid::sharedManager();
        waitUntil([] { return usbHid::sharedManager()->connection(); });
        KvTools::setMessagePresenter(&silent);
    }
    ~VirtualBench() { KvTools::setMessagePresenter(nullptr); }
    VirtualBench(const VirtualBench &) = delete;
    VirtualBench &operator=(const VirtualBench &) = delete;

    VirtualBoard &board() const { return *virtualBoard; }
    SilentPresenter &presenter() { return silent; }

private:
    VirtualBoard *virtualBoard = nullptr;
    SilentPresenter silent;
};
