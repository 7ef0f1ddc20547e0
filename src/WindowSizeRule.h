#pragma once

#include <QSize>

// How large the main window may be on a screen. Up to 1280 wide the window
// is fixed at 1260 x 800; on a larger screen it is resizable from what its
// screens need, and opens as large as their roomy arrangements want where
// the screen has the room. Either way it never asks for more than the
// screen's available area (the screen less the desktop's panels): a
// laptop's 1366 x 768 with a panel leaves about 1366 x 720, and a window
// taller than that hides its bottom controls where no zoom brings them back.
struct WindowSizeRule
{
    static constexpr int kSmallScreenWidth = 1280; // up to this width the window size is fixed
    static constexpr QSize kFixedSize{1260, 800};

    QSize minimum;
    QSize maximum;
    QSize initial;

    bool isFixed() const { return minimum == maximum; }

    // screen: the whole screen; available: what the panels leave of it
    // (empty when unknown); least: what the window's screens need; roomy:
    // what they need for their roomy arrangements.
    static WindowSizeRule forScreen(const QSize &screen, const QSize &available, const QSize &least,
                                    const QSize &roomy);
};
