#include "KvLanguageBox.h"

#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/View/accessibility/KvComboBoxAccessible.h"

#include <QSignalBlocker>

KvLanguageBox::KvLanguageBox(QObject *screen, QWidget *parent)
    : QComboBox(parent), languageSelection(screen)
{
    addItems(languageSelection.languages());
    KvComboBoxAccessible::setName(this, KvLocalized(KV_KEY("language")));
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
    setCurrentIndex(findText(languageSelection.language()));
}
