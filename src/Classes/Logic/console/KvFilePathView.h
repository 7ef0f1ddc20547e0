#pragma once

#include <QString>
#include <QtGlobal>

// What the console logic asks of the file path bar.
class KvFilePathView
{
public:
    virtual ~KvFilePathView() = default;

    // The path label: the last opened or dropped action file.
    virtual void setFilePathText(const QString &path) = 0;
    // The save reminder: the list's count and whether it has unsaved edits.
    virtual void setSaveReminder(qsizetype actionCount, bool move) = 0;
    // A passing notice beside the path, for things the user should know
    // but need not answer (a soft start that slowed the first step).
    virtual void showNotice(const QString &text) = 0;
};
