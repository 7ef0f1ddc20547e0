#include "LastFolder.h"

#include "AppSettings.h"

#include <QDir>
#include <QFileInfo>

namespace LastFolder {

QString start()
{
    const QString folder = AppSettings::value(AppSettings::kLastFolderKey);
    // A folder removed, renamed or on a disk that is gone: start at home.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QDir::homePath();
    return folder;
}

void remember(const QString &chosenPath)
{
    if (chosenPath.isEmpty())
        return;
    const QString folder = QFileInfo(chosenPath).absolutePath();
    if (folder != AppSettings::value(AppSettings::kLastFolderKey))
        AppSettings::setValue(AppSettings::kLastFolderKey, folder);
}

} // namespace LastFolder
