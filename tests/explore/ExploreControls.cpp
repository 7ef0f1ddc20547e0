/*
 * Lists the widgets a step can aim at on one place of the window, sorts each into the kind of
 * input it takes, tells whether it can take input now, and gives it a printable name. of walks a
 * tab's widget tree with findChildren, keeps the order that call returns, and filters it through
 * isControl. A step names its control by index into that list. kindOf uses the same type tests as
 * isControl, and any other widget falls through to Items.
 */
#include "ExploreControls.h"

#include "AppDelegate.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/View/KvTag.h"
#include "Classes/View/segmented/KvSegmentedControl.h"
#include "Classes/View/slider/KvSlider.h"
#include "Classes/View/table/KvActionTableView.h"
#include "Classes/View/topbar/KvTopBlackView.h"
#include "Classes/View/window/KvTabView.h"
#include "ExploreStep.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>

namespace ExploreControls {

namespace {

// Controls left out: the serial port would open a real device, and the
// corner button of a table is not something users aim at.
bool leftOut(const QWidget *widget)
{
    return KvTag::of(widget) == KvTags::kTagSerialOpen ||
           QByteArray(widget->metaObject()->className()) == "QTableCornerButton";
}

bool isControl(const QWidget *widget)
{
    // Left-out widgets are dropped before any type test, so a button with the serial-open tag
    // never counts.
    if (leftOut(widget))
        return false;
    // A read-only field takes no typing, so it is not a control.
    if (const auto *field = qobject_cast<const QLineEdit *>(widget))
        return !field->isReadOnly();
    // Segmented controls are kept here although kindOf has no test for them, so they come out as
    // Items.
    return qobject_cast<const KvSlider *>(widget) ||
           qobject_cast<const QAbstractButton *>(widget) ||
           qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const KvActionTableView *>(widget) ||
           qobject_cast<const KvSegmentedControl *>(widget);
}

} // namespace

QList<QWidget *> of(const AppDelegate &app, int place)
{
    // The top bar is one control on its own; a step picks one of its drawn items.
    if (place == ExploreStep::kTopBar)
        return {app.viewTop()};
    // Places outside the tab range, kBoard among them, have no controls.
    if (place < 0 || place >= app.tabView()->count())
        return {};
    QList<QWidget *> controls;
    for (QWidget *widget : app.tabView()->widget(place)->findChildren<QWidget *>()) {
        if (isControl(widget))
            controls.append(widget);
    }
    return controls;
}

Kind kindOf(const QWidget *control)
{
    // The tests run in this order, so a widget that matches several gets the first kind.
    if (qobject_cast<const KvSlider *>(control))
        return Kind::Slider;
    if (qobject_cast<const QAbstractButton *>(control))
        return Kind::Button;
    if (qobject_cast<const QLineEdit *>(control))
        return Kind::Field;
    if (qobject_cast<const QComboBox *>(control))
        return Kind::Choice;
    if (qobject_cast<const KvActionTableView *>(control))
        return Kind::Table;
    // Everything left, the segmented controls and the top bar among them, draws its own items.
    return Kind::Items;
}

bool usable(const QWidget *control)
{
    // A null control is never usable, and a visible widget in a hidden window is not usable
    // either.
    return control && control->isVisible() && control->isEnabled() &&
           control->window()->isVisible();
}

QString nameOf(const QWidget *control)
{
    // The name comes from the widget's accessible name first, then the accessibility interface's
    // name, then a button's text.
    QString name = control->accessibleName();
    if (name.isEmpty()) {
        if (QAccessibleInterface *face =
                QAccessible::queryAccessibleInterface(const_cast<QWidget *>(control)))
            name = face->text(QAccessible::Name);
    }
    if (name.isEmpty()) {
        if (const auto *button = qobject_cast<const QAbstractButton *>(control))
            name = button->text();
    }
    const int tag = KvTag::of(control);
    QString what = QString::fromLatin1(control->metaObject()->className());
    if (tag != 0)
        what += QStringLiteral(" tag %1").arg(tag);
    // A nameless KvSlider with tag 7 gives KvSlider tag 7; named Run, it gives "Run" (KvSlider tag
    // 7).
    return name.isEmpty() ? what : QStringLiteral("\"%1\" (%2)").arg(name, what);
}

} // namespace ExploreControls
