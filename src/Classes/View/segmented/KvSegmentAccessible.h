/*
 * Declares the accessible face of one segment: a leaf with no object of its own, role PageTab, a
 * name it cannot change and a single press action. Children, key bindings and text setting are
 * stubbed out.
 */
#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

class KvSegmentedControl;

// One segment of a segmented control, seen by assistive tools as a tab that
// can be pressed to select it.
class KvSegmentAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    KvSegmentAccessible(KvSegmentedControl *control, int index);

    bool isValid() const override;
    QObject *object() const override;
    QAccessibleInterface *parent() const override;
    // A segment is a leaf: no children, no child index, nothing under a point.
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    // Ignored, since the name always comes from the control's localized title.
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    // The press action has no key binding.
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    KvSegmentedControl *segmentedControl() const { return control; }
    int index() const { return segment; }

private:
    // QPointer turns null when the control is destroyed; isValid checks this.
    QPointer<KvSegmentedControl> control;
    int segment;
};
