#pragma once

#include "Classes/Model/KvToolsRecords.h"

#include <QPoint>
#include <QString>
#include <QtGlobal>

// What the console logic needs from its screen. The screens implement it
// with widgets; tests with a recorder. Calls come on the main thread. A view
// must not report its own programmatic selection (selectRow) back to the
// logic as a user's selection.
class KvConsoleView
{
public:
    virtual ~KvConsoleView() = default;

    // The servo controls in servo order, from which new actions are made.
    virtual KvTools::ServoControls servoControls() const = 0;

    virtual QString actionTimeText() const = 0;
    virtual void setActionTimeText(const QString &text) = 0;
    virtual void setGroupText(const QString &text) = 0;
    virtual void setTotalTimeText(const QString &text) = 0;

    // The table shows the list anew (numbers, texts, times): the whole list
    // was replaced.
    virtual void reloadTable() = 0;
    // What changed in the list, told after the change, so that a table can
    // follow without starting over. A view without a table may reload.
    virtual void actionsInserted(qsizetype first, qsizetype count)
    {
        Q_UNUSED(first);
        Q_UNUSED(count);
        reloadTable();
    }
    virtual void actionsRemoved(qsizetype first, qsizetype count)
    {
        Q_UNUSED(first);
        Q_UNUSED(count);
        reloadTable();
    }
    // Rows first to last (inclusive) show new numbers, texts or times.
    virtual void actionsChanged(qsizetype first, qsizetype last)
    {
        Q_UNUSED(first);
        Q_UNUSED(last);
        reloadTable();
    }
    virtual void selectRow(qsizetype row) = 0;
    virtual void scrollToRow(qsizetype row) = 0;
    // Only the given row's play button is visible; -1 hides them all.
    virtual void showPlayButton(qsizetype row) = 0;

    // The path label: the last opened or dropped action file.
    virtual void setFilePathText(const QString &path) = 0;
    // A file's layout for the row of servoId (from 1): shown with its check box
    // checked and its top-left corner at place, or hidden with the box cleared.
    virtual void restoreRow(int servoId, bool shown, const QPoint &place) = 0;

    // The save reminder: the list's count and whether it has unsaved edits.
    virtual void setSaveReminder(qsizetype actionCount, bool move) = 0;

    // Every servo row shown (with its check box checked) or hidden.
    virtual void setAllRowsShown(bool shown) = 0;
    // The caption of the show-all / hide-all button: "select_none" or "select_all".
    virtual void setSelectAllTitle(const QString &titleKey) = 0;
    // Every row's position (deviation false) or deviation (true) shows value,
    // and the rows shake. Nothing is sent.
    virtual void setEveryRow(bool deviation, const QString &value) = 0;
    // The row of servoId (from 1) shows deviation value and shakes.
    virtual void showDeviation(int servoId, int value) = 0;

    // The servo rows show the positions of an action text. Nothing is sent.
    virtual void showActionInRows(const QString &actionText) = 0;
    // The music panel: its switch (music along with a run) and its commands
    // (tags 6001 open, 6002 play or pause, 6003 stop).
    virtual bool isMusicSwitchOn() const = 0;
    // The loop switch: a run started now plays its passes again and again.
    virtual bool isLoopSwitchOn() const = 0;
    virtual void musicCommand(int tag) = 0;

    // The USB link came or went: its indicator, label and pulse.
    virtual void showLinkState(bool connected) = 0;
    // A board is attached but cannot be opened (no permission): the link
    // label says so until it is gone or opened.
    virtual void showBoardUnusable(bool unusable) { Q_UNUSED(unusable); }
    // The run button's caption: "run_online" or "stop_running".
    virtual void setRunButtonTitle(const QString &titleKey) = 0;
    // The download button: idle (orange, "download") or busy (grey, "progress").
    virtual void showDownloadBusy(bool busy) = 0;
};
