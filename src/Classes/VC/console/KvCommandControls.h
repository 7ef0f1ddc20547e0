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
class QToolButton;
class QWidget;

// The buttons and switches of a console, made so that every press goes to
// the console logic's dispatcher with the control's tag, however it came
// (mouse, keyboard, assistive tool), once that input has been handled. A switch the gate refuses
// goes back, so it shows what holds.
class KvCommandControls : public QObject
{
    Q_OBJECT
public:
    // How a console's command buttons look: captions only (the normal
    // console) or an image beside each caption (the robot console).
    enum class Look
    {
        Captions,
        Images,
    };

    KvCommandControls(KvConsoleLogic &logic, Look look, QObject *parent);

    Look look() const { return buttonLook; }
    // A command button in the console's look; image is used by the Images look.
    QAbstractButton *command(const QString &titleKey, const QString &image, int tag,
                             QWidget *panel);
    // The height and the vertical gap of command buttons in this look.
    int commandHeight() const;
    int commandGap() const;

    QPushButton *button(const QString &titleKey, int tag, QWidget *panel);
    KvImageTitleButton *imageButton(const QRect &frame, const QString &titleKey,
                                    const QString &image, int tag, QWidget *panel);
    // A picture alone, without caption or border; accessibleKey names it.
    QToolButton *pictureButton(const QString &image, const QString &accessibleKey, int tag,
                               int side, QWidget *panel);
    static void setPicture(QToolButton *button, const QString &image, const QString &accessibleKey);
    // The picture a picture button shows.
    static QString pictureOf(const QAbstractButton *button);
    KvSwitch *toggle(int tag, QWidget *panel);

    // The dispatcher: the tag of sender, with its checked state. Every
    // command reaches the logic after the input that gave it has returned,
    // so the gate's messages and the commands' questions never open inside
    // a mouse, key or accessibility handler.
    void buttonClick(QAbstractButton *sender);
    void dispatch(int tag, bool state = false);
    // A switch's change; one the gate refuses is undone without a signal.
    void switchToggled(QAbstractButton *control, int tag, bool on);
    // The control of a tag, or none.
    QAbstractButton *controlWithTag(int tag) const;

private:
    void adopt(QAbstractButton *control);

    KvConsoleLogic &logic;
    Look buttonLook;
    QList<QAbstractButton *> controls;
};
