/*
 * Exposes one item that a widget paints itself as a leaf for assistive tools, asking the widget
 * through its KvDrawnItems side for the item's name, rectangle, role and selection on every query,
 * so nothing about the item is stored here but its number. The widget is held by a guarding
 * pointer, so once it is destroyed isValid turns false and each query falls back to an empty or
 * invalid answer. The one action, press, is passed to pressDrawnItem.
 */
#include "KvDrawnItemAccessible.h"

#include "KvDrawnItems.h"

#include <QWidget>

KvDrawnItemAccessible::KvDrawnItemAccessible(QWidget *widget, KvDrawnItems *items, int item)
    : widget(widget), items(items), item(item)
{
}

bool KvDrawnItemAccessible::isValid() const
{
    // The widget is checked first because items is that same object seen through another base and
    // must not be used once the widget is gone; an item number at or past the current count makes
    // the interface invalid instead of naming another item.
    return widget && item < items->drawnItemCount();
}

QObject *KvDrawnItemAccessible::object() const
{
    // An item is no object of its own: the accessibility cache keys
    // interfaces by object, and the widget's key is the widget's.
    return nullptr;
}

QAccessibleInterface *KvDrawnItemAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(widget);
}

QString KvDrawnItemAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return {};
    return items->drawnItemName(item);
}

QRect KvDrawnItemAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect local = items->drawnItemRect(item);
    // Only the top-left corner is mapped to the screen and the size is kept: an item at (10, 0,
    // 40×20) in a widget whose origin is at screen (300, 200) reports (310, 200, 40×20).
    return {widget->mapToGlobal(local.topLeft()), local.size()};
}

QAccessible::Role KvDrawnItemAccessible::role() const
{
    return isValid() ? items->drawnItemRole(item) : QAccessible::NoRole;
}

QAccessible::State KvDrawnItemAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    // Only tabs are marked selectable, while any role still reports whether the widget shows it
    // selected.
    state.selectable = role() == QAccessible::PageTab;
    state.selected = items->drawnItemSelected(item);
    state.invisible = !widget->isVisible();
    state.disabled = !widget->isEnabled();
    state.focusable = widget->focusPolicy() != Qt::NoFocus;
    // Both must hold: the widget has keyboard focus and names this item as focused; with the
    // default of -1 no item is ever focused.
    state.focused = widget->hasFocus() && items->drawnItemFocused() == item;
    return state;
}

void *KvDrawnItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Only the action interface is offered; any other type yields null.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                : nullptr;
}

QStringList KvDrawnItemAccessible::actionNames() const
{
    return {QAccessibleActionInterface::pressAction()};
}

void KvDrawnItemAccessible::doAction(const QString &actionName)
{
    // A press on an invalid item or under another action name is ignored.
    if (isValid() && actionName == QAccessibleActionInterface::pressAction())
        items->pressDrawnItem(item);
}
