#pragma once

#include <QByteArray>
#include <QString>

namespace KvTools {

// A file's bytes, read without trusting the size the system reports: never
// more than limit bytes. Only a regular file is read: a pipe without a
// writer would block, and a device may never end or act on being opened.
// A read that fails half-way is a failure, never a shorter file.
struct FileBytes
{
    enum class Status
    {
        Read,
        CannotOpen,
        NotRegular, // a folder, a pipe, a socket or a device
        ReadFailed, // the system failed a read part of the way through
        TooLong,    // holds more than the limit
    };
    Status status = Status::Read;
    QByteArray bytes; // empty unless Read
    // The system's words for CannotOpen and ReadFailed; for NotRegular, what
    // the path names instead of a file.
    QString reason;
};
FileBytes readFileBytes(const QString &path, qint64 limit);

// Whether path names something that exists and is not a regular file, once
// symbolic links are followed; what it is, in reason, when given.
bool existsAsOtherThanFile(const QString &path, QString *reason = nullptr);

} // namespace KvTools
