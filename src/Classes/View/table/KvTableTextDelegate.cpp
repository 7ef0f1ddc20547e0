#include "KvTableTextDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {

KvTableTextDelegate::Colors colorsOf(const QStyleOptionViewItem &cell)
{
    const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (cell.state & QStyle::State_Active)  ? QPalette::Active
                                                                              : QPalette::Inactive;
    if (cell.state & QStyle::State_Selected)
        return {cell.palette.color(group, QPalette::HighlightedText),
                cell.palette.color(group, QPalette::Highlight)};
    const bool alternate = cell.features & QStyleOptionViewItem::Alternate;
    return {cell.palette.color(group, QPalette::Text),
            cell.palette.color(group, alternate ? QPalette::AlternateBase : QPalette::Base)};
}

// Where the style puts a cell's text, inside the margins it keeps around it.
QRect measuredTextArea(QStyleOptionViewItem cell, const QStyle *style)
{
    // The place depends on there being a text, not on what it says: a
    // stand-in spares the style laying out the whole text to measure it.
    cell.text = QStringLiteral(" ");
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
    return style->subElementRect(QStyle::SE_ItemViewItemText, &cell, cell.widget)
        .adjusted(margin, 0, -margin, 0);
}

} // namespace

void KvTableTextDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = cell.text;
    const QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
    const QRect area = text.isEmpty() ? QRect() : textArea(cell, style);
    // The style draws the cell, the text is ours: without one to lay out.
    cell.text.clear();
    cell.features &= ~QStyleOptionViewItem::HasDisplay;
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    if (text.isEmpty())
        return;

    const QPixmap &shown = picture(text, cell.font, colorsOf(cell), area.width(),
                                   painter->device()->devicePixelRatioF());
    const QSizeF size = shown.deviceIndependentSize();
    qreal left = area.left();
    if (cell.displayAlignment & Qt::AlignHCenter)
        left += (area.width() - size.width()) / 2;
    else if (cell.displayAlignment & Qt::AlignRight)
        left += area.width() - size.width();
    painter->drawPixmap(QPointF(left, area.top() + (area.height() - size.height()) / 2), shown);
}

const QPixmap &KvTableTextDelegate::picture(const QString &text, const QFont &font,
                                            const Colors &colors, int width, qreal pixelRatio) const
{
    if (width != keptWidth || pixelRatio != keptRatio || font != keptFont
        || kept.size() >= kMostKeptTexts) {
        kept.clear();
        keptWidth = width;
        keptRatio = pixelRatio;
        keptFont = font;
    }
    QPixmap &entry = kept[PictureKey{text, colors}];
    if (!entry.isNull())
        return entry;
    const QFontMetrics metrics(font);
    const QString elided = metrics.elidedText(text, Qt::ElideRight, width);
    QPixmap pixmap(QSize(std::max(1, metrics.horizontalAdvance(elided)), metrics.height())
                   * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    // Opaque, on the cell's own background: copied, not blended, at every drawing.
    pixmap.fill(colors.background);
    QPainter drawing(&pixmap);
    drawing.setFont(font);
    drawing.setPen(colors.text);
    drawing.drawText(QPointF(0, metrics.ascent()), elided);
    drawing.end();
    entry = pixmap;
    return entry;
}

QRect KvTableTextDelegate::textArea(const QStyleOptionViewItem &cell, const QStyle *style) const
{
    const AreaKey key{cell.rect.size(), cell.font, cell.features, cell.direction, style};
    if (!(key == areaKey)) {
        const QRect area = measuredTextArea(cell, style);
        areaKey = key;
        areaMargins =
            QMargins(area.left() - cell.rect.left(), area.top() - cell.rect.top(),
                     cell.rect.right() - area.right(), cell.rect.bottom() - area.bottom());
    }
    return cell.rect.marginsRemoved(areaMargins);
}
