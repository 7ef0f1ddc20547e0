#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

class KvDrawnItems;
class QWidget;

// One item a widget draws itself (a tab, a segment, an icon), seen by
// assistive tools as a child that can be pressed.
class KvDrawnItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    KvDrawnItemAccessible(QWidget *widget, KvDrawnItems *items, int item);

    bool isValid() const override;
    QObject *object() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    QWidget *owner() const { return widget; }
    int index() const { return item; }

private:
    QPointer<QWidget> widget;
    KvDrawnItems *items; // the widget itself, seen through its item interface
    int item;
};
