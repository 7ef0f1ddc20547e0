/*
 * Paints the cells of a text column from two caches: the style's drawing of a cell without its
 * text, kept per kind of cell in backgrounds, and the elided text drawn onto an opaque pixmap in
 * the cell's colours, kept per text and colours in kept. paint asks textArea where the style would
 * put the text, drawBackground for the style's part, then picture for the text pixmap. It places
 * that pixmap by the cell's horizontal alignment and always centres it vertically. Both caches are
 * emptied whole, not entry by entry, when they fill or when what they depend on changes.
 */
#include "KvTableTextDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {

// Selected cells take HighlightedText on Highlight, others Text on Base, or on AlternateBase in an
// alternating row. The group is Disabled for a disabled cell, else Active or Inactive. The result
// fills the text pixmap, so the same text is cached apart for each of these looks.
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
    // Only the left and right sides are narrowed, by the focus-frame margin plus one pixel each;
    // top and bottom stay as the style gives them.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
    return style->subElementRect(QStyle::SE_ItemViewItemText, &cell, cell.widget)
        .adjusted(margin, 0, -margin, 0);
}

} // namespace

void KvTableTextDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    // initStyleOption fills in text, font, alignment and features from the model for this index;
    // the view's own option stays untouched.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = cell.text;
    const QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
    // An empty text needs no area, so the style is not asked to measure one.
    const QRect area = text.isEmpty() ? QRect() : textArea(cell, style);
    // The style draws the cell, the text is ours: without one to lay out.
    cell.text.clear();
    // With no text and no HasDisplay, the style draws only background, selection and focus, so
    // every cell of one kind draws alike and can share one cached background.
    cell.features &= ~QStyleOptionViewItem::HasDisplay;
    drawBackground(painter, cell, style);
    if (text.isEmpty())
        return;

    // The returned reference points into the cache; it is drawn here, before the next call to
    // picture can clear or grow that cache.
    const QPixmap &shown = picture(text, cell.font, colorsOf(cell), area.width(),
                                   painter->device()->devicePixelRatioF());
    // deviceIndependentSize divides by the pixel ratio: a 200×32 device-pixel pixmap at ratio 2 is
    // placed as 100×16.
    const QSizeF size = shown.deviceIndependentSize();
    qreal left = area.left();
    // Example: an area 100 wide and a pixmap 60 wide move left by 20 when centred and by 40 when
    // right-aligned; any other alignment keeps area.left().
    if (cell.displayAlignment & Qt::AlignHCenter)
        left += (area.width() - size.width()) / 2;
    else if (cell.displayAlignment & Qt::AlignRight)
        left += area.width() - size.width();
    painter->drawPixmap(QPointF(left, area.top() + (area.height() - size.height()) / 2), shown);
}

void KvTableTextDelegate::drawBackground(QPainter *painter, const QStyleOptionViewItem &cell,
                                         const QStyle *style) const
{
    // A brush of the model's own may differ from cell to cell.
    if (cell.backgroundBrush.style() != Qt::NoBrush || cell.rect.isEmpty()) {
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatioF();
    // The key holds everything the style's drawing depends on here except the cell's position. The
    // palette enters by its cacheKey, so a changed palette makes new entries.
    const BackgroundKey key{
        cell.rect.size(),        cell.state, cell.features, cell.viewItemPosition, cell.direction,
        cell.palette.cacheKey(), style,      ratio};
    // At the limit, a key not yet kept empties the whole cache; a key already kept is found
    // without clearing.
    if (backgrounds.size() >= kMostKeptBackgrounds && !backgrounds.contains(key))
        backgrounds.clear();
    // A new key inserts an entry with a null pixmap, which the next step draws.
    Background &background = backgrounds[key];
    if (background.pixmap.isNull()) {
        // Drawn in device pixels into a transparent image, with the cell moved to the origin, so
        // the picture fits any cell's top left corner.
        QImage drawn(cell.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        QStyleOptionViewItem atOrigin = cell;
        atOrigin.rect.moveTopLeft({0, 0});
        QPainter drawing(&drawn);
        style->drawControl(QStyle::CE_ItemViewItem, &atOrigin, &drawing, cell.widget);
        drawing.end();
        background = backgroundOf(std::move(drawn));
    }
    // A blank picture stays cached so that the style is not asked again, but nothing is drawn for
    // it.
    if (!background.blank)
        painter->drawPixmap(cell.rect.topLeft(), background.pixmap);
}

KvTableTextDelegate::Background KvTableTextDelegate::backgroundOf(QImage drawn)
{
    bool blank = true;
    bool opaque = true;
    // The scan ends after the first row in which both blank and opaque have been ruled out, for
    // example a row holding one pixel of alpha 0 and one of alpha 255.
    for (int y = 0; y < drawn.height() && (blank || opaque); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            blank = blank && qAlpha(line[x]) == 0;
            opaque = opaque && qAlpha(line[x]) == 255;
        }
    }
    // An opaque picture is copied, not blended.
    if (opaque)
        drawn.convertTo(QImage::Format_RGB32);
    return {QPixmap::fromImage(std::move(drawn)), blank};
}

const QPixmap &KvTableTextDelegate::picture(const QString &text, const QFont &font,
                                            const Colors &colors, int width, qreal pixelRatio) const
{
    // The cache holds texts of one width, pixel ratio and font at a time; a change of any of them,
    // or reaching kMostKeptTexts, empties it.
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
    // The width is at least one pixel, so the pixmap is never null even for an empty elided text;
    // a null entry would be drawn again at every paint. Example: 50×16 at ratio 2 gives 100×32
    // device pixels.
    QPixmap pixmap(QSize(std::max(1, metrics.horizontalAdvance(elided)), metrics.height())
                   * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    // Opaque, on the cell's own background: copied, not blended, at every drawing.
    pixmap.fill(colors.background);
    QPainter drawing(&pixmap);
    drawing.setFont(font);
    drawing.setPen(colors.text);
    // The baseline sits at the ascent, so the line's top meets the pixmap's top edge.
    drawing.drawText(QPointF(0, metrics.ascent()), elided);
    drawing.end();
    entry = pixmap;
    return entry;
}

QRect KvTableTextDelegate::textArea(const QStyleOptionViewItem &cell, const QStyle *style) const
{
    // Only one key and its margins are kept; the style measures again only when the size, font,
    // features, direction or style change.
    const AreaKey key{cell.rect.size(), cell.font, cell.features, cell.direction, style};
    if (!(key == areaKey)) {
        const QRect area = measuredTextArea(cell, style);
        areaKey = key;
        // Margins from the cell's edges, not the rectangle itself, are kept so that one
        // measurement serves every row. Example: cell (0,40) 120×20 with area (4,40) 112×20 gives
        // margins 4,0,4,0, and the cell at (0,60) then gets area (4,60) 112×20.
        areaMargins =
            QMargins(area.left() - cell.rect.left(), area.top() - cell.rect.top(),
                     cell.rect.right() - area.right(), cell.rect.bottom() - area.bottom());
    }
    return cell.rect.marginsRemoved(areaMargins);
}
