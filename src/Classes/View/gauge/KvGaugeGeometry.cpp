/*
 * Derives dial angles, labels and the thermometer's column heights from constant numbers.
 */
#include "KvGaugeGeometry.h"

#include <algorithm>
#include <cmath>

namespace KvGaugeGeometry {

QPointF Dial::labelAnchor(const QSizeF &size, double degrees) const
{
    const double radians = degrees * M_PI / 180;
    const double rx = (size.width() - 2) / 2 - labelInset;
    const double ry = (size.height() - 2) / 2 - labelInset;
    return {size.width() / 2 + rx * std::cos(radians), size.height() / 2 + ry * std::sin(radians)};
}

int Dial::labelValue(int tick) const
{
    // Examples: tick 50 of the position dial gives 50 * 100 / 100 * 10 = 500, and tick 6 of the
    // voltage dial gives 6 * 15 / 30 = 3.
    return int(std::lround(tick * fullValue / (scaleNumber - 1) * labelScale));
}

double Dial::needleDegrees(double value) const
{
    // Voltage 7.5 gives 180 - 12 * 7.5 = 90, straight up; 20 clamps to 15 and gives 0.
    return start - sweep / fullValue * std::clamp(value, 0.0, fullValue);
}

const Dial &voltageDial()
{
    // The values are in the order of Dial's members.
    static const Dial dial{31, 180, 180, 15, QColor(243, 152, 0), 15, false, 16, 10,
                           36, 0.2, 6, 48, 6, 1, 9};
    return dial;
}

const Dial &positionDial()
{
    static const Dial dial{101, 225, 270, 100, QColor(244, 203, 54), 20, true, 20, 12,
                           37, 0.5, 10, 49, 50, 10, 10};
    return dial;
}

double columnHeight(double value, double scale)
{
    // At scale 1, value 43 (33 °C) gives about 155.7 points; negative values give 0.
    return kDegreeHeight * scale * std::clamp(value, 0.0, kHighestValue);
}

double joinHeight(double value, double scale)
{
    // At value 4 or below (-6 °C or colder) the join keeps a fixed, unscaled 6 points.
    return value <= 4 ? kSmallJoinHeight : kJoinHeight * scale;
}

} // namespace KvGaugeGeometry
