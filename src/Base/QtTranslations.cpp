/*
 * Keeps at most one of Qt's own translation tables installed, matching BundleEx's current language
 * code. The installed code and table live in one function-local static, so follow can be called
 * after every language change.
 */
#include "QtTranslations.h"

#include "BundleEx.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>

#include <memory>

Q_LOGGING_CATEGORY(lcQtTexts, "calyxor.i18n", QtInfoMsg)

namespace QtTranslations {

namespace {

struct Installed
{
    // Starts as English with no table, so a first follow under English does nothing.
    QString code = QStringLiteral("en");
    std::unique_ptr<QTranslator> table;
};

Installed &installed()
{
    static Installed state;
    return state;
}

} // namespace

QString tableFor(const QString &code)
{
    if (code == QStringLiteral("zh-Hans"))
        return QStringLiteral("qtbase_zh_CN");
    if (code == QStringLiteral("zh-Hant"))
        return QStringLiteral("qtbase_zh_TW");
    return {};
}

bool follow()
{
    Installed &state = installed();
    const QString code = BundleEx::languageCode();
    if (code == state.code)
        return true;
    if (state.table)
        QCoreApplication::removeTranslator(state.table.get());
    state.table.reset();
    // The new code is recorded before loading. After a failed load, a second follow for the same
    // language returns true without retrying.
    state.code = code;

    const QString name = tableFor(code);
    if (name.isEmpty())
        return true;
    auto table = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!table->load(name, folder)) {
        qCWarning(lcQtTexts) << "Qt's own texts stay English: no" << name << "in" << folder;
        return false;
    }
    // The translator is installed only after a successful load, and the unique_ptr keeps it alive
    // while it stays installed.
    QCoreApplication::installTranslator(table.get());
    state.table = std::move(table);
    return true;
}

} // namespace QtTranslations
