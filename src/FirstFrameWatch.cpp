#include "FirstFrameWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

FirstFrameWatch::FirstFrameWatch(QWidget *window, std::function<void()> shown, QObject *parent)
    : QObject(parent), window(window), shown(std::move(shown))
{
    // The native window may not exist before show(), and the platform may
    // expose it before show() returns: the application's events are watched.
    QCoreApplication::instance()->installEventFilter(this);
}

FirstFrameWatch::~FirstFrameWatch()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool FirstFrameWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (exposed || event->type() != QEvent::Expose || !window ||
        watched != window->windowHandle() || !window->windowHandle()->isExposed())
        return false;
    // The widgets paint and flush while the expose is handled, after this
    // filter: the callback waits for that on the event loop.
    exposed = true;
    QCoreApplication::instance()->removeEventFilter(this);
    QTimer::singleShot(0, this, [this] { shown(); });
    return false;
}
