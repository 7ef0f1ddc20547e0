#pragma once

#include <QAccessibleWidget>
#include <QHash>

class KvDrawnItems;

// What assistive tools see of a widget that draws its own items (the
// segmented control, the top bar): the widget with one pressable child per
// item, each with its localized name and selected state.
class KvDrawnItemsAccessible : public QAccessibleWidget
{
public:
    KvDrawnItemsAccessible(QWidget *widget, KvDrawnItems *items);
    ~KvDrawnItemsAccessible() override;

    // Makes Qt ask us for every widget that implements KvDrawnItems (once per process).
    static void installFactory();

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    KvDrawnItems *items;
    mutable QHash<int, QAccessible::Id> children;
};
