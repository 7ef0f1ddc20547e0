#include "KvSteeringGearSlider.h"

namespace {

constexpr double kBarHeight = 6;
constexpr double kBarRadius = 3;
const QColor kBarColor(87, 87, 87);

} // namespace

KvSteeringGearSlider::KvSteeringGearSlider()
{
    sliderHeight = kBarHeight;
    sliderBarRadius = kBarRadius;
    barColor = kBarColor;
}
