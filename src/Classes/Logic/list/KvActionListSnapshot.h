#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QtGlobal>

#include <any>
#include <optional>

// What opening or merging an action file changes beside the list: the path
// the path bar shows and the servo rows' layout (which rows are shown, and
// where), which the file's last action stores.
struct KvConsoleFileState
{
    struct Row
    {
        bool shown = true;
        QPoint place;
        bool operator==(const Row &) const = default;
    };
    QString path;
    QList<Row> rows; // in servo order
};

// A console's action list and selection at one moment, for undo and redo,
// held as what makes it from the list next to it in the history (the list
// after it, for an undo; before it, for a redo): from row first on,
// `replaced` rows give way to records. A step thus costs the rows it
// touched, not the whole list, and is put back onto that neighbour only.
struct KvActionListSnapshot
{
    qsizetype first = 0;
    qsizetype replaced = 0;
    std::any records; // a QList of the console's record kind
    qint64 selection = -1;
    // Only the snapshots around an opening hold it: undoing another edit
    // leaves the rows as the user has set them since.
    std::optional<KvConsoleFileState> file;
};
