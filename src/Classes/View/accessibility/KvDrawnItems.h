#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>

// A widget that draws items of its own (tabs, segments, icons) and lets the
// user press them. Implementing this gives those items to assistive tools
// and UI automation as accessible children, see KvDrawnItemsAccessible.
class KvDrawnItems
{
public:
    virtual ~KvDrawnItems() = default;

    // The role of the widget that holds the items.
    virtual QAccessible::Role drawnItemsRole() const = 0;
    virtual int drawnItemCount() const = 0;
    virtual QString drawnItemName(int item) const = 0;
    virtual QAccessible::Role drawnItemRole(int item) const = 0;
    // In the widget's coordinates.
    virtual QRect drawnItemRect(int item) const = 0;
    virtual bool drawnItemSelected(int item) const = 0;
    // The item the keyboard acts on while the widget has focus; -1 for none.
    virtual int drawnItemFocused() const { return -1; }
    // As if the user clicked the item.
    virtual void pressDrawnItem(int item) = 0;
};
