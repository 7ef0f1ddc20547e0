/*
 * Gives each widget that implements KvDrawnItems an accessible interface whose children are its
 * drawn items, built by a factory Qt consults for every object it needs an interface for. Child
 * interfaces are made on first request, registered with Qt's accessibility cache and remembered in
 * children by item number, so the same number keeps yielding the same interface; the destructor
 * deletes them through the cache. Counts, names, rectangles, selection and focus all come from the
 * widget at the time of asking.
 */
#include "KvDrawnItemsAccessible.h"

#include "KvDrawnItemAccessible.h"
#include "KvDrawnItems.h"

#include <QWidget>

namespace {

QAccessibleInterface *drawnItemsFactory(const QString &className, QObject *object)
{
    // Answer for the most derived class only, not for each base class asked after it.
    auto *widget = qobject_cast<QWidget *>(object);
    // KvDrawnItems is no QObject, so qobject_cast cannot find it and dynamic_cast checks the
    // second base.
    auto *items = dynamic_cast<KvDrawnItems *>(object);
    if (!widget || !items || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    return new KvDrawnItemsAccessible(widget, items);
}

} // namespace

KvDrawnItemsAccessible::KvDrawnItemsAccessible(QWidget *widget, KvDrawnItems *items)
    : QAccessibleWidget(widget, items->drawnItemsRole()), items(items)
{
}

KvDrawnItemsAccessible::~KvDrawnItemsAccessible()
{
    // Each child was registered with the cache, so it is deleted through the cache by its id.
    for (QAccessible::Id id : std::as_const(children))
        QAccessible::deleteAccessibleInterface(id);
}

void KvDrawnItemsAccessible::installFactory()
{
    // A function-local static runs the lambda once, so however often this is called the factory is
    // installed once.
    static const bool installed = [] {
        QAccessible::installFactory(drawnItemsFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QString KvDrawnItemsAccessible::text(QAccessible::Text t) const
{
    // Without a name of its own, the widget is named by the item it shows selected.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        // The first selected item gives the name: segments "A", "B", "C" with "B" selected make
        // the widget "B"; with none selected the widget's usual text is used.
        for (int i = 0; i < childCount(); ++i)
            if (items->drawnItemSelected(i))
                return items->drawnItemName(i);
    }
    return QAccessibleWidget::text(t);
}

int KvDrawnItemsAccessible::childCount() const { return items->drawnItemCount(); }

QAccessibleInterface *KvDrawnItemsAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // A missing key yields id 0, which means none; numbers out of range were already refused
    // above.
    if (const QAccessible::Id id = children.value(index))
        return QAccessible::accessibleInterface(id);
    auto *item = new KvDrawnItemAccessible(widget(), items, index);
    children.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

int KvDrawnItemsAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *item = dynamic_cast<const KvDrawnItemAccessible *>(child);
    // Only items made for this same widget are counted.
    if (!item || item->owner() != widget())
        return -1;
    return item->index();
}

QAccessibleInterface *KvDrawnItemsAccessible::childAt(int x, int y) const
{
    // Qt passes screen coordinates; where items overlap, the lowest-numbered item containing the
    // point wins.
    const QPoint point = widget()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < childCount(); ++i)
        if (items->drawnItemRect(i).contains(point))
            return child(i);
    return nullptr;
}

QAccessibleInterface *KvDrawnItemsAccessible::focusChild() const
{
    // With no focused item drawnItemFocused gives -1, which child refuses, so focus without an
    // item reports no child.
    return widget()->hasFocus() ? child(items->drawnItemFocused()) : nullptr;
}
