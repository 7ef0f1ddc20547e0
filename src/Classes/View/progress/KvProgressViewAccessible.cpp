/*
 * Registers a Qt accessibility factory that wraps each KvProgressView in a
 * KvProgressViewAccessible. Assistive tools then see a progress bar whose name falls back to the
 * bar's title and whose value is the filled length, held within the widget's width.
 */
#include "KvProgressViewAccessible.h"

#include "KvProgressView.h"

#include <algorithm>

namespace {

// Returns null for any other class name, or for an object that is not a KvProgressView, so this
// factory answers for progress views alone.
QAccessibleInterface *progressViewFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String("KvProgressView"))
        return nullptr;
    auto *view = qobject_cast<KvProgressView *>(object);
    return view ? new KvProgressViewAccessible(view) : nullptr;
}

} // namespace

KvProgressViewAccessible::KvProgressViewAccessible(KvProgressView *view)
    : KvValueAccessible(view, QAccessible::ProgressBar)
{
}

void KvProgressViewAccessible::installFactory()
{
    // The function-local static is initialised once per process, so repeated calls never install
    // the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(progressViewFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

KvProgressView *KvProgressViewAccessible::view() const
{
    return static_cast<KvProgressView *>(widget());
}

QString KvProgressViewAccessible::text(QAccessible::Text t) const
{
    // An explicit accessibleName wins; only when it is empty does the drawn title serve as the
    // name.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return view()->title();
    return QAccessibleWidget::text(t);
}

QVariant KvProgressViewAccessible::currentValue() const
{
    // pro runs to 200 whatever the width, so it is clamped: a 150-wide bar at pro 200 reports 150,
    // and a negative value reports 0.
    return std::clamp<double>(view()->pro(), 0, view()->width());
}

QVariant KvProgressViewAccessible::maximumValue() const { return double(view()->width()); }
