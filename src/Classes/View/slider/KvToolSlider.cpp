#include "KvToolSlider.h"

#include <QPainter>

namespace {

constexpr double kBarHeight = 6;
constexpr double kBarRadius = 3;
constexpr double kKnobWidth = 22;
constexpr double kKnobHeight = 22;
const QColor kBarColor(255, 177, 70);
const QColor kKnobColor(Qt::white);
// At the minimum of a vertical control the knob sits one point lower (larger
// y) than its box, so that it lines up with the end of the bar.
constexpr double kVerticalMinimumDrop = 1;

} // namespace

KvToolSlider::KvToolSlider()
    : KvSliderCell({kBarHeight, kBarRadius, kKnobWidth, kKnobHeight, kBarColor})
{
}

QRectF KvToolSlider::leftBarRectFor(const QRectF &bar, const Control &control) const
{
    // The bar's own shape decides, so a bar box wider than high is filled
    // along x even on a control flagged vertical.
    if (bar.width() > bar.height()) {
        const double length = control.fraction * (control.size.width() - sliderKnobWidth);
        return {bar.x(), bar.y(), length, bar.height()};
    }
    const double length = control.fraction * (control.size.height() - sliderKnobHeight);
    return {bar.x(), bar.y(), bar.width(), length};
}

QRectF KvToolSlider::knobRectFor(const QRectF &knobBox, const QRectF &leftBar,
                                 const Control &control) const
{
    if (control.vertical) {
        const double x = leftBar.x() + leftBar.width() / 2 - sliderKnobHeight / 2;
        const double y = knobBox.y() + (leftBar.height() == 0 ? kVerticalMinimumDrop : 0);
        return {x, y, sliderKnobWidth, sliderKnobHeight};
    }
    const double y = leftBar.y() + leftBar.height() / 2 - sliderKnobHeight / 2;
    return {leftBar.width(), y, sliderKnobWidth, sliderKnobHeight};
}

void KvToolSlider::paintKnob(QPainter &painter, const QRectF &knob) const
{
    // Radii as large as the knob: Qt clamps them to half its size, an ellipse.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kKnobColor);
    painter.drawRoundedRect(knob, sliderKnobWidth, sliderKnobHeight);
}
