#include "KvCenterScrollView.h"

#include "Classes/View/center/KvCenterView.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

KvCenterScrollView::Scrollers KvCenterScrollView::scrollersFor(const QSize &extent,
                                                               const QSize &visible,
                                                               const QSize &barThickness)
{
    Scrollers shown{extent.width() > visible.width(), extent.height() > visible.height()};
    // Each scroller narrows the other direction; twice settles both.
    for (int pass = 0; pass < 2; ++pass) {
        if (shown.horizontal)
            shown.vertical =
                shown.vertical || extent.height() > visible.height() - barThickness.height();
        if (shown.vertical)
            shown.horizontal =
                shown.horizontal || extent.width() > visible.width() - barThickness.width();
    }
    return shown;
}

KvCenterScrollView::KvCenterScrollView(QWidget *parent) : QScrollArea(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(kBorderWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    // The white rounded sheet drawn below shows in the corners the viewport leaves.
    viewport()->setAutoFillBackground(false);
    panel = new KvCenterView;
    panel->setAreaForRows([this](const QSize &rowsExtent) { return showScrollersFor(rowsExtent); });
    setWidget(panel);
}

KvCenterScrollView::~KvCenterScrollView()
{
    // QWidget deletes the panel after this part of the scroll view is gone.
    panel->setAreaForRows({});
}

QSize KvCenterScrollView::visibleSize() const
{
    // Not maximumViewportSize(): that leaves out the scrollers shown now.
    return contentsRect().marginsRemoved(viewportMargins()).size();
}

KvCenterScrollView::Scrollers KvCenterScrollView::scrollers() const
{
    return {horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn,
            verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn};
}

QSize KvCenterScrollView::barThickness() const
{
    return {verticalScrollBar()->sizeHint().width(), horizontalScrollBar()->sizeHint().height()};
}

QSize KvCenterScrollView::showScrollersFor(const QSize &extent)
{
    const QSize visible = visibleSize();
    const QSize bars = barThickness();
    const Scrollers shown = scrollersFor(extent, visible, bars);
    const auto policy = [](bool on) { return on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff; };
    setHorizontalScrollBarPolicy(policy(shown.horizontal));
    setVerticalScrollBarPolicy(policy(shown.vertical));
    // Counted here rather than read from the viewport: a hidden scroll view
    // lays out its scrollers only when it is shown.
    return {visible.width() - (shown.vertical ? bars.width() : 0),
            visible.height() - (shown.horizontal ? bars.height() : 0)};
}

bool KvCenterScrollView::event(QEvent *event)
{
    if (event->type() != QEvent::Paint)
        return QScrollArea::event(event);
    // In place of the plain frame: a white sheet with a rounded grey border.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kBorderColor, kBorderWidth));
    painter.setBrush(kBackgroundColor);
    const qreal inset = kBorderWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                            kCornerRadius - inset, kCornerRadius - inset);
    return true;
}

void KvCenterScrollView::resizeEvent(QResizeEvent *event)
{
    // Called when the viewport changes size.
    QScrollArea::resizeEvent(event);
    roundViewportCorners();
    if (panel)
        panel->sizeToFitRows();
}

// A scroller that comes or goes resizes the viewport without resizing this
// view: the viewport's rounded cut must follow, or it keeps the width the
// viewport had beside the scroller and cuts off the last column of rows.
bool KvCenterScrollView::viewportEvent(QEvent *event)
{
    const bool handled = QScrollArea::viewportEvent(event);
    if (event->type() == QEvent::Resize)
        roundViewportCorners();
    return handled;
}

void KvCenterScrollView::roundViewportCorners()
{
    // The viewport is cut to the inside of the rounded border, so that the
    // panel's rows never cover the corners.
    QPainterPath inside;
    const qreal radius = kCornerRadius - kBorderWidth;
    inside.addRoundedRect(
        QRectF(rect()).adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth), radius,
        radius);
    const QRegion cut = QRegion(inside.toFillPolygon().toPolygon())
                            .translated(-viewport()->pos())
                            .intersected(viewport()->rect());
    viewport()->setMask(cut);
}
