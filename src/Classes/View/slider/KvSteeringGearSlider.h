#pragma once

#include "KvSliderCell.h"

// The console rows' position slider: a dark grey bar under the plain round
// white knob.
class KvSteeringGearSlider : public KvSliderCell
{
public:
    KvSteeringGearSlider();
};
