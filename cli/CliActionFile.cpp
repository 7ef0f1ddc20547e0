#include "CliActionFile.h"

#include "Classes/Model/KvPwmModel.h"
#include "Tools/KvToolsFiles.h"

#include <QFile>

CliActionFile CliActionFile::read(const QString &path)
{
    CliActionFile file;
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        file.error = QStringLiteral("cannot read %1: %2").arg(path, source.errorString());
        return file;
    }
    for (const KvPwmModel &record : KvTools::readActions(source.readAll()))
        file.actions.append({record.ID, record.time, record.action, record.bytes});
    return file;
}
