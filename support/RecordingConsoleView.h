/*
 * Stands in for the console's screen in tests: each call from the logic is stored in a public
 * field, as its last value, as a history list in call order, or per servo ID in a map, for the
 * test to check afterwards. The rows are PlainServoControls whose positions start at 500 plus
 * their index, and the music and loop switches are read from fields the test sets.
 */
#pragma once

#include "Classes/Logic/console/KvConsoleView.h"
#include "PlainServoControl.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <deque>
#include <map>
#include <optional>
#include <utility>

// Remembers what the logic asked of its screen.
class RecordingConsoleView : public KvConsoleView
{
public:
    explicit RecordingConsoleView(int servoCount)
    {
        for (int i = 0; i < servoCount; ++i) {
            // Row i shows 500 + i at x = 10 i, y = 20, so three rows show 500, 501 and 502 at x 0,
            // 10 and 20.
            rows.emplace_back(500 + i, QPointF(10.0 * i, 20.0));
            controls.append(&rows.back());
        }
    }

    KvTools::ServoControls servoControls() const override { return controls; }
    QString actionTimeText() const override { return timeText; }
    void setActionTimeText(const QString &text) override { timeText = text; }
    void setGroupText(const QString &text) override { groupText = text; }
    void setTotalTimeText(const QString &text) override { totalText = text; }
    void reloadTable() override { ++reloads; }
    void selectRow(qsizetype row) override
    {
        // selectedRow keeps the last row, and selectionHistory keeps every selection in order,
        // repeats included.
        selectedRow = row;
        selectionHistory.append(row);
    }
    void scrollToRow(qsizetype row) override { scrolledRow = row; }
    void showPlayButton(qsizetype row) override { playRow = row; }
    void setSaveReminder(qsizetype count, bool move) override
    {
        reminderCount = count;
        reminderMove = move;
    }
    void setFilePathText(const QString &path) override { filePath = path; }
    void showNotice(const QString &text) override { notices.append(text); }
    void restoreRow(int servoId, bool shown, const QPoint &place) override
    {
        // A later restore of the same servo replaces the earlier one.
        restoredRows[servoId] = {shown, place};
    }

    void setAllRowsShown(bool shown) override
    {
        // Changes the hidden flags that servoControls hands back to the logic, so the logic reads
        // its own choice back.
        for (PlainServoControl &row : rows)
            row.hidden = !shown;
    }
    void setSelectAllTitle(const QString &key) override { selectAllTitle = key; }
    void setEveryRow(bool deviation, const QString &value) override
    {
        everyRow = {deviation, value};
    }
    void showDeviation(int servoId, int value) override { deviations[servoId] = value; }
    void showActionInRows(const QString &actionText) override { rowsAction = actionText; }
    bool isMusicSwitchOn() const override { return musicSwitch; }
    bool isLoopSwitchOn() const override { return loopSwitch; }
    void musicCommand(int tag) override { musicCommands.append(tag); }
    void showLinkState(bool connected) override { linkStates.append(connected); }
    void showBoardUnusable(bool unusable) override { boardUnusable = unusable; }
    void setRunButtonTitle(const QString &key) override { runTitle = key; }
    void showDownloadBusy(bool busy) override
    {
        downloadBusy = busy;
        downloadBusyHistory.append(busy);
    }

    std::deque<PlainServoControl> rows; // stable addresses
    KvTools::ServoControls controls;
    QString timeText = QStringLiteral("1000");
    QString groupText;
    QString totalText;
    int reloads = 0;
    // -2 until the first call.
    qsizetype selectedRow = -2;
    QList<qsizetype> selectionHistory;
    qsizetype scrolledRow = -2;
    qsizetype playRow = -2;
    qsizetype reminderCount = -1;
    bool reminderMove = false;
    QString filePath;
    QStringList notices;
    std::map<int, std::pair<bool, QPoint>> restoredRows;
    QString selectAllTitle;
    // Empty until setEveryRow is called, so a test can tell a call that never came from a call
    // with false and empty text.
    std::optional<std::pair<bool, QString>> everyRow;
    std::map<int, int> deviations;
    QList<bool> linkStates;
    bool boardUnusable = false;
    QString rowsAction;
    bool musicSwitch = false;
    bool loopSwitch = false;
    QList<int> musicCommands;
    QString runTitle;
    // Unset until the first showDownloadBusy; downloadBusyHistory keeps each call in order.
    std::optional<bool> downloadBusy;
    QList<bool> downloadBusyHistory;
};
