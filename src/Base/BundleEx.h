#pragma once

#include <QString>

// Text lookup that always answers from the language the user chose, whatever
// the system's language is. Each text is a key of the "Localizable" table;
// the tables are compiled from resources/translations into ":/i18n".
class BundleEx
{
public:
    // The text of key in the chosen language; a key without a text gives the
    // fallback value when that is not empty, and the key itself otherwise.
    static QString localizedStringForKey(const QString &key, const QString &value = {});

    // The chosen language code ("en", "zh-Hans", "zh-Hant"); "en" when none is stored.
    static QString languageCode();
    // Stores the code under "AppLanguagesKey" and writes the preferences at once.
    static void setLanguage(const QString &code);
};

// Marks a localization key in the code. Every key is written through it (or
// straight into KvLocalized), so that a test can find each one and check
// that all three tables have its text.
#define KV_KEY(key) QStringLiteral(key)

// Shorthand for the lookup, used wherever a text is shown.
inline QString KvLocalized(const QString &key) { return BundleEx::localizedStringForKey(key); }
