/*
 * Exposes a KvSlider to accessibility as a slider with a value interface, built by a factory
 * installed once per process. Reads go straight to the slider's doubleValue, minValue, maxValue,
 * step and stringValue. Writes and the increase and decrease actions go through setValueByUser, so
 * they count as the user's changes and send sliderAction only when the value actually changes.
 */
#include "KvSliderAccessible.h"

#include "KvSlider.h"

namespace {

QAccessibleInterface *sliderFactory(const QString &, QObject *object)
{
    // The class name is ignored; qobject_cast alone decides, and other objects get nullptr.
    if (auto *slider = qobject_cast<KvSlider *>(object))
        return new KvSliderAccessible(slider); // Qt's accessibility cache owns it
    return nullptr;
}

} // namespace

KvSliderAccessible::KvSliderAccessible(KvSlider *slider)
    : QAccessibleWidget(slider, QAccessible::Slider)
{
}

void KvSliderAccessible::install()
{
    // The static initializer runs once, however many sliders call install().
    static const bool installed = [] {
        QAccessible::installFactory(sliderFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

KvSlider *KvSliderAccessible::slider() const
{
    return static_cast<KvSlider *>(widget());
}

void *KvSliderAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The explicit cast picks the QAccessibleValueInterface base, whose address differs from this
    // under multiple inheritance.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString KvSliderAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return slider()->stringValue();
    return QAccessibleWidget::text(type);
}

QVariant KvSliderAccessible::currentValue() const
{
    return slider()->doubleValue();
}

void KvSliderAccessible::setCurrentValue(const QVariant &value)
{
    bool isNumber = false;
    // A variant that does not convert to a number is ignored and the value stays.
    const double number = value.toDouble(&isNumber);
    if (isNumber)
        slider()->setValueByUser(number);
}

QVariant KvSliderAccessible::maximumValue() const
{
    return slider()->maxValue();
}

QVariant KvSliderAccessible::minimumValue() const
{
    return slider()->minValue();
}

QVariant KvSliderAccessible::minimumStepSize() const
{
    return slider()->step();
}

QStringList KvSliderAccessible::actionNames() const
{
    // The two slider actions are appended to whatever the widget base already offers.
    return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
}

void KvSliderAccessible::doAction(const QString &actionName)
{
    KvSlider *target = slider();
    // From 4.5 with step 0.1 this asks for 4.6, which is stored as ticks. A request past either
    // end is clamped by QAbstractSlider, and an unchanged value is not announced.
    if (actionName == increaseAction())
        target->setValueByUser(target->doubleValue() + target->step());
    else if (actionName == decreaseAction())
        target->setValueByUser(target->doubleValue() - target->step());
    else
        QAccessibleWidget::doAction(actionName);
}
