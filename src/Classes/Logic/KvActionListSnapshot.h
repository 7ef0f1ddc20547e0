#pragma once

#include <QtGlobal>

#include <any>

// A console's action list and selection at one moment, for undo and redo.
// The list is held as the console holds it (a QList of its record kind),
// implicitly shared: a snapshot costs a reference until the list changes.
struct KvActionListSnapshot
{
    std::any records;
    qint64 selection = -1;
};
