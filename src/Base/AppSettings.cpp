#include "AppSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSettings>

#include <mutex>
#include <optional>

#include <sys/stat.h>

namespace AppSettings {

namespace {

// What a preferences file looks like from outside. QSettings writes it
// through a new file renamed over the old one, so every write gives a new
// inode; size and time catch a writer that rewrites it in place.
struct FileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const FileStamp &other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

std::optional<FileStamp> stampOf(const QString &file)
{
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(file).constData(), &status) != 0)
        return std::nullopt;
    return FileStamp{status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

// The values read so far, kept while the file is the one they were read
// from. Texts look the language up for every string they show: building a
// QSettings (paths, file check) for each was a large part of start-up.
class ReadCache
{
public:
    std::optional<QString> find(const QString &key)
    {
        std::lock_guard guard(lock);
        refresh();
        const auto found = values.constFind(key);
        return found == values.constEnd() ? std::nullopt : std::optional(*found);
    }

    void keep(const QString &key, const QString &value)
    {
        std::lock_guard guard(lock);
        values.insert(key, value);
    }

    // After a write of this process: whatever the file's stamp says.
    void forget()
    {
        std::lock_guard guard(lock);
        values.clear();
        owner.clear();
    }

private:
    // Another process, or a QSettings of this one, may have written the file.
    void refresh()
    {
        const QString names =
            QCoreApplication::organizationName() + u'/' + QCoreApplication::applicationName();
        if (names != owner) {
            owner = names;
            file = QSettings().fileName();
            values.clear();
        }
        const std::optional<FileStamp> now = stampOf(file);
        if (now != stamp) {
            stamp = now;
            values.clear();
        }
    }

    std::mutex lock;
    QString owner;
    QString file;
    std::optional<FileStamp> stamp;
    QHash<QString, QString> values;
};

ReadCache &cache()
{
    static ReadCache readCache;
    return readCache;
}

} // namespace

QString value(const QString &key)
{
    if (const std::optional<QString> known = cache().find(key))
        return *known;
    const QString read = QSettings().value(key).toString();
    cache().keep(key, read);
    return read;
}

bool contains(const QString &key) { return QSettings().contains(key); }

void setValue(const QString &key, const QString &value)
{
    {
        QSettings settings;
        settings.setValue(key, value);
        settings.sync();
    }
    cache().forget();
}

} // namespace AppSettings
