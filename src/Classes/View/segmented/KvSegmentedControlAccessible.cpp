/*
 * Builds what assistive tools see of a KvSegmentedControl: a factory, installed once per process,
 * hands Qt one interface per control, and that interface reports a page tab list. Each segment's
 * child interface is made only when first asked for. It is registered with Qt and its id cached by
 * index in segments, so later requests reuse it and the destructor unregisters exactly those ids.
 * Hit tests map a screen point into the control and test it against the control's segment paths.
 */
#include "KvSegmentedControlAccessible.h"

#include "KvSegmentAccessible.h"
#include "KvSegmentedControl.h"

namespace {

QAccessibleInterface *segmentedControlFactory(const QString &className, QObject *object)
{
    // Other class names get nullptr, so Qt falls back to its other factories.
    if (className != QLatin1String("KvSegmentedControl"))
        return nullptr;
    auto *control = qobject_cast<KvSegmentedControl *>(object);
    // The qobject_cast rejects an object whose class name matches but which is not really a
    // KvSegmentedControl.
    return control ? new KvSegmentedControlAccessible(control) : nullptr;
}

} // namespace

KvSegmentedControlAccessible::KvSegmentedControlAccessible(KvSegmentedControl *control)
    : QAccessibleWidget(control, QAccessible::PageTabList)
{
}

KvSegmentedControlAccessible::~KvSegmentedControlAccessible()
{
    // Only ids that child() registered are in segments, so each segment interface is released
    // once.
    for (QAccessible::Id id : std::as_const(segments))
        QAccessible::deleteAccessibleInterface(id);
}

void KvSegmentedControlAccessible::installFactory()
{
    // A function-local static runs its initializer once, so repeated calls never install the
    // factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(segmentedControlFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

KvSegmentedControl *KvSegmentedControlAccessible::control() const
{
    return static_cast<KvSegmentedControl *>(widget());
}

QString KvSegmentedControlAccessible::text(QAccessible::Text t) const
{
    // Without a name of its own, the control is named by what it shows selected.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return control()->segmentTitle(control()->index());
    return QAccessibleWidget::text(t);
}

int KvSegmentedControlAccessible::childCount() const { return int(control()->titles().size()); }

QAccessibleInterface *KvSegmentedControlAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // An uncached index yields a default Id of 0, which falls through to creating the interface.
    if (const QAccessible::Id id = segments.value(index))
        return QAccessible::accessibleInterface(id);
    auto *segment = new KvSegmentAccessible(control(), index);
    segments.insert(index, QAccessible::registerAccessibleInterface(segment));
    return segment;
}

int KvSegmentedControlAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Interfaces that are not segments, or are segments of another control, give -1.
    const auto *segment = dynamic_cast<const KvSegmentAccessible *>(child);
    if (!segment || segment->segmentedControl() != control())
        return -1;
    return segment->index();
}

QAccessibleInterface *KvSegmentedControlAccessible::childAt(int x, int y) const
{
    // The x and y arrive in screen coordinates; the first segment path containing the mapped point
    // wins, and nullptr means no segment.
    const QPointF point = control()->mapFromGlobal(QPoint(x, y));
    const QList<QPainterPath> &paths = control()->paths();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (paths[i].contains(point))
            return child(int(i));
    }
    return nullptr;
}
