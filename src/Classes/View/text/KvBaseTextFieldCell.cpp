/*
 * Draws a label's text vertically centred by a fixed rule instead of QLabel's own layout.
 * paintEvent fills the optional rounded layer over the whole widget, then draws the text
 * top-aligned in a box inset equally at top and bottom, keeping only the horizontal part of the
 * label's alignment. The setters store their value and repaint; the text colour goes through the
 * palette's WindowText role.
 */
#include "KvBaseTextFieldCell.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

// Example: height 30, ascent 12 and descent 3 give floor(15 − 9) = 6.
qreal KvBaseTextFieldCell::verticalOffset(qreal height, qreal ascent, qreal descent)
{
    // The font's ascender plus its (negative) descender, as the rule counts it.
    return std::floor(height / 2 - (ascent - descent));
}

QRectF KvBaseTextFieldCell::adjustedFrameToVerticallyCenterText(const QRectF &frame, qreal ascent,
                                                                qreal descent)
{
    // With that example the inset is 8, so a frame 30 high becomes a box 14 high starting 8 down;
    // a negative inset grows the box instead.
    const qreal inset = verticalOffset(frame.height(), ascent, descent) + kExtraInset;
    return frame.adjusted(0, inset, 0, -inset);
}

KvBaseTextFieldCell::KvBaseTextFieldCell(QWidget *parent) : KvBaseTextFieldCell(QString(), parent)
{
}

KvBaseTextFieldCell::KvBaseTextFieldCell(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
}

void KvBaseTextFieldCell::setLayerColor(const QColor &color)
{
    layer = color;
    update();
}

void KvBaseTextFieldCell::setCornerRadius(qreal cornerRadius)
{
    radius = cornerRadius;
    update();
}

void KvBaseTextFieldCell::setTextColor(const QColor &color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, color);
    setPalette(palette);
}

void KvBaseTextFieldCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (layer.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(layer);
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
    const QFontMetricsF metrics(font());
    const QRectF box =
        adjustedFrameToVerticallyCenterText(QRectF(rect()), metrics.ascent(), metrics.descent());
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    // TextDontClip lets a text taller than the box draw beyond it instead of being cut.
    painter.drawText(box, int(horizontal | Qt::AlignTop | Qt::TextDontClip), text());
}
