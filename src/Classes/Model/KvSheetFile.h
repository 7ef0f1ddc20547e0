#pragma once

#include "Classes/Model/KvActionSheet.h"

#include <QString>

// Spreadsheet files of action lists: ".csv" comma separated, ".tsv" tab
// separated (KvActionSheet's text). Written in UTF-8; read in UTF-8, or in
// UTF-16 or UTF-32 when the file starts with their byte-order mark, as some
// spreadsheets save "Unicode text".
namespace KvSheetFile {

// The longest file a sheet may be: the longest text in UTF-16 with its mark.
constexpr qint64 kLongestFile = 2 * KvActionSheet::kMaxTextLength + 2;

// Whether a path names a sheet by its extension (any case).
bool isSheetPath(const QString &path);
// Tabs for ".tsv", commas for anything else.
KvActionSheet::Separator separatorFor(const QString &path);

struct Text
{
    enum class Status
    {
        Read,
        CannotOpen,
        NotRegular, // a folder, a pipe or a device
        ReadFailed, // a read failed part of the way through
        TooLong,    // longer than kLongestFile
        NotText,    // bytes that are not text in the encoding they claim
    };
    Status status = Status::Read;
    QString text;
    QString reason; // the system's words, or what the path names instead of a file
    // NotText: the encoding the file claims ("UTF-8", "UTF-16LE", ...) and
    // the line, from 1, where its text stops being well formed.
    QString encoding{};
    int row = 0;
};
Text read(const QString &path);

} // namespace KvSheetFile
