#pragma once

#include "Api/BoardReplies.h"
#include "Classes/Logic/console/KvConsoleConfig.h"
#include "Classes/Logic/list/KvActionListSnapshot.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <optional>

class KvActionListStore;
class KvConsoleView;
struct KvRunFlags;

// The editing of a console's action list: adding, inserting, updating,
// deleting, copying and pasting actions, undo and redo, the selection, the
// total time, the file shown in the path bar and the save reminder. Every
// change made through it is one undo step (listEdited). It never talks to
// the board; the console gates its commands before they reach it.
class KvActionListEditor : public QObject
{
    Q_OBJECT

public:
    KvActionListEditor(KvActionListStore &store, KvConsoleView &view, const KvConsoleConfig &config,
                       const KvRunFlags &runFlags, QObject *parent = nullptr);

    qint64 selectIndex() const { return selected; }
    // -1 selects the last action, and stays -1 only while the list is empty.
    void setSelectIndex(qint64 index);
    bool hasSelection() const;

    // The buttons' edits (add, delete, update, insert) and the table menu's
    // copy and pastes, each one undo step.
    void editList(int tag);
    void copyOrPaste(int menuTag);
    // A spreadsheet's text pasted after the selected action (at the end
    // without one); a bad cell or a text without actions pastes nothing and
    // is told. False when nothing was pasted.
    bool pasteActionsText(const QString &text);
    QString selectedActionText() const;
    QString allActionsText() const;
    // Positions read back from the board appended as an action, one undo step.
    void appendReading(const QList<BoardReplies::ServoReading> &readings);
    // Undo and redo: the list and selection as the snapshot holds them.
    void restoreList(const KvActionListSnapshot &snapshot);

    // An edit of the list starts: the storage notes what it changes from
    // here on. An opening's edit holds the file state too.
    void listEditBegins(bool withFile = false);
    // It ended: a change, if there was one, is told as an undo step and the
    // save reminder set; an opening's end sets its own reminder.
    void listEditEnded();
    void fileEditEnded();

    // A cell of the table is being edited (-1: none); the record's refresh
    // notification concerns this console only meanwhile.
    void setEditedRow(qsizetype row) { editedRow = row; }
    void refreshEditedRow();
    void tableSelectionDidChange(qint64 row);
    // The row an online run or a download is sending: selected and shown.
    void followRow(qsizetype index, const QString &actionText);

    // After actions were loaded from a file: the last row selected, the list
    // renumbered and shown, the save reminder cleared after an opening and
    // set after a merge (the merged list is saved nowhere).
    void listWasLoaded(bool merged);
    void listWasSaved() { setSaveReminder(false); }
    void showFilePath(const QString &path);
    // The save reminder is due: actions were added or changed since the list
    // was last opened or saved. An empty list has nothing to save.
    bool hasUnsavedActions() const;
    void setSaveReminder(bool due);

    // The action time field: keystrokes (the field shows the returned text),
    // and the shortest time enforced when editing ends.
    QString actionTimeTextDidChange(const QString &text);
    void enforceMinimumActionTime();

    // Sums the times and shows the total in seconds.
    void setActionTime();
    qint64 totalTimeMs() const { return timeSum; }
    // A number of seconds as the total time label shows it, without the "s":
    // two decimals at most, no trailing zeros ("1.25", "12", "0").
    static QString FloatKeepTwoBitsAndRemoveAllZero(double value);

    void showSelectedButtonPlay();

Q_SIGNALS:
    // The user changed the action list (an undo step): how it was, how it is.
    void listEdited(const KvActionListSnapshot &before, const KvActionListSnapshot &after);

private:
    void addAction();
    void actionWasAppended();
    void deleteAction();
    void updateAction();
    void insertAction();
    void reSetCode(qsizetype first);
    // Tells the views of a splice: count rows at first replaced by put ones.
    void showSplice(qsizetype first, qsizetype count, qsizetype put);
    bool endListEdit();
    // The selection, its play button and the total follow a changed list.
    void showListState();
    void warnWhenOverLimit();
    KvConsoleFileState fileState() const;
    void restoreFileState(const KvConsoleFileState &file);

    KvActionListStore &store;
    KvConsoleView &view;
    const KvConsoleConfig &config;
    const KvRunFlags &runFlags;
    std::atomic<qint64> selected{-1};
    qint64 timeSum = 0;       // ms
    QString filePath;         // what the path bar shows
    bool reminderSet = false; // what the save reminder was last told
    qsizetype editedRow = -1;
    // What an edit under way found before it started.
    qint64 selectionBeforeEdit = -1;
    std::optional<KvConsoleFileState> fileBeforeEdit;
};
