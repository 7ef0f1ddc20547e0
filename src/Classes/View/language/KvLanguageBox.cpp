#include "KvLanguageBox.h"

#include "Base/KvNotificationCenter.h"

#include <QSignalBlocker>

KvLanguageBox::KvLanguageBox(QObject *screen, QWidget *parent)
    : QComboBox(parent), languageSelection(screen)
{
    addItems(languageSelection.languages());
    setAccessibleName(QStringLiteral("Language / 语言 / 語言"));
    connect(this, &QComboBox::textActivated, this,
            [this](const QString &name) { languageSelection.setLanguage(name); });
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this, [this](QObject *) {
                languageSelection.followStoredChoice();
                showChoice();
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
