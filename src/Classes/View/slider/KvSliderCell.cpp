/*
 * Draws the plain slider look and provides the layout steps that other styles override. draw
 * paints the background, then the bar, then the knob. drawBarInside stores the filled part in
 * leftBarRect, and drawKnob then hands that to knobRectFor, so on each redraw the bar must be
 * drawn before the knob. knobRect repeats the same placement chain without painting or touching
 * leftBarRect. Geometry comes only from the Control's size, fraction and orientation.
 */
#include "KvSliderCell.h"

#include <QPainter>

namespace {

constexpr double kPlainBarHeight = 4;
constexpr double kPlainBarRadius = 2;
const QColor kPlainBarColor(190, 190, 190);
// The knob stops one point short of either end of the bar.
constexpr double kKnobEndMargin = 1;

const QColor kKnobColor(Qt::white);
const QColor kKnobBorderColor(0, 0, 0, 70);
const QColor kKnobShadowColor(0, 0, 0, 35);
constexpr double kKnobBorderWidth = 0.75;
constexpr double kKnobShadowDrop = 0.75;

} // namespace

KvSliderCell::KvSliderCell()
    : KvSliderCell({kPlainBarHeight, kPlainBarRadius, kPlainKnobSize, kPlainKnobSize, kPlainBarColor})
{
}

KvSliderCell::KvSliderCell(const Look &look)
    : sliderHeight(look.barHeight), sliderBarRadius(look.barRadius),
      sliderKnobWidth(look.knobWidth), sliderKnobHeight(look.knobHeight), barColor(look.barColor)
{
}

QRectF KvSliderCell::barBox(const Control &control) const
{
    const QSizeF size = control.size;
    if (control.vertical)
        return {(size.width() - sliderHeight) / 2, 0, sliderHeight, size.height()};
    return {0, (size.height() - sliderHeight) / 2, size.width(), sliderHeight};
}

QRectF KvSliderCell::knobBox(const Control &control) const
{
    const QSizeF size = control.size;
    if (control.vertical) {
        // Travel is the length left after the knob and both end margins. For example, width 100
        // and a 15-point knob give 83: fraction 0.5 puts x at 42.5, and fraction 1 puts x at 84,
        // so the knob ends at 99.
        const double travel = size.height() - sliderKnobHeight - 2 * kKnobEndMargin;
        return {(size.width() - sliderKnobWidth) / 2,
                kKnobEndMargin + (1 - control.fraction) * travel, sliderKnobWidth,
                sliderKnobHeight};
    }
    const double travel = size.width() - sliderKnobWidth - 2 * kKnobEndMargin;
    return {kKnobEndMargin + control.fraction * travel, (size.height() - sliderKnobHeight) / 2,
            sliderKnobWidth, sliderKnobHeight};
}

QRectF KvSliderCell::leftBarRectFor(const QRectF &bar, const Control &control) const
{
    // Filled from the minimum end up to the knob.
    const QRectF knob = knobBox(control);
    if (control.vertical)
        return QRectF(QPointF(bar.left(), knob.bottom()), bar.bottomRight()).normalized();
    // qMax keeps the width at zero rather than negative when the knob starts left of the bar.
    return {bar.x(), bar.y(), qMax(0.0, knob.x() - bar.x()), bar.height()};
}

QRectF KvSliderCell::knobRectFor(const QRectF &knobBox, const QRectF &, const Control &) const
{
    // The plain look ignores the filled bar and the control and keeps the knob box as it is.
    return knobBox;
}

QRectF KvSliderCell::knobRect(const Control &control) const
{
    // This computes the filled part afresh instead of reading leftBarRect, so it works before any
    // drawing and stays const.
    return knobRectFor(knobBox(control), leftBarRectFor(barBox(control), control), control);
}

void KvSliderCell::drawBarInside(QPainter &painter, const QRectF &bar, const Control &control)
{
    // Stored so that the following drawKnob places the knob by the same filled part.
    leftBarRect = leftBarRectFor(bar, control);
    paintBar(painter, bar, leftBarRect);
}

void KvSliderCell::drawKnob(QPainter &painter, const QRectF &knobBox, const Control &control)
{
    // This relies on leftBarRect from the last drawBarInside; called alone, it uses whatever that
    // call left.
    paintKnob(painter, knobRectFor(knobBox, leftBarRect, control));
}

void KvSliderCell::draw(QPainter &painter, const Control &control)
{
    paintBackground(painter, QRectF(QPointF(0, 0), control.size));
    drawBarInside(painter, barBox(control), control);
    drawKnob(painter, knobBox(control), control);
}

void KvSliderCell::paintBackground(QPainter &, const QRectF &) const {}

void KvSliderCell::paintBar(QPainter &painter, const QRectF &bar, const QRectF &leftBar) const
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(barColor);
    painter.drawRoundedRect(bar, sliderBarRadius, sliderBarRadius);
    painter.drawRoundedRect(leftBar, sliderBarRadius, sliderBarRadius);
}

void KvSliderCell::paintKnob(QPainter &painter, const QRectF &knob) const
{
    paintRoundKnob(painter, knob);
}

void KvSliderCell::paintRoundKnob(QPainter &painter, const QRectF &knob)
{
    // The face leaves room for the shadow below it and stays round.
    const double inset = kKnobBorderWidth / 2;
    // The sides shrink by half the shadow drop more than the top does, so width and height each
    // lose 1.5 points: a 15 × 15 knob keeps a round 13.5 × 13.5 face.
    const double side = inset + kKnobShadowDrop / 2;
    const QRectF face = knob.adjusted(side, inset, -side, -inset - kKnobShadowDrop);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kKnobShadowColor);
    // The shadow sits under the face, shifted down by the drop; it still fits in the knob box
    // because the face's bottom was raised by that drop.
    painter.drawEllipse(face.translated(0, kKnobShadowDrop));
    painter.setPen(QPen(kKnobBorderColor, kKnobBorderWidth));
    painter.setBrush(kKnobColor);
    painter.drawEllipse(face);
}
