#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>

// The servo tool's gauges as numbers, without widgets: the two dials'
// scales and needle angles, and the thermometer's column. Angles are in
// degrees, counter-clockwise from the positive x axis, with y pointing up.
namespace KvGaugeGeometry {

struct Dial
{
    int scaleNumber;   // tick marks
    double start;      // angle of value 0
    double sweep;      // from the first tick to the last, clockwise
    double fullValue;  // the value of the last tick
    QColor colour;
    double outerInset; // the outer line's radius: (w - 2) / 2 - outerInset
    bool fullCircle;   // the outer line goes all round
    double hubSide;
    double hubRingRadius;
    double tickInset;
    double tickLengthShare; // a tick spans this share of the angle between ticks
    int majorEvery;
    double labelInset;
    int labelEvery;     // ticks between labels
    double labelScale;  // what a label shows per unit of value
    int labelFontSize;

    double perAngle() const { return sweep / (scaleNumber - 1); }
    double outerRadius(double width) const { return (width - 2) / 2 - outerInset; }
    double tickRadius(double width) const { return (width - 2) / 2 - tickInset; }
    // Labels stand on an ellipse when the dial is not square.
    QPointF labelAnchor(const QSizeF &size, double degrees) const;
    double tickDegrees(int tick) const { return start - perAngle() * tick; }
    bool isMajor(int tick) const { return tick % majorEvery == 0; }
    bool hasLabel(int tick) const { return tick % labelEvery == 0; }
    int labelValue(int tick) const;
    // The needle for a value; values beyond the scale stay at its ends.
    double needleDegrees(double value) const;
};

// 0 to 15 V over the upper half, 31 ticks.
const Dial &voltageDial();
// Position / 10, 0 to 100, over three quarters from down-left to down-right.
const Dial &positionDial();

// The thermometer picture's own units: its channel rises from 92 above the
// picture's bottom by kDegreeHeight per degree of (temperature + 10).
constexpr double kDegreeHeight = 3.6214285714285714;
constexpr double kColumnBottom = 92;
constexpr double kColumnLeft = 40;
constexpr double kColumnWidth = 10;
constexpr double kJoinBottom = 78;
constexpr double kJoinHeight = 16;
constexpr double kSmallJoinHeight = 6; // points, unscaled: an almost empty column
// The printed scale ends at 100 °C; hotter readings fill it to the top.
constexpr double kHighestValue = 110;
// The column's value is the temperature + this: -10 °C is empty.
constexpr double kTemperatureOffset = 10;

// The column's height in points for value (temperature + 10) at scale s.
double columnHeight(double value, double scale);
// The height of the box that joins the column to the bulb.
double joinHeight(double value, double scale);

} // namespace KvGaugeGeometry
