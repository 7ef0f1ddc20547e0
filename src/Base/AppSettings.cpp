#include "AppSettings.h"

#include <QSettings>

namespace AppSettings {

QString value(const QString &key) { return QSettings().value(key).toString(); }

bool contains(const QString &key) { return QSettings().contains(key); }

void setValue(const QString &key, const QString &value)
{
    QSettings settings;
    settings.setValue(key, value);
    settings.sync();
}

} // namespace AppSettings
