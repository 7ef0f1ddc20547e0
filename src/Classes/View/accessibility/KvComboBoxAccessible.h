#pragma once

#include <QAccessibleWidget>

class QComboBox;

// What assistive tools see of a combo box: its name says what it chooses
// ("Baud rate"), its value what is chosen ("9600"). Qt on Linux names a
// combo box by its value, so that a box of numbers is announced as a bare
// number. A box without a name of its own keeps that behaviour. Its children
// are its list while the list is open and, when the box is editable, its
// text field.
class KvComboBoxAccessible : public QAccessibleWidget
{
public:
    explicit KvComboBoxAccessible(QComboBox *box);

    // Makes Qt build this interface for every combo box (once per process).
    static void installFactory();
    // Names the box and its text field, which assistive tools reach on its
    // own, and gives the box this interface.
    static void setName(QComboBox *box, const QString &name);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QComboBox *box() const;
    QString value() const;
    QList<QWidget *> parts() const;
};
