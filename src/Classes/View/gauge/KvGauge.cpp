/*
 * Keeps the reading and its text, repaints, and sends assistive tools a value change only while
 * accessibility is active.
 */
#include "KvGauge.h"

#include "KvGaugeAccessible.h"

#include <QAccessible>

KvGauge::KvGauge(QWidget *parent) : QWidget(parent)
{
    KvGaugeAccessible::installFactory();
}

void KvGauge::showValue(double reading, const QString &valueText)
{
    shown = reading;
    text = valueText;
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, reading);
        QAccessible::updateAccessibility(&event);
    }
}
