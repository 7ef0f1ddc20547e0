#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QString>
#include <QTest>

// The ways a user operates a button, as tests name them in their data rows:
// "mouse" (a click), "keyboard" (Space on the focused control) and
// "accessible" (the action an assistive tool calls). Each must do exactly
// what the click does. The screens act once the input has returned: settle()
// before looking at what it did.
namespace UserPaths {

// action: QAccessibleActionInterface::pressAction() or toggleAction().
inline void operate(QAbstractButton *control, const QString &path, const QString &action)
{
    if (path == QStringLiteral("mouse")) {
        QTest::mouseClick(control, Qt::LeftButton);
    } else if (path == QStringLiteral("keyboard")) {
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, Qt::Key_Space);
    } else {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible && accessible->actionInterface());
        accessible->actionInterface()->doAction(action);
    }
}

} // namespace UserPaths
