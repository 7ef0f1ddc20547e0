#pragma once

#include "Api/BoardLimits.h"
#include "Base/FileBytes.h"
#include "Classes/Model/KvPwmModel.h"
#include "Classes/Model/KvRavikPwmModel.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <array>
#include <optional>

// Action files (".rob"): a 16-byte head ("ACT-40", the number of actions,
// eight reserved bytes of which byte 12 is a layout marker) followed by one
// 248-byte record per action, each the record's time, 55 55, four zero bytes
// and the 40 servo slots (position, x, y); little-endian throughout. The
// readers take any bytes: whatever does not fill a whole record is ignored.
namespace KvTools {

constexpr int kActionFileHeadSize = 16;
// The most actions a file can count in its head; a longer file is read that far.
constexpr int kMaxFileActions = 0xFFFF;
constexpr int kMaxActionGroup = BoardLimits::kHighestGroup;
// The longest file the format can describe: its head and kMaxFileActions records.
constexpr qint64 kLongestActionFile = kActionFileHeadSize + qint64(kMaxFileActions) * 248;

// An action file's bytes (see FileBytes), at most kLongestActionFile.
inline FileBytes readFileBytes(const QString &path)
{
    return readFileBytes(path, kLongestActionFile);
}

// How writing a file ended.
struct FileWrite
{
    enum class Status
    {
        Written,
        NotRegular, // the path names a folder, a pipe or a device, left as it is
        Failed,
    };
    Status status = Status::Written;
    QString reason; // the system's words, or what the path names instead of a file

    explicit operator bool() const { return status == Status::Written; }
};
// Writes the whole file or leaves whatever was at path as it was. A path
// that names a regular file through a symbolic link is written through it;
// one that names anything else is refused, since replacing a pipe or a
// device with a file would leave whatever reads it waiting for nothing.
FileWrite writeFileAtomically(const QString &path, const QByteArray &bytes);

// What the open panel yields. One file chosen without multiple selection
// gives its path and its actions; otherwise the display names of the
// well-numbered files and their actions, in the same order. All empty when
// cancelled or when no file was accepted.
template <typename Record>
struct OpenedActionFiles
{
    QString path;
    QList<Record> records;
    QStringList names;
    QList<QList<Record>> groups;

    bool isEmpty() const { return path.isEmpty() && names.isEmpty(); }
};

QList<KvPwmModel> readActions(const QByteArray &fileBytes);
QList<KvRavikPwmModel> readRavikActions(const QByteArray &fileBytes);
// Nothing when the file cannot be read, after telling the user why; an
// empty list without a word for a file that holds no actions.
QList<KvPwmModel> openFile(const QString &path);
QList<KvRavikPwmModel> openRavikFile(const QString &path);

// The bytes of an action file holding the records in list order.
QByteArray changeToData(const QList<KvPwmModel> &records);
QByteArray changeToData(const QList<KvRavikPwmModel> &records);
// Asks where to save and writes the file in one step: a failed or cancelled
// save leaves any file already there as it was, and a failure is told. A
// name ending in ".csv" or ".tsv" saves a sheet (KvSheetFile), unless the
// sheet would not give the actions back. True when written.
bool saveFileWith(const QList<KvPwmModel> &records);
bool saveFileWith(const QList<KvRavikPwmModel> &records);

// The open panel for action files; one file may also be a sheet (".csv",
// ".tsv"), whose problems are told. Several files are read as numbered
// groups (see groupNumberOfName), and names that give no group are
// reported once with "file_error".
OpenedActionFiles<KvPwmModel> openFileAllowsMultipleSelection(bool multiple);
OpenedActionFiles<KvRavikPwmModel> openFileAllowsMultipleSelectionRavik(bool multiple);
// One sound file, or an empty URL when cancelled.
QUrl openFileMusic();

// The board's action-group slot a file is meant for: the digits that start
// its name, up to the first "号" (or "號"); nothing when the name has no
// mark, does not start with a digit, or gives a number beyond kMaxActionGroup.
std::optional<int> groupNumberOfName(const QString &displayName);

// Where the controls of servos 1 to 16 sit in the layout that marker 2 names.
const std::array<QPoint, BoardLimits::kRobotServoCount> &returnVelmarxy();

} // namespace KvTools
