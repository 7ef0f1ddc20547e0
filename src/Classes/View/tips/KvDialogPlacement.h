#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where the program's dialogs open. They have no parent widget (see
// ModeWindowPresenter), and a desktop without a window manager places no
// window at all, so each one is put over the window it belongs to before
// it shows.
namespace KvDialogPlacement {

// The top left corner that centres a dialog over window, kept inside
// available; a dialog larger than available starts at its top left corner,
// so that its text and the start of its buttons stay on the screen.
QPoint centredOver(const QRect &window, const QSize &dialog, const QRect &available);

// The window a dialog belongs over: the active window, else the program's
// main window; none when neither is on the screen.
QWidget *anchorFor(const QWidget *dialog);

// Moves dialog, at its final size and not yet shown, over its anchor (the
// middle of the primary screen without one) and keeps it above the anchor
// for a window manager.
void placeOverAnchor(QWidget *dialog);

} // namespace KvDialogPlacement
