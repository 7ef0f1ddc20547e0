#include "KvWindow.h"

#include "KvWindowShape.h"
#include "KvWindowView.h"

#include <QEvent>
#include <QWindow>

KvWindow::KvWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void KvWindow::zoom()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void KvWindow::startMoveByBackground()
{
    if (!movableByBackground || !windowHandle())
        return;
    Q_EMIT windowWillMove();
    windowHandle()->startSystemMove();
}

void KvWindow::followShape()
{
    // A zoomed window fills the screen edge to edge: it has no rounded corners.
    const bool fills = isMaximized() || isFullScreen();
    KvWindowShape::follow(this, fills ? 0 : KvWindowView::kCornerRadius);
}

void KvWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    followShape();
    Q_EMIT windowDidResize();
}

void KvWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        followShape();
        Q_EMIT windowDidResize();
    }
}

void KvWindow::showEvent(QShowEvent *event)
{
    // A compositing manager may have come or gone while the window was away.
    followShape();
    QWidget::showEvent(event);
}
