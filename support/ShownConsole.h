#pragma once

#include "Api/usbHid.h"

#include <QTest>

#include <memory>

// A console screen as the window shows it (1260 × 762), exposed and the
// link's delegate: the start of every screen test.
template <class Screen> void showConsole(std::unique_ptr<Screen> &screen)
{
    screen = std::make_unique<Screen>();
    screen->resize(1260, 762);
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    QTRY_COMPARE(usbHid::sharedManager()->delegate(), &screen->logic());
}
