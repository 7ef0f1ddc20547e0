#pragma once

#include "KvSliderCell.h"

// The console rows' small deviation slider: on a red background, a thin dark
// grey bar and a small white knob casting a shadow.
class KvAngleDeviationSlider : public KvSliderCell
{
public:
    KvAngleDeviationSlider();

    // The knob's shadow, offset from the knob.
    QRectF knobShadowRect(const QRectF &knob) const;

protected:
    void paintBackground(QPainter &painter, const QRectF &bounds) const override;
    void paintKnob(QPainter &painter, const QRectF &knob) const override;
};
