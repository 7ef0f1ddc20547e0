#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>

class QPainter;

// The paint style of a KvSlider: it only draws. The slider hands it the bar
// box and the knob box where the value puts them; a style may place its bar
// and knob by rules of its own. This base class is the plain default look, a
// light bar with a round white knob.
//
// Coordinates are the control's own, origin at the top left, y downward.
class KvSliderCell
{
public:
    // What a style needs to know about its control.
    struct Control
    {
        QSizeF size;         // the control's frame size
        double fraction = 0; // (value - minimum) / (maximum - minimum), 0 ... 1
        bool vertical = false;
    };

    // The sizes and the bar colour that make a style.
    struct Look
    {
        double barHeight;
        double barRadius;
        double knobWidth;
        double knobHeight;
        QColor barColor;
    };
    static constexpr double kPlainKnobSize = 15;

    KvSliderCell();
    explicit KvSliderCell(const Look &look);
    virtual ~KvSliderCell() = default;

    double sliderHeight;    // thickness of the bar
    double sliderBarRadius; // corner radius of the bar
    double sliderKnobWidth;
    double sliderKnobHeight;
    // The part of the bar from its start to the knob: computed while drawing
    // the bar, then used to place the knob.
    QRectF leftBarRect;

    // The bar box: the control's whole length, sliderHeight thick, centred across.
    virtual QRectF barBox(const Control &control) const;
    // The knob box of the plain look: the knob travels the length between
    // one-point end margins, and the maximum sits at the right or at the top.
    QRectF knobBox(const Control &control) const;

    // Where the style puts the filled part of the bar and the knob.
    virtual QRectF leftBarRectFor(const QRectF &bar, const Control &control) const;
    virtual QRectF knobRectFor(const QRectF &knobBox, const QRectF &leftBar,
                               const Control &control) const;

    // Where the knob is drawn, computed without drawing.
    QRectF knobRect(const Control &control) const;

    // The two drawing steps, bar first, then knob, on every redraw.
    void drawBarInside(QPainter &painter, const QRectF &bar, const Control &control);
    void drawKnob(QPainter &painter, const QRectF &knobBox, const Control &control);
    // Background, bar and knob of the whole control.
    void draw(QPainter &painter, const Control &control);

protected:
    virtual void paintBackground(QPainter &painter, const QRectF &bounds) const;
    virtual void paintBar(QPainter &painter, const QRectF &bar, const QRectF &leftBar) const;
    virtual void paintKnob(QPainter &painter, const QRectF &knob) const;
    // The round white knob with a soft border that the plain look uses.
    static void paintRoundKnob(QPainter &painter, const QRectF &knob);

    QColor barColor;
};
