#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

// What assistive tools see of a widget that shows a value it does not let
// them change (a progress bar, a gauge): its role, and its value from 0 up
// to a maximum that each kind of widget tells.
class KvValueAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    KvValueAccessible(QWidget *widget, QAccessible::Role role);

    void *interface_cast(QAccessible::InterfaceType type) override;

    void setCurrentValue(const QVariant &) override {}
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 0.0; }
};
