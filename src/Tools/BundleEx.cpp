#include "BundleEx.h"

#include <QFile>
#include <QSettings>
#include <QTranslator>

#include <map>
#include <memory>
#include <optional>

namespace {

const QString kLanguageCodeKey = QStringLiteral("AppLanguagesKey");
const QString kDefaultCode = QStringLiteral("en");

// The chosen code, read from the preferences once and kept in step by setLanguage.
std::optional<QString> &chosenCode()
{
    static std::optional<QString> code;
    return code;
}

// One table per language, loaded on first use. nullptr when the language has
// no table, so that the lookup can fall back to the key.
const QTranslator *tableFor(const QString &code)
{
    static std::map<QString, std::unique_ptr<QTranslator>> tables;
    auto found = tables.find(code);
    if (found == tables.end()) {
        auto table = std::make_unique<QTranslator>();
        const QString path = QStringLiteral(":/i18n/calyxor_%1.qm").arg(code);
        if (!QFile::exists(path) || !table->load(path))
            table.reset();
        found = tables.emplace(code, std::move(table)).first;
    }
    return found->second.get();
}

} // namespace

QString BundleEx::languageCode()
{
    std::optional<QString> &code = chosenCode();
    if (!code)
        code = QSettings().value(kLanguageCodeKey, kDefaultCode).toString();
    return *code;
}

void BundleEx::setLanguage(const QString &code)
{
    QSettings settings;
    settings.setValue(kLanguageCodeKey, code);
    settings.sync();
    chosenCode() = code;
}

QString BundleEx::localizedStringForKey(const QString &key, const QString &value)
{
    if (const QTranslator *table = tableFor(languageCode())) {
        const QString text = table->translate("", key.toUtf8().constData());
        if (!text.isEmpty())
            return text;
    }
    return value.isEmpty() ? key : value;
}
