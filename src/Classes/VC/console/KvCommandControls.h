#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

class KvConsoleLogic;
class KvImageTitleButton;
class KvSwitch;
class QAbstractButton;
class QPushButton;
class QWidget;

// The buttons and switches of a console, made so that every press goes to
// the console logic's dispatcher with the control's tag, however it came
// (mouse, keyboard, assistive tool). A switch the gate refuses goes back, so
// it shows what holds.
class KvCommandControls : public QObject
{
    Q_OBJECT
public:
    KvCommandControls(KvConsoleLogic &logic, QObject *parent);

    QPushButton *button(const QString &titleKey, int tag, QWidget *panel);
    KvImageTitleButton *imageButton(const QRect &frame, const QString &titleKey,
                                    const QString &image, int tag, QWidget *panel);
    KvSwitch *toggle(int tag, QWidget *panel);

    // The dispatcher: the tag of sender, with its checked state.
    void buttonClick(QAbstractButton *sender);
    // A switch's change; one the gate refuses is undone without a signal.
    void switchToggled(QAbstractButton *control, int tag, bool on);
    // The control of a tag, or none.
    QAbstractButton *controlWithTag(int tag) const;

private:
    KvConsoleLogic &logic;
    QList<QAbstractButton *> controls;
};
