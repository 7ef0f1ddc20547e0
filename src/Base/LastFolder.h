#pragma once

#include <QString>

// The folder the file panels start in: the one the user last chose a file
// in, from any panel, kept in the preferences across runs.
namespace LastFolder {

// The folder last used while it is still a folder; the home folder otherwise.
QString start();
// Remembers the folder that holds chosenPath.
void remember(const QString &chosenPath);

} // namespace LastFolder
