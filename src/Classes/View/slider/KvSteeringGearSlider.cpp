/*
 * Configures the base cell with a 6-high dark grey bar, radius 3, and the plain square knob.
 */
#include "KvSteeringGearSlider.h"

namespace {

constexpr double kBarHeight = 6;
constexpr double kBarRadius = 3;
const QColor kBarColor(87, 87, 87);

} // namespace

KvSteeringGearSlider::KvSteeringGearSlider()
    : KvSliderCell({kBarHeight, kBarRadius, kPlainKnobSize, kPlainKnobSize, kBarColor})
{
}
