#include "KvDashLineView.h"

#include <QPainter>

QLineF KvDashLineView::dashLine(const QSizeF &size)
{
    // Half a line width inside the edge, so the whole line shows.
    const qreal inset = kLineWidth / 2;
    const qreal bottom = size.height() - inset;
    if (size.height() > size.width())
        return {inset, size.height(), inset, 0};
    return {0, bottom, size.width(), bottom};
}

KvDashLineView::KvDashLineView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KvDashLineView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QPen pen(Qt::black, kLineWidth, Qt::CustomDashLine, Qt::FlatCap);
    // The pattern counts in line widths.
    pen.setDashPattern({kDash / kLineWidth, kGap / kLineWidth});
    painter.setPen(pen);
    painter.drawLine(dashLine(size()));
}
