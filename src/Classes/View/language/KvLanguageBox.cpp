/*
 * Keeps a combo box in step with a LanguageSelection. An item the user activates is passed to the
 * selection, and the program-wide language notification makes the box re-read the stored choice
 * and show it. showChoice moves the current index under a signal blocker, so showing a choice
 * never reports a pick back. Key and wheel handling keep a closed box from stepping through the
 * languages.
 */
#include "KvLanguageBox.h"

#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/View/accessibility/KvComboBoxAccessible.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QWheelEvent>

KvLanguageBox::KvLanguageBox(QObject *screen, QWidget *parent)
    : QComboBox(parent), languageSelection(screen)
{
    addItems(languageSelection.languages());
    setFocusPolicy(Qt::TabFocus);
    KvComboBoxAccessible::setName(this, KvLocalized(KV_KEY("language")));
    // textActivated fires only for a user's pick, not for setCurrentIndex, so the box showing a
    // choice never switches the language itself.
    connect(this, &QComboBox::textActivated, this,
            [this](const QString &name) { languageSelection.setLanguage(name); });
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this, [this](QObject *) {
                languageSelection.followStoredChoice();
                showChoice();
                KvComboBoxAccessible::setName(this, KvLocalized(KV_KEY("language")));
            });
}

void KvLanguageBox::applyStoredChoice()
{
    languageSelection.applyStoredChoice();
    showChoice();
}

void KvLanguageBox::showChoice()
{
    const QSignalBlocker quiet(this);
    // findText gives -1 for a language not in the list, which leaves no item shown.
    setCurrentIndex(findText(languageSelection.language()));
}

void KvLanguageBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        showPopup();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        event->ignore();
        return;
    case Qt::Key_Space: // opens the list
        break;
    default:
        // A typed letter would pick the item it starts.
        if (!event->text().isEmpty()) {
            event->ignore();
            return;
        }
    }
    QComboBox::keyPressEvent(event);
}

void KvLanguageBox::wheelEvent(QWheelEvent *event)
{
    // Scrolling the page past the box must not switch the language.
    event->ignore();
}
