/*
 * Factory for a console's controls. Each control carries an integer tag and is recorded so that
 * controlWithTag can find it. Buttons pass their clicks to buttonClick, which sends the tag and
 * checked state to the logic after the current input event has returned. Switches pass their
 * toggles to switchToggled, which undoes the change quietly when the logic returns false. The Look
 * chosen at construction decides whether command() makes caption buttons or image buttons.
 */
#include "KvCommandControls.h"

#include "Base/BundleEx.h"
#include "Base/KvAfterInput.h"
#include "Classes/Logic/console/KvConsoleLogic.h"
#include "Classes/VC/console/KvMainLayout.h"
#include "Classes/View/KvTag.h"
#include "Classes/View/button/KvImageTitleButton.h"
#include "Classes/View/button/KvSwitch.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/image/KvToolsImages.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

constexpr int kImageCommandGap = 10;
// Dynamic property holding a picture button's image name, so setPicture can skip reloading the
// same icon and pictureOf can read it back.
const char *const kPictureProperty = "kvPicture";
const QString kPictureButtonStyle =
    QStringLiteral("QToolButton { border: none; background: transparent; }"
                   "QToolButton:focus { border: 1px solid palette(highlight);"
                   " border-radius: 8px; }");

} // namespace

KvCommandControls::KvCommandControls(KvConsoleLogic &logic, Look look, QObject *parent)
    : QObject(parent), logic(logic), buttonLook(look)
{
}

void KvCommandControls::adopt(QAbstractButton *control)
{
    // clicked carries a checked flag, but buttonClick reads isChecked from the button itself.
    connect(control, &QAbstractButton::clicked, this, [this, control] { buttonClick(control); });
    controls.append(control);
}

QAbstractButton *KvCommandControls::command(const QString &titleKey, const QString &image, int tag,
                                            QWidget *panel)
{
    // Caption buttons ignore image. Image buttons get an empty frame, so the caller must set the
    // geometry.
    if (buttonLook == Look::Captions)
        return button(titleKey, tag, panel);
    return imageButton(QRect(), titleKey, image, tag, panel);
}

int KvCommandControls::commandHeight() const
{
    return buttonLook == Look::Captions ? KvViewInit::captionHeight()
                                        : KvImageTitleButton::kDefaultHeight;
}

int KvCommandControls::commandGap() const
{
    return buttonLook == Look::Captions ? KvMainLayout::kButtonGap : kImageCommandGap;
}

QPushButton *KvCommandControls::button(const QString &titleKey, int tag, QWidget *panel)
{
    QPushButton *control = KvViewInit::buttonWithTitle(titleKey, tag, panel);
    adopt(control);
    return control;
}

KvImageTitleButton *KvCommandControls::imageButton(const QRect &frame, const QString &titleKey,
                                                   const QString &image, int tag, QWidget *panel)
{
    auto *control = new KvImageTitleButton(frame, titleKey, image, tag, panel);
    adopt(control);
    return control;
}

QToolButton *KvCommandControls::pictureButton(const QString &image, const QString &accessibleKey,
                                              int tag, int side, QWidget *panel)
{
    // The icon size is set before setPicture, because the icon is built for the button's current
    // icon size.
    auto *control = new QToolButton(panel);
    KvTag::set(control, tag);
    control->resize(side, side);
    control->setIconSize(QSize(side, side));
    control->setToolButtonStyle(Qt::ToolButtonIconOnly);
    control->setCursor(Qt::PointingHandCursor);
    // Strong focus lets the keyboard reach the button; the style sheet draws a rounded highlight
    // only while it has focus.
    control->setFocusPolicy(Qt::StrongFocus);
    control->setStyleSheet(kPictureButtonStyle);
    setPicture(control, image, accessibleKey);
    adopt(control);
    return control;
}

void KvCommandControls::setPicture(QToolButton *button, const QString &image,
                                   const QString &accessibleKey)
{
    // The icon is rebuilt only when the name changes. The accessible name is set on each call, so
    // repeating the call after a language change renames the button.
    if (button->property(kPictureProperty).toString() != image) {
        button->setIcon(KvTools::iconNamed(image, button->iconSize()));
        button->setProperty(kPictureProperty, image);
    }
    button->setAccessibleName(KvLocalized(accessibleKey));
}

QString KvCommandControls::pictureOf(const QAbstractButton *button)
{
    return button->property(kPictureProperty).toString();
}

KvSwitch *KvCommandControls::toggle(int tag, QWidget *panel)
{
    auto *control = new KvSwitch(panel);
    KvTag::set(control, tag);
    // Uses toggled rather than clicked, so a setChecked from code also reaches the logic unless
    // the switch's signals are blocked, as they are during the revert below.
    connect(control, &QAbstractButton::toggled, this,
            [this, control, tag](bool on) { switchToggled(control, tag, on); });
    // Switches do not go through adopt, so each change is dispatched once, through toggled only.
    controls.append(control);
    return control;
}

void KvCommandControls::buttonClick(QAbstractButton *sender)
{
    // A button that is not checkable reports false.
    dispatch(KvTag::of(sender), sender->isChecked());
}

void KvCommandControls::dispatch(int tag, bool state)
{
    // The logic's result is discarded here; only switches act on a refusal.
    KvTools::afterInput(this, [this, tag, state] { logic.buttonClick(tag, state); });
}

void KvCommandControls::switchToggled(QAbstractButton *control, int tag, bool on)
{
    // QPointer becomes null if the switch is destroyed before the deferred call runs.
    KvTools::afterInput(this, [this, control = QPointer<QAbstractButton>(control), tag, on] {
        // Nothing is undone when the logic accepts, the switch is gone, or its state has changed
        // again since. Otherwise it is set back with signals blocked, so the undo is not
        // dispatched as a new change.
        if (logic.buttonClick(tag, on) || !control || control->isChecked() != on)
            return;
        const QSignalBlocker quiet(control);
        control->setChecked(!on);
    });
}

QAbstractButton *KvCommandControls::controlWithTag(int tag) const
{
    // Linear search in creation order: with duplicate tags the first control wins, and an unknown
    // tag gives null.
    for (QAbstractButton *control : controls) {
        if (KvTag::of(control) == tag)
            return control;
    }
    return nullptr;
}
