/*
 * Maps the language box's three display names to lookup codes and keeps the name currently shown.
 * A switch changes BundleEx's lookup language, stores the display name (not the code) in
 * AppSettings, and announces the change through KvNotificationCenter.
 */
#include "LanguageSelection.h"

#include "AppSettings.h"
#include "BundleEx.h"
#include "KvNotificationCenter.h"

QStringList LanguageSelection::languageNames() { return {kSimplified, kTraditional, kEnglish}; }

QString LanguageSelection::codeForName(const QString &name)
{
    if (name == kSimplified)
        return QStringLiteral("zh-Hans");
    if (name == kTraditional)
        return QStringLiteral("zh-Hant");
    if (name == kEnglish)
        return QStringLiteral("en");
    return {};
}

QString LanguageSelection::storedName()
{
    const QString name = AppSettings::value(AppSettings::kLanguageKey);
    return name.isEmpty() ? kEnglish : name;
}

LanguageSelection::LanguageSelection(QObject *screen) : screen(screen), names(languageNames()) {}

void LanguageSelection::setLanguage(const QString &name)
{
    // Choosing the name already shown announces nothing.
    if (name == current)
        return;
    current = name;
    const QString code = codeForName(name);
    // An unknown name is still stored and announced, but the lookup language stays as it was.
    if (!code.isEmpty())
        BundleEx::setLanguage(code);
    // Both preferences are written before anyone hears of the change, so
    // every listener reads one consistent state.
    AppSettings::setValue(AppSettings::kLanguageKey, name);
    Q_EMIT KvNotificationCenter::defaultCenter()->KvChangeLanguageNotification(screen);
}

void LanguageSelection::applyStoredChoice()
{
    // Defaults are written only when no name is stored at all. A stored name is read back without
    // calling BundleEx::setLanguage here.
    if (!AppSettings::contains(AppSettings::kLanguageKey)) {
        AppSettings::setValue(AppSettings::kLanguageKey, kEnglish);
        BundleEx::setLanguage(QStringLiteral("en"));
    }
    current = storedName();
}
