#pragma once

#include "KvSliderCell.h"

// The servo tool's limit sliders: an orange bar with a round white knob.
// Horizontal and vertical controls have their own rules.
class KvToolSlider : public KvSliderCell
{
public:
    KvToolSlider();

    QRectF leftBarRectFor(const QRectF &bar, const Control &control) const override;
    QRectF knobRectFor(const QRectF &knobBox, const QRectF &leftBar,
                       const Control &control) const override;

protected:
    void paintKnob(QPainter &painter, const QRectF &knob) const override;
};
