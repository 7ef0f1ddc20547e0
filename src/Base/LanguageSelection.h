#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// A screen's language box, as logic: the display name it shows (`language`),
// the names it offers (`languages`), and the switch that stores the choice and
// announces it with "KvChangeLanguageNotification" so that every screen, the
// top bar and the tab labels apply their texts again.
class LanguageSelection
{
public:
    static inline const QString kSimplified = QStringLiteral("简体");
    static inline const QString kTraditional = QStringLiteral("繁體");
    static inline const QString kEnglish = QStringLiteral("English");

    // The box's items, in box order.
    static QStringList languageNames();
    // "zh-Hans", "zh-Hant", "en"; empty for a name outside the three.
    static QString codeForName(const QString &name);
    // The stored display name, or "English" when none is stored.
    static QString storedName();

    // screen is the announcement's object: the screen that made the change.
    explicit LanguageSelection(QObject *screen);

    const QString &language() const { return current; }
    const QStringList &languages() const { return names; }

    // The switch: nothing when name is already shown; otherwise store it,
    // change the lookup language (known names only), write both preferences
    // and announce the change once.
    void setLanguage(const QString &name);

    // The first start's defaults (English when nothing is stored), then the
    // shown name taken from the preferences without announcing anything.
    void applyStoredChoice();
    // A listener's refresh: the shown name follows the preferences.
    void followStoredChoice() { current = storedName(); }

private:
    QObject *screen;
    QString current;
    QStringList names;
};
