#pragma once

#include <QString>

// The user's preferences, under their stored names. Each write is flushed
// to disk at once, so a crash right after a change keeps it.
namespace AppSettings {

inline const QString kAppLanguagesKey = QStringLiteral("AppLanguagesKey"); // language code
inline const QString kLanguageKey = QStringLiteral("language");            // display name
inline const QString kWindowZoomedKey = QStringLiteral("WindowZoomed");    // "1" or "0"
inline const QString kLastFolderKey = QStringLiteral("LastFolder");        // absolute path

// The stored value, or an empty text when there is none.
QString value(const QString &key);
bool contains(const QString &key);
void setValue(const QString &key, const QString &value);

} // namespace AppSettings
