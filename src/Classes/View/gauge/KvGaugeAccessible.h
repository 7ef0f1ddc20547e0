#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class KvGauge;

// What assistive tools see of a gauge: an indicator named by the screen,
// whose value is the gauge's number and whose value text is the reading.
class KvGaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit KvGaugeAccessible(KvGauge *gauge);

    // Makes Qt ask us for every KvGauge (once per process).
    static void installFactory();

    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    KvGauge *gauge() const;
};
