#pragma once

#include "KvSliderCell.h"

// The servo tool's test sliders: a thin yellow bar with an upright white
// pill for a knob. Always drawn horizontally.
class KvSpeedSlider : public KvSliderCell
{
public:
    KvSpeedSlider();

    QRectF barBox(const Control &control) const override;
    QRectF leftBarRectFor(const QRectF &bar, const Control &control) const override;
    QRectF knobRectFor(const QRectF &knobBox, const QRectF &leftBar,
                       const Control &control) const override;

protected:
    void paintKnob(QPainter &painter, const QRectF &knob) const override;
};
