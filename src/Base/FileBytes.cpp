#include "FileBytes.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KvTools {

namespace {

constexpr qint64 kChunk = 64 * 1024;

// Closes the descriptor it holds when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return fd; }

private:
    int fd;
};

QString systemWords(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("not a regular file but a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("not a regular file but a pipe");
    if (S_ISSOCK(mode))
        return QStringLiteral("not a regular file but a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("not a regular file but a device");
    return QStringLiteral("not a regular file");
}

FileBytes failure(FileBytes::Status status, QString reason)
{
    FileBytes file;
    file.status = status;
    file.reason = std::move(reason);
    return file;
}

// Reads until the end, whatever count each read hands over; one byte past
// the limit tells a file that is too long.
FileBytes readAll(int fd, qint64 limit, qint64 sizeHint)
{
    FileBytes file;
    file.bytes.reserve(std::clamp<qint64>(sizeHint, 0, limit) + 1);
    while (file.bytes.size() <= limit) {
        const qint64 wanted = std::min(kChunk, limit + 1 - file.bytes.size());
        const qsizetype had = file.bytes.size();
        file.bytes.resize(had + wanted);
        const ssize_t got = ::read(fd, file.bytes.data() + had, static_cast<size_t>(wanted));
        if (got < 0) {
            const int error = errno;
            file.bytes.resize(had);
            if (error == EINTR)
                continue;
            return failure(FileBytes::Status::ReadFailed, systemWords(error));
        }
        file.bytes.resize(had + got);
        if (got == 0)
            return file;
    }
    return failure(FileBytes::Status::TooLong, {});
}

} // namespace

bool existsAsOtherThanFile(const QString &path, QString *reason)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return false;
    if (reason)
        *reason = kindOf(info.st_mode);
    return true;
}

FileBytes readFileBytes(const QString &path, qint64 limit)
{
    // Looked at before opening, since opening a device can act on it (a
    // serial adapter's board resets); checked again on what was opened.
    if (QString kind; existsAsOtherThanFile(path, &kind))
        return failure(FileBytes::Status::NotRegular, kind);
    const Descriptor source(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (source.get() < 0)
        return failure(FileBytes::Status::CannotOpen, systemWords(errno));
    struct stat info = {};
    if (::fstat(source.get(), &info) != 0)
        return failure(FileBytes::Status::CannotOpen, systemWords(errno));
    if (!S_ISREG(info.st_mode))
        return failure(FileBytes::Status::NotRegular, kindOf(info.st_mode));
    // Not needed past the open; a file on a network share may need its reads to wait.
    const int flags = ::fcntl(source.get(), F_GETFL);
    if (flags < 0 || ::fcntl(source.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return failure(FileBytes::Status::CannotOpen, systemWords(errno));
    return readAll(source.get(), limit, info.st_size);
}

} // namespace KvTools
