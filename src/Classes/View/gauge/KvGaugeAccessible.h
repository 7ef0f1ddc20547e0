#pragma once

#include "Classes/View/accessibility/KvValueAccessible.h"

class KvGauge;

// What assistive tools see of a gauge: an indicator named by the screen,
// whose value is the reading in its own unit (33 for 33 ℃, not where the
// column stands) and whose value text is the reading as the screen shows it.
class KvGaugeAccessible : public KvValueAccessible
{
public:
    explicit KvGaugeAccessible(KvGauge *gauge);

    // Makes Qt ask us for every KvGauge (once per process).
    static void installFactory();

    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    QVariant minimumValue() const override;
    QVariant maximumValue() const override;

private:
    KvGauge *gauge() const;
};
