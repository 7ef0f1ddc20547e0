#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class KvSlider;

// What screen readers and UI automation see of a KvSlider: a slider with its
// owner's name and its value. A value they set, and their increase and
// decrease actions, count as the user's: the slider sends its action.
class KvSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit KvSliderAccessible(KvSlider *slider);

    // Makes Qt build this interface for every KvSlider; once is enough.
    static void install();

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    KvSlider *slider() const;
};
