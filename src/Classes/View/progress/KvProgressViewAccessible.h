#pragma once

#include "Classes/View/accessibility/KvValueAccessible.h"

class KvProgressView;

// What assistive tools see of a progress view: a progress bar named by its
// title, whose value is the filled length out of the bar's length.
class KvProgressViewAccessible : public KvValueAccessible
{
public:
    explicit KvProgressViewAccessible(KvProgressView *view);

    // Makes Qt ask us for every KvProgressView (once per process).
    static void installFactory();

    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    QVariant maximumValue() const override;

private:
    KvProgressView *view() const;
};
