#include "KvWindowView.h"

#include "KvWindow.h"
#include "KvWindowShape.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

KvWindowView::KvWindowView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void KvWindowView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Cut to its shape, the window shows every pixel it draws: the smoothed
    // edge of a rounded fill would show as a dark rim.
    if (KvWindowShape::isCut(window())) {
        painter.fillRect(rect(), kBackground);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // A zoomed window fills the screen edge to edge: no rounded corners then.
    const bool zoomed = window()->isMaximized() || window()->isFullScreen();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), zoomed ? 0 : kCornerRadius, zoomed ? 0 : kCornerRadius);
    painter.fillPath(shape, kBackground);
}

void KvWindowView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        if (auto *main = qobject_cast<KvWindow *>(window()))
            main->startMoveByBackground();
    QWidget::mousePressEvent(event);
}
