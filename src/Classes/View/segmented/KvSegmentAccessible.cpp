/*
 * Gives assistive tools one segment of a segmented control. It holds a guarded pointer to the
 * control and the segment's index, and reads its name, rectangle, state and press action from the
 * control on each call. These therefore follow title, language and selection changes, and the
 * interface reports itself invalid once the control is gone.
 */
#include "KvSegmentAccessible.h"

#include "KvSegmentedControl.h"

KvSegmentAccessible::KvSegmentAccessible(KvSegmentedControl *control, int index)
    : control(control), segment(index)
{
}

bool KvSegmentAccessible::isValid() const
{
    // The index stays valid only while the control still has that many titles; fewer titles later
    // make it invalid.
    return control && segment < control->titles().size();
}

QObject *KvSegmentAccessible::object() const
{
    // A segment is no object of its own: the accessibility cache keys
    // interfaces by object, and the control's key is the control's.
    return nullptr;
}

QAccessibleInterface *KvSegmentAccessible::parent() const
{
    // The control's own interface is the parent, looked up through Qt's cache.
    return QAccessible::queryAccessibleInterface(control);
}

QString KvSegmentAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return {};
    return control->segmentTitle(segment);
}

QRect KvSegmentAccessible::rect() const
{
    // Outlines and titles are separate lists, so the index is checked against the outlines as
    // well.
    if (!isValid() || segment >= control->paths().size())
        return {};
    const QRect local = control->paths().at(segment).boundingRect().toAlignedRect();
    // Converts the segment's box from control coordinates to screen coordinates, as accessibility
    // rectangles use.
    return {control->mapToGlobal(local.topLeft()), local.size()};
}

QAccessible::State KvSegmentAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    // Selected exactly when the control's index equals this segment.
    state.selected = control->index() == segment;
    state.invisible = !control->isVisible();
    state.disabled = !control->isEnabled();
    return state;
}

void *KvSegmentAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Only the action interface is offered; every other type gets null.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                : nullptr;
}

QStringList KvSegmentAccessible::actionNames() const
{
    return {QAccessibleActionInterface::pressAction()};
}

void KvSegmentAccessible::doAction(const QString &actionName)
{
    // Goes through selectSegment, so the delegate hears of it as of a click, and pressing the
    // selected segment changes nothing.
    if (isValid() && actionName == QAccessibleActionInterface::pressAction())
        control->selectSegment(segment);
}
