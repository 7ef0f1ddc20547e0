#include "KvCenterView.h"

#include "Classes/View/slider/KvSliderTextFieldView.h"

#include <QChildEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QScopedValueRollback>

#include <utility>

QRectF KvCenterView::shadowRect(const QRectF &rowFrame)
{
    return rowFrame.translated(kShadowOffset);
}

KvCenterView::KvCenterView(QWidget *parent) : QWidget(parent)
{
    resize(width(), kFirstHeight);
    firstSize = size();
}

QList<KvSliderTextFieldView *> KvCenterView::rows() const
{
    return findChildren<KvSliderTextFieldView *>(QString(), Qt::FindDirectChildrenOnly);
}

QSize KvCenterView::rowsExtent() const
{
    // A hidden row's servo takes no part: it does not hold the panel open.
    QSize extent(0, 0);
    for (const KvSliderTextFieldView *row : rows()) {
        if (!row->isHidden())
            extent = extent.expandedTo({row->x() + row->width(), row->y() + row->height()});
    }
    return extent;
}

void KvCenterView::setAreaForRows(AreaForRows area)
{
    areaForRows = std::move(area);
}

void KvCenterView::sizeToFitRows()
{
    // Showing a scroller resizes the viewport, which asks for a fit again.
    if (fitting)
        return;
    const QScopedValueRollback guard(fitting, true);
    const QSize extent = rowsExtent();
    const QSize least = areaForRows ? areaForRows(extent) : firstSize;
    resize(least.expandedTo(extent));
}

void KvCenterView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), kBackgroundColor);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kShadowColor);
    const qreal radius = KvSliderTextFieldView::kCornerRadius;
    for (const KvSliderTextFieldView *row : rows()) {
        // A shaking row draws its shadow turned with it.
        if (!row->isHidden() && !row->graphicsEffect())
            painter.drawRoundedRect(shadowRect(row->geometry()), radius, radius);
    }
}

void KvCenterView::childEvent(QChildEvent *event)
{
    // Rows are told apart when their events come: a child being added is
    // not yet a row.
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    QWidget::childEvent(event);
}

bool KvCenterView::eventFilter(QObject *watched, QEvent *event)
{
    auto *row = qobject_cast<KvSliderTextFieldView *>(watched);
    if (row && row->parent() == this) {
        switch (event->type()) {
        case QEvent::Move:
            updateShadow(QRect(static_cast<QMoveEvent *>(event)->oldPos(), row->size()));
            updateShadow(row->geometry());
            // However a row got there (dragged, placed by a file, sent
            // home), the panel must reach it.
            sizeToFitRows();
            break;
        case QEvent::Show:
        case QEvent::Hide:
            updateShadow(row->geometry());
            break;
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            // A row shown again may lie beyond the panel; a hidden one no
            // longer holds it open.
            sizeToFitRows();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void KvCenterView::updateShadow(const QRect &rowFrame)
{
    const qreal margin = kShadowBlurRadius;
    update(shadowRect(rowFrame).adjusted(-margin, -margin, margin, margin).toAlignedRect());
}
