#include "KvComboBoxAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QList>

namespace {

QAccessibleInterface *comboBoxFactory(const QString &className, QObject *object)
{
    // Answer for the most derived class only, not for each base class asked after it.
    auto *box = qobject_cast<QComboBox *>(object);
    if (!box || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    return new KvComboBoxAccessible(box); // Qt's accessibility cache owns it
}

} // namespace

KvComboBoxAccessible::KvComboBoxAccessible(QComboBox *box)
    : QAccessibleWidget(box, QAccessible::ComboBox)
{
}

void KvComboBoxAccessible::installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(comboBoxFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void KvComboBoxAccessible::setName(QComboBox *box, const QString &name)
{
    installFactory();
    // Qt makes a box's interface as soon as an item is first chosen; one made
    // before the factory was installed goes, so that the next one is this.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(box);
    if (made && !dynamic_cast<KvComboBoxAccessible *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    box->setAccessibleName(name);
    if (QLineEdit *editor = box->lineEdit())
        editor->setAccessibleName(name);
}

QComboBox *KvComboBoxAccessible::box() const
{
    return static_cast<QComboBox *>(widget());
}

QString KvComboBoxAccessible::value() const
{
    return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
}

QString KvComboBoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return value();
    // Its own name, else the label it is the buddy of; a box with neither is
    // still announced by its value rather than not at all.
    const QString own = QAccessibleWidget::text(t);
    return own.isEmpty() && t == QAccessible::Name ? value() : own;
}

// The list only while it is open: closed, it is a hidden window whose
// current item would still claim the focus.
QList<QWidget *> KvComboBoxAccessible::parts() const
{
    QList<QWidget *> parts;
    if (box()->view()->isVisible())
        parts.append(box()->view());
    if (box()->isEditable())
        parts.append(box()->lineEdit());
    return parts;
}

int KvComboBoxAccessible::childCount() const
{
    return int(parts().size());
}

QAccessibleInterface *KvComboBoxAccessible::child(int index) const
{
    return QAccessible::queryAccessibleInterface(parts().value(index));
}

int KvComboBoxAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return child ? int(parts().indexOf(child->object())) : -1;
}

QAccessibleInterface *KvComboBoxAccessible::childAt(int x, int y) const
{
    for (QWidget *part : parts())
        if (part->rect().contains(part->mapFromGlobal(QPoint(x, y))))
            return QAccessible::queryAccessibleInterface(part);
    return nullptr;
}

QAccessibleInterface *KvComboBoxAccessible::focusChild() const
{
    if (box()->view()->isVisible() && box()->view()->hasFocus())
        return QAccessible::queryAccessibleInterface(box()->view());
    // An editable box is the focus proxy of its text field, which never has
    // the focus itself; the field is where typing goes.
    return box()->isEditable() ? QAccessible::queryAccessibleInterface(box()->lineEdit()) : nullptr;
}

QStringList KvComboBoxAccessible::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

// Opens or closes the list, as Qt's own combo box does: the popup is no
// modal window, the call returns at once.
void KvComboBoxAccessible::doAction(const QString &actionName)
{
    if (!box()->isEnabled() || !actionNames().contains(actionName))
        return;
    if (box()->view()->isVisible())
        box()->hidePopup();
    else
        box()->showPopup();
}
