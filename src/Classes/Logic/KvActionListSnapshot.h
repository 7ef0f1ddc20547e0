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

// A console's action list and selection at one moment, for undo and redo.
// The list is held as the console holds it (a QList of its record kind),
// implicitly shared: a snapshot costs a reference until the list changes.
struct KvActionListSnapshot
{
    std::any records;
    qint64 selection = -1;
    // Only the snapshots around an opening hold it: undoing another edit
    // leaves the rows as the user has set them since.
    std::optional<KvConsoleFileState> file;
};
