/*
 * Builds a KvSlider that the caller owns. Geometry and the paint cell come first. Then it sets the
 * range, the value given as text, the orientation and the tag.
 */
#include "KvViewInitSliders.h"

#include "Classes/View/KvTag.h"

namespace KvViewInit {

std::unique_ptr<KvSlider> initSlider(const QRect &frame, double minValue, double maxValue,
                                     const QString &stringValue, bool vertical, int tag,
                                     std::unique_ptr<KvSliderCell> cell)
{
    auto slider = std::make_unique<KvSlider>();
    slider->setGeometry(frame);
    slider->setCell(std::move(cell));
    slider->setMinValue(minValue);
    slider->setMaxValue(maxValue);
    slider->setStringValue(stringValue);
    slider->setVertical(vertical);
    KvTag::set(slider.get(), tag);
    return slider;
}

} // namespace KvViewInit
