#include "CliActionFile.h"

#include "Classes/Model/KvPwmModel.h"
#include "Classes/Model/KvToolsFiles.h"

CliActionFile CliActionFile::read(const QString &path)
{
    CliActionFile file;
    const KvTools::FileBytes source = KvTools::readFileBytes(path);
    switch (source.status) {
    case KvTools::FileBytes::Status::CannotOpen:
        file.error = QStringLiteral("cannot read %1: %2").arg(path, source.reason);
        return file;
    case KvTools::FileBytes::Status::TooLong:
        file.error = QStringLiteral("%1 is not an action file: longer than %2 bytes, the size of "
                                    "the most actions a file can hold (%3)")
                         .arg(path)
                         .arg(KvTools::kLongestActionFile)
                         .arg(KvTools::kMaxFileActions);
        return file;
    case KvTools::FileBytes::Status::Read:
        break;
    }
    for (const KvPwmModel &record : KvTools::readActions(source.bytes))
        file.actions.append({record.ID, record.time, record.action, record.bytes});
    return file;
}
