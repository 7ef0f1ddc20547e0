#include "KvGauge.h"

#include "KvGaugeAccessible.h"

#include <QAccessible>

KvGauge::KvGauge(QWidget *parent) : QWidget(parent)
{
    KvGaugeAccessible::installFactory();
}

void KvGauge::showValue(double value, const QString &valueText)
{
    shown = value;
    text = valueText;
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, value);
        QAccessible::updateAccessibility(&event);
    }
}
