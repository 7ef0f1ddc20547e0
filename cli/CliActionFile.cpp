/*
 * Reads an action file for the command-line tool. readBytes loads the bytes through the shared
 * bounded file reader and turns each failing status into a message. read then hands those bytes to
 * the application's action reader and copies each record's ID, time, action text and bytes into an
 * Action. A failure leaves actions empty and the message in error, so callers need only test
 * error.
 */
#include "CliActionFile.h"

#include "Base/OutsideText.h"
#include "Classes/Model/KvPwmModel.h"
#include "Classes/Model/KvToolsFiles.h"

QString CliActionFile::cannotRead(const QString &path, const QString &reason)
{
    return QStringLiteral("cannot read %1: %2").arg(OutsideText::quoted(path), reason);
}

std::optional<QByteArray> CliActionFile::readBytes(const QString &path, QString &error)
{
    KvTools::FileBytes source = KvTools::readFileBytes(path);
    // Three failing statuses (cannot open, not a regular file, read failed) share the cannotRead
    // message shape. An oversized file gets its own message naming both limits.
    switch (source.status) {
    case KvTools::FileBytes::Status::CannotOpen:
    case KvTools::FileBytes::Status::NotRegular:
    case KvTools::FileBytes::Status::ReadFailed:
        error = cannotRead(path, source.reason);
        return std::nullopt;
    case KvTools::FileBytes::Status::TooLong:
        error = QStringLiteral("%1 is not an action file: longer than %2 bytes, the size of "
                               "the most actions a file can hold (%3)")
                    .arg(path)
                    .arg(KvTools::kLongestActionFile)
                    .arg(KvTools::kMaxFileActions);
        return std::nullopt;
    case KvTools::FileBytes::Status::Read:
        break;
    }
    return std::move(source.bytes);
}

CliActionFile CliActionFile::read(const QString &path)
{
    CliActionFile file;
    const std::optional<QByteArray> bytes = readBytes(path, file.error);
    if (!bytes)
        return file;
    for (const KvPwmModel &record : KvTools::readActions(*bytes))
        file.actions.append({record.ID, record.time, record.action, record.bytes});
    return file;
}
