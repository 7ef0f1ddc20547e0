/*
 * Gives the deviation slider a fixed look on top of KvSliderCell: its bar and knob sizes and bar
 * colour go to the base Look, and the base keeps doing the layout. It overrides only the
 * background, which fills the whole bounds, and the knob, a rounded rectangle drawn over a
 * translucent shadow.
 */
#include "KvAngleDeviationSlider.h"

#include <QPainter>

namespace {

constexpr double kBarHeight = 2;
constexpr double kBarRadius = 5;
constexpr double kKnobWidth = 5;
constexpr double kKnobHeight = 8;
// 5 / 3, about 1.67 points of corner radius.
constexpr double kKnobRadius = kKnobWidth / 3;
// Two points right and two points up on screen: y grows downward here.
constexpr QPointF kShadowOffset(2, -2);
const QColor kBarColor(87, 87, 87);
const QColor kBackgroundColor(255, 0, 0);
const QColor kKnobColor(Qt::white);
const QColor kShadowColor(0, 0, 0, 85);

} // namespace

KvAngleDeviationSlider::KvAngleDeviationSlider()
    : KvSliderCell({kBarHeight, kBarRadius, kKnobWidth, kKnobHeight, kBarColor})
{
}

QRectF KvAngleDeviationSlider::knobShadowRect(const QRectF &knob) const
{
    // A knob at (10, 0, 5 × 8) gives a shadow at (12, −2, 5 × 8).
    return knob.translated(kShadowOffset);
}

void KvAngleDeviationSlider::paintBackground(QPainter &painter, const QRectF &bounds) const
{
    painter.fillRect(bounds, kBackgroundColor);
}

void KvAngleDeviationSlider::paintKnob(QPainter &painter, const QRectF &knob) const
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(kShadowColor);
    // The shadow is painted first so the knob covers the overlap, leaving only the offset edge
    // visible.
    painter.drawRoundedRect(knobShadowRect(knob), kKnobRadius, kKnobRadius);
    painter.setBrush(kKnobColor);
    painter.drawRoundedRect(knob, kKnobRadius, kKnobRadius);
}
