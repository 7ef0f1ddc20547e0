#include "KvDialogPlacement.h"

#include "Classes/View/window/KvWindow.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace KvDialogPlacement {

namespace {

bool canAnchor(const QWidget *window, const QWidget *dialog)
{
    return window && window != dialog && window->isVisible() && !window->isMinimized() &&
           window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip;
}

// From the left (top) edge of the dialog: as centred as the screen allows.
int keptInside(int wanted, int length, int availableStart, int availableLength)
{
    const int last = availableStart + availableLength - length;
    return std::clamp(wanted, availableStart, std::max(availableStart, last));
}

QRect availableAround(const QRect &window, const QWidget *anchor)
{
    QScreen *screen = QGuiApplication::screenAt(window.center());
    if (!screen && anchor)
        screen = anchor->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

QPoint centredOver(const QRect &window, const QSize &dialog, const QRect &available)
{
    QRect placed(QPoint(0, 0), dialog);
    placed.moveCenter(window.center());
    return {keptInside(placed.left(), dialog.width(), available.left(), available.width()),
            keptInside(placed.top(), dialog.height(), available.top(), available.height())};
}

QWidget *anchorFor(const QWidget *dialog)
{
    if (QWidget *active = QApplication::activeWindow(); canAnchor(active, dialog))
        return active;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto main = std::find_if(windows.cbegin(), windows.cend(), [dialog](QWidget *window) {
        return qobject_cast<KvWindow *>(window) && canAnchor(window, dialog);
    });
    return main == windows.cend() ? nullptr : *main;
}

void placeOverAnchor(QWidget *dialog)
{
    QWidget *anchor = anchorFor(dialog);
    const QRect over = anchor ? anchor->frameGeometry() : QRect();
    const QRect available = availableAround(over, anchor);
    if (available.isEmpty())
        return;
    dialog->move(centredOver(anchor ? over : available, dialog->size(), available));

    if (!anchor || !anchor->windowHandle())
        return;
    // A window manager keeps it above its window; a native panel of the
    // desktop finds its place from this too.
    dialog->winId(); // the platform window, made now if it was not yet
    dialog->windowHandle()->setTransientParent(anchor->windowHandle());
}

} // namespace KvDialogPlacement
