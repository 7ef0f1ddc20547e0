#pragma once

#include "Api/BoardLimits.h"
#include "Api/BoardReplies.h"
#include "Api/UsbHidDelegate.h"
#include "Classes/Logic/ActionGroupDownload.h"
#include "Classes/Logic/KvActionListSnapshot.h"
#include "Classes/Logic/KvConsoleConfig.h"
#include "Classes/Logic/KvOnlineRun.h"
#include "Classes/Logic/KvTags.h"
#include "Classes/Model/KvActionSheet.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <atomic>
#include <memory>
#include <optional>

class KvActionRecord;
class KvConsoleView;
class KvSoftStart;
class SerialLinkController;
class usbHid;

// The action console's state, its command gate and the editing of its
// action list, without widgets.
//
// How records are held: the algorithms (gate, selection rules, copy and
// paste, renumbering, totals) are written once here against a few storage
// primitives; KvConsoleLogicOf<Record> holds the list as a QList of records
// and implements them, asking KvConsoleRecordTraits<Record> for what differs
// between record kinds. The normal console is KvConsoleLogicOf<KvPwmModel>,
// the robot console KvConsoleLogicOf<KvRavikPwmModel>. A virtual
// call per edit costs nothing next to the edit, and keeps one Q_OBJECT class
// for both screens.
class KvConsoleLogic : public QObject, public UsbHidDelegate
{
    Q_OBJECT

public:
    // The tags of the console's controls (buttonClick) and menu items (menuclick).
    using Tag = KvTags::Tag;
    using enum KvTags::Tag;

    // The type of a servo row's move.
    enum MoveType : int
    {
        kMoveDeviation = 0,
        kMovePosition = 1,
    };

    static inline const QString kTimeActionMin = QString::number(BoardLimits::kShortestMoveMs);
    static constexpr int kMaxGroup = BoardLimits::kHighestGroup;

    KvConsoleLogic(KvConsoleConfig config, KvConsoleView &view, usbHid &hid,
                   QObject *parent = nullptr);
    ~KvConsoleLogic() override;

    const KvConsoleConfig &config() const { return consoleConfig; }

    // The normal console's serial link (tag 3000 and the position moves);
    // the robot console has none.
    void setSerialLink(SerialLinkController *serialLink) { serial = serialLink; }
    // Ends the run thread, so that nothing is sent through the serial link
    // after; the screen calls it before its panels, the link's among them, go.
    void finishRuns();

    // The deferred start: follow the link's state (at once with the present
    // state), and take the link's replies if the screen is shown by then.
    void initData();
    bool isSetUp() const { return started; }
    // The screen is about to be shown / was shown / was left for another.
    void viewWillAppear();
    void viewDidAppear();
    void viewDidDisappear();

    // The run state, changed only by the logic's own operations.
    bool runStopped() const { return stop; } // no online run is in progress
    bool runLoops() const { return loop; }
    // The run ends as the run button would end it (the serial port it went
    // through is gone, say).
    void stopOnlineRun();

    // The board's action-group slot, from kLowestGroup to kHighestGroup.
    QString action = QStringLiteral("0");
    qint64 timeSum = 0;                   // ms
    bool viewShow = false;
    bool firstAdjustment = true; // no deviation was moved since start

    qint64 selectIndex() const { return selected; }
    // -1 selects the last action, and stays -1 only while the list is empty.
    void setSelectIndex(qint64 index);

    virtual qsizetype actionCount() const = 0;
    virtual bool hasModelCopy() const = 0;
    // The action at row, for the table; row must be below actionCount().
    virtual const KvActionRecord &recordAt(qsizetype row) const = 0;
    // An edit of a cell of the table (key "time" or "action"), under the
    // record's own rules. The remembered copy is the listed record itself,
    // so the edit is pasted too.
    virtual void setValueAt(qsizetype row, const QVariant &value, const QString &key) = 0;
    // What the action at row changes from the one before it ("ID:7 500→700, …").
    QString changesText(qsizetype row) const;
    // Whether the action text takes edits (key "action"); the time always does.
    virtual bool actionTextIsEditable() const = 0;

    // The gate every command passes: false (after telling the user why,
    // when there is a reason to tell) when the command may not run now.
    bool checkState(int tag);
    // The command dispatcher; state is a switch's new state (the loop switch).
    // False when the gate refused the command: a switch then goes back.
    bool buttonClick(int tag, bool state = false);
    // The table's context menu.
    void menuclick(int tag);

    // A servo row moved by the user (type: MoveType).
    void sliderTextFieldView(int servoId, int value, int type);

    // A row's play button: sends that action once, over USB, ungated.
    void play(qsizetype row);
    KvOnlineRun &onlineRun() const { return *run; }
    KvSoftStart &softStart() const { return *soft; }
    ActionGroupDownload &groupDownload() const { return *download; }

    // The link's events, while this console is its delegate.
    void usbhidDidRecvData(const quint8 *data, int length) override;
    void usbhidDidReadServos(const BoardReplies::JoinedReading &reading) override;
    // One reply of the board, dispatched by its command byte.
    void analysisDidRecvData(const quint8 *data, int length);
    // The link came or went.
    void connectionDidChange(bool connected);

    // The user selected a row in the table.
    void tableSelectionDidChange(qint64 row);
    // An action was edited in its cell.
    void refreshTable();

    // Keystrokes in the group box and the action time field; the field
    // shows the returned text.
    QString groupTextDidChange(const QString &text);
    QString actionTimeTextDidChange(const QString &text);
    void actionTimeTextDidEndEditing();

    // Undo and redo: may the list be put back now (not while a run or a
    // download goes on; the user is told of a download)? Then the list and
    // selection as the snapshot holds them, put onto the list next to it in
    // the history. Only the list changes: nothing goes to the board.
    bool mayRestoreList();
    void restoreList(const KvActionListSnapshot &snapshot);

    // Spreadsheet exchange (KvActionSheet, tab separated): the selected
    // action or every action as text, empty without one.
    QString selectedActionText() const;
    QString allActionsText() const;
    // A spreadsheet's text pasted as new actions after the selected one (at
    // the end without a selection), as one undo step. A bad cell pastes
    // nothing and is told, naming its row and column; so is a text without
    // actions. False when nothing was pasted.
    bool pasteActionsText(const QString &text);

    // The save reminder is due: the list holds actions added or changed
    // since it was last opened or saved. An empty list has nothing to save.
    bool hasUnsavedActions() const { return reminderSet && actionCount() > 0; }

    // Sums the times and shows the total in seconds.
    void setActionTime();
    // A number of seconds as the total time label shows it, without the "s":
    // two decimals at most, no trailing zeros ("1.25", "12", "0").
    static QString FloatKeepTwoBitsAndRemoveAllZero(double value);

Q_SIGNALS:
    // The user changed the action list (an undo step): how it was, how it is.
    void listEdited(const KvActionListSnapshot &before, const KvActionListSnapshot &after);

protected:
    KvConsoleView &view() const { return consoleView; }

    // An edit of the list starts: the storage primitives note what they
    // change from here on. An opening's edit holds the file state too.
    void listEditBegins(bool withFile = false);
    // It ended: a change, if there was one, is told as an undo step (and
    // the save reminder set, but for an opening, which sets its own).
    void listEditEnded();
    void fileEditEnded();
    // What the primitives noted since listEditBegins, as the two neighbours
    // of an undo step: before (which puts the list back) and after (which
    // makes it again) get the rows; false when no row changed.
    virtual void beginJournal() = 0;
    virtual bool takeJournal(KvActionListSnapshot &before, KvActionListSnapshot &after) = 0;
    // Puts the snapshot's rows in place of the rows it replaces; how many it put.
    virtual qsizetype putBack(const KvActionListSnapshot &snapshot) = 0;
    void showFilePath(const QString &path);

    // Storage primitives of the list. A new action is made from the panel.
    virtual void insertFromPanel(qsizetype index) = 0;
    virtual void removeActionAt(qsizetype index) = 0;
    virtual void rememberCopyOf(qsizetype index) = 0;
    virtual void insertModelCopyAt(qsizetype index) = 0;
    // Numbers the actions from first on by their places.
    virtual void renumberFrom(qsizetype first) = 0;
    virtual qint64 sumOfTimes() const = 0;
    // Open (append false) or merge (append true) an action file; save the list.
    virtual void openActions(bool append) = 0;
    virtual void saveActions() = 0;

    // The actions from first on, count of them, as a spreadsheet's text.
    virtual QString sheetOf(qsizetype first, qsizetype count) const = 0;
    // Inserts at index the actions a spreadsheet's text holds; nothing and
    // the first bad cell when there is one.
    virtual std::optional<KvActionSheet::Problem> insertSheetAt(qsizetype index,
                                                                const QString &text) = 0;

    // The list as the online run plays it; one action of it.
    virtual QList<KvOnlineRun::Step> runSteps() const = 0;
    virtual KvOnlineRun::Step stepAt(qsizetype row) const = 0;

    // What the servo controls show when a row's play button is pressed.
    virtual QString playedActionText(qsizetype row) const { return recordAt(row).action; }

    // Positions read back from the board for "read_angle": the action of the servos that answered,
    // appended. False when none of the shown servos answered (nothing appended).
    virtual bool appendReading(const QList<BoardReplies::ServoReading> &readings) = 0;

    // After actions were loaded from a file: the last row selected, the
    // list renumbered and shown, the save reminder cleared after an opening
    // and set after a merge (the merged list is saved nowhere).
    void listWasLoaded(bool merged);
    // The row whose record is being edited in its cell; -1 otherwise.
    qsizetype editedRow = -1;
    // After a save: the save reminder cleared.
    void listWasSaved() { movelabel(false); }

private:
    friend struct KvConsoleLogicTestAccess; // tests set the run state without a run

    // The list edits the buttons make, each told as one undo step.
    void editList(int tag);

    void runOnline();
    void startRun();
    void showSoftStartNotice(int fromMs, int toMs, int maxSpeed, bool read);
    void runStepWasSent(quint64 runNumber, int index, const QString &actionText);
    void runPassesEnded(quint64 runNumber);
    void sendRunStep(const KvOnlineRun::Step &step);
    void runBoardCommand(int tag);
    void startDownload();
    void downloadSentAction(int index);
    void downloadFinished(ActionGroupDownload::Outcome outcome);
    void runRowCommand(int tag);
    void runDeviationCommand(int tag);
    void toggleAllRows();
    void readPositions();
    // The position reading under way ended without an answer.
    void positionReadingEnded(int command);
    void adjustDeviation(int servoId, int value);
    // What the console last sent to or read from the servo (0 before that).
    int deviationHeld(int servoId) const { return deviationsHeld.value(servoId, 0); }
    void positionsWereRead(const BoardReplies::JoinedReading &reading);
    void showReadPositions(const QList<BoardReplies::ServoReading> &readings);
    void deviationsWereRead(const BoardReplies::JoinedReading &reading);
    // The IDs of the servos whose rows are shown, ascending.
    QList<int> visibleServoIds() const;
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
    void showSelectedButtonPlay();
    void movelabel(bool move);
    void warnWhenOverLimit();
    KvConsoleFileState fileState() const;
    void restoreFileState(const KvConsoleFileState &file);
    void enforceMinimumActionTime();
    bool hasSelection() const;

    KvConsoleConfig consoleConfig;
    KvConsoleView &consoleView;
    // Read by the online run's thread.
    std::atomic<bool> stop{true};
    std::atomic<bool> loop{false};
    usbHid &hid;
    SerialLinkController *serial = nullptr;
    ActionGroupDownload *download; // a child
    KvSoftStart *soft;             // a child
    std::atomic<qint64> selected{-1};
    bool allRowsShown = true; // the show-all button offers "select_none"
    // Whom the position reading under way was asked for. The link joins one
    // reading at a time, a new request replacing the one before, so the
    // latest request owns the answer; it ends with that answer, its wait or
    // the link. An answer nobody owns any more (a soft start's that came
    // after it went without) makes nothing.
    enum class PositionReading
    {
        None,
        Action,
        SoftStart,
    };
    PositionReading positionReading = PositionReading::None;
    QHash<int, int> deviationsHeld; // servo ID -> deviation
    QString filePath;               // what the path bar shows
    bool reminderSet = false;       // what movelabel last told the save reminder
    bool started = false;
    // What an edit under way found before it started.
    qint64 selectionBeforeEdit = -1;
    std::optional<KvConsoleFileState> fileBeforeEdit;
    // Last: its thread reads the flags and the link above, so it ends first.
    std::unique_ptr<KvOnlineRun> run;
};
