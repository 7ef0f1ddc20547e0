/*
 * Configures the base cell with a thin yellow bar and a narrow white knob, and lays both out only
 * horizontally.
 */
#include "KvSpeedSlider.h"

#include <QPainter>

namespace {

constexpr double kBarHeight = 3;
constexpr double kBarRadius = 1.5;
constexpr double kKnobWidth = 10;
constexpr double kKnobHeight = 22;
const QColor kBarColor(254, 210, 46);
const QColor kKnobColor(Qt::white);

} // namespace

KvSpeedSlider::KvSpeedSlider()
    : KvSliderCell({kBarHeight, kBarRadius, kKnobWidth, kKnobHeight, kBarColor})
{
}

QRectF KvSpeedSlider::barBox(const Control &control) const
{
    // The control's vertical flag is replaced with false, so the bar is always laid out across.
    return KvSliderCell::barBox({control.size, control.fraction, false});
}

QRectF KvSpeedSlider::leftBarRectFor(const QRectF &bar, const Control &control) const
{
    // Example: width 110 and fraction 0.5 give 0.5 × (110 - 10) = 50.
    const double length = control.fraction * (control.size.width() - sliderKnobWidth);
    return {bar.x(), bar.y(), length, bar.height()};
}

QRectF KvSpeedSlider::knobRectFor(const QRectF &, const QRectF &leftBar, const Control &) const
{
    const double y = leftBar.y() + leftBar.height() / 2 - sliderKnobHeight / 2;
    // The knob's left edge sits at the fill's end, centred vertically on the bar.
    return {leftBar.width(), y, sliderKnobWidth, sliderKnobHeight};
}

void KvSpeedSlider::paintKnob(QPainter &painter, const QRectF &knob) const
{
    // Qt clamps the radii to half the knob's size: round ends top and bottom.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kKnobColor);
    painter.drawRoundedRect(knob, sliderKnobWidth, sliderKnobWidth / 2);
}
