#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class KvProgressView;

// What assistive tools see of a progress view: a progress bar named by its
// title, whose value is the filled length out of the bar's length.
class KvProgressViewAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit KvProgressViewAccessible(KvProgressView *view);

    // Makes Qt ask us for every KvProgressView (once per process).
    static void installFactory();

    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    KvProgressView *view() const;
};
