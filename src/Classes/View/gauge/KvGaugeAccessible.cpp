/*
 * Exposes a KvGauge to assistive tools as an indicator. Its value text is the gauge's text, and
 * its numbers are the reading and its limits. The factory is installed only once per process,
 * through a function-local static.
 */
#include "KvGaugeAccessible.h"

#include "KvGauge.h"

namespace {

QAccessibleInterface *gaugeFactory(const QString &className, QObject *object)
{
    // Qt asks with each class name up the hierarchy; the dials and the
    // thermometer reach this one.
    if (className != QLatin1String("KvGauge"))
        return nullptr;
    auto *gauge = qobject_cast<KvGauge *>(object);
    // A failed cast returns null, leaving Qt to its usual interface.
    return gauge ? new KvGaugeAccessible(gauge) : nullptr;
}

} // namespace

KvGaugeAccessible::KvGaugeAccessible(KvGauge *gauge)
    : KvValueAccessible(gauge, QAccessible::Indicator)
{
}

void KvGaugeAccessible::installFactory()
{
    // A function-local static is initialized once, even with concurrent first calls, so every
    // gauge after the first skips the install.
    static const bool installed = [] {
        QAccessible::installFactory(gaugeFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

KvGauge *KvGaugeAccessible::gauge() const
{
    return static_cast<KvGauge *>(widget());
}

QString KvGaugeAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return gauge()->valueText();
    // Other texts, such as the name, stay the widget's usual ones.
    return QAccessibleWidget::text(t);
}

QVariant KvGaugeAccessible::currentValue() const { return gauge()->reading(); }
QVariant KvGaugeAccessible::minimumValue() const { return gauge()->lowestReading(); }
QVariant KvGaugeAccessible::maximumValue() const { return gauge()->highestReading(); }
