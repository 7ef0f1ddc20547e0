#pragma once

#include <QRegion>
#include <QSize>

class QWidget;

// The rounded shape of a frameless window drawn on a transparent
// background. A compositing window manager blends the transparent corners
// with what lies below; without one the X server shows them black, so
// there the window is cut to its shape instead.
namespace KvWindowShape {

// The pixels of a size-sized rounded rectangle of radius whose centres lie
// inside it; the whole rectangle for a radius of 0.
QRegion roundedRegion(const QSize &size, int radius);

// Whether the screen blends translucent windows with what lies below: a
// compositing manager runs on X11. Other platforms (Wayland) always blend.
bool screenBlendsTranslucency();

// Cuts window to its rounded shape where the screen would not blend its
// corners; clears the cut for a radius of 0 (a window that fills the screen)
// and where the screen blends them, so the drawn edge keeps its smoothing.
void follow(QWidget *window, int radius);

// Whether window is cut to a shape: what it draws then fills the cut
// entirely, as any pixel left transparent would show black.
bool isCut(const QWidget *window);

} // namespace KvWindowShape
