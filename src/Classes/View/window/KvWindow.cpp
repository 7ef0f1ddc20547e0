#include "KvWindow.h"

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

void KvWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Q_EMIT windowDidResize();
}

void KvWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Q_EMIT windowDidResize();
}
