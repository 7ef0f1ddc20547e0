#include "BundleEx.h"

#include "AppSettings.h"

#include <QFile>
#include <QTranslator>

#include <map>
#include <memory>

namespace {

const QString kDefaultCode = QStringLiteral("en");

// One table per language, loaded on first use. nullptr when the language has
// no table, so that the lookup can fall back to the key. Lookups run on the
// main thread only.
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

// Asked for every lookup: the preference is the one truth, also when another
// process of the program changed it (the preferences notice that cheaply).
QString BundleEx::languageCode()
{
    const QString code = AppSettings::value(AppSettings::kAppLanguagesKey);
    return code.isEmpty() ? kDefaultCode : code;
}

void BundleEx::setLanguage(const QString &code)
{
    AppSettings::setValue(AppSettings::kAppLanguagesKey, code);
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
