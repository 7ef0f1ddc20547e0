#pragma once

#include "Classes/View/slider/KvSlider.h"

#include <QObject>
#include <QRect>
#include <QString>

#include <memory>

class QWidget;

// Factories for the program's sliders. Each sets, in this order: the paint
// style (the plain look when none is given), the minimum, the maximum, the
// value from its text, the vertical flag, the tag, then connects the action.
namespace KvViewInit {

// A slider without an action.
std::unique_ptr<KvSlider> initSlider(const QRect &frame, double minValue, double maxValue,
                                     const QString &stringValue, bool vertical, int tag,
                                     std::unique_ptr<KvSliderCell> cell);

// The same, with every user move going to action on target (a member function
// of target, or a functor that lives as long as target).
template <typename Target, typename Action>
std::unique_ptr<KvSlider> initSlider(const QRect &frame, double minValue, double maxValue,
                                     const QString &stringValue, bool vertical,
                                     const Target *target, Action action, int tag,
                                     std::unique_ptr<KvSliderCell> cell)
{
    std::unique_ptr<KvSlider> slider =
        initSlider(frame, minValue, maxValue, stringValue, vertical, tag, std::move(cell));
    QObject::connect(slider.get(), &KvSlider::sliderAction, target, action);
    return slider;
}

// The same, then sets the slider's step.
template <typename Target, typename Action>
std::unique_ptr<KvSlider> initSlider(const QRect &frame, double minValue, double maxValue,
                                     const QString &stringValue, bool vertical,
                                     const Target *target, Action action, int tag,
                                     std::unique_ptr<KvSliderCell> cell, double step)
{
    std::unique_ptr<KvSlider> slider = initSlider(frame, minValue, maxValue, stringValue, vertical,
                                                  target, action, tag, std::move(cell));
    slider->setStep(step);
    return slider;
}

// A slider of the plain look, added to superView, which owns it.
template <typename Target, typename Action>
KvSlider *initSlider(const QRect &frame, double minValue, double maxValue,
                     const QString &stringValue, bool vertical, const Target *target, Action action,
                     int tag, QWidget &superView)
{
    std::unique_ptr<KvSlider> slider =
        initSlider(frame, minValue, maxValue, stringValue, vertical, target, action, tag, nullptr);
    slider->setParent(&superView);
    slider->setGeometry(frame);
    return slider.release();
}

} // namespace KvViewInit
