#pragma once

#include "Api/BoardReplies.h"
#include "Api/UsbHidDelegate.h"
#include "Classes/Logic/board/KvBoardOperations.h"
#include "Classes/Logic/board/KvBoardRoute.h"
#include "Classes/Logic/console/KvConsoleConfig.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/Logic/list/KvActionListSnapshot.h"
#include "Classes/Logic/list/KvActionListStore.h"
#include "Classes/Logic/run/KvRunFlags.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class ActionGroupDownload;
class KvActionListEditor;
class KvActionRecord;
class KvConsoleView;
class KvOnlineRun;
class KvRunControl;
class KvSoftStart;
class SerialLinkController;
class usbHid;

// A console's logic, without widgets: the gate every command passes
// (KvCommandGate) and the dispatch of the commands to the console's jobs,
// each a class of its own: the editing of the action list
// (KvActionListEditor), the online run (KvRunControl), what is asked of
// the board (KvBoardOperations), and the link a frame takes (KvBoardRoute).
//
// How records are held: the jobs are written once against the list's
// storage primitives (KvActionListStore); KvConsoleLogicOf<Record> holds
// the list as a QList of records and implements them, asking
// KvConsoleRecordTraits<Record> for what differs between record kinds. The
// normal console is KvConsoleLogicOf<KvPwmModel>, the robot console
// KvConsoleLogicOf<KvRavikPwmModel>.
class KvConsoleLogic : public QObject, public UsbHidDelegate, protected KvActionListStore
{
    Q_OBJECT

public:
    // The tags of the console's controls (buttonClick) and menu items (menuclick).
    using Tag = KvTags::Tag;
    using enum KvTags::Tag;
    using MoveType = KvBoardOperations::MoveType;
    static constexpr MoveType kMoveDeviation = KvBoardOperations::kMoveDeviation;
    static constexpr MoveType kMovePosition = KvBoardOperations::kMovePosition;

    KvConsoleLogic(KvConsoleConfig config, KvConsoleView &view, usbHid &hid,
                   QObject *parent = nullptr);
    ~KvConsoleLogic() override;

    const KvConsoleConfig &config() const { return consoleConfig; }

    // The normal console's serial link; the robot console has none.
    void setSerialLink(SerialLinkController *serialLink) { route.setSerialLink(serialLink); }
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
    bool runStopped() const { return flags.stop; } // no online run is in progress
    bool runLoops() const { return flags.loop; }
    // The run ends as the run button would end it (the serial port it went
    // through is gone, say).
    void stopOnlineRun();

    // The board's action-group slot, as the group box shows it.
    QString groupText() const { return board->groupText(); }
    // The list's editing: its selection, total time, undo steps, sheets and
    // save reminder. Commands that change the list pass the gate here first.
    KvActionListEditor &listEditor() const { return *editor; }

    using KvActionListStore::actionCount;
    using KvActionListStore::hasModelCopy;
    using KvActionListStore::recordAt;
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
    KvOnlineRun &onlineRun() const;
    KvSoftStart &softStart() const { return *soft; }
    ActionGroupDownload &groupDownload() const { return board->groupDownload(); }

    // The link's events, while this console is its delegate.
    void usbhidDidRecvData(const quint8 *data, int length) override;
    void usbhidDidReadServos(const BoardReplies::JoinedReading &reading) override;
    // The link came or went.
    void connectionDidChange(bool connected);

    // Keystrokes in the group box; the box shows the returned text.
    QString groupTextDidChange(const QString &text) { return board->groupTextDidChange(text); }

    // Undo and redo: may the list be put back now (not while a run or a
    // download goes on; the user is told of a download)? The editor then
    // puts it back; only the list changes: nothing goes to the board.
    bool mayRestoreList();

    // A spreadsheet's text pasted as new actions after the selected one (at
    // the end without a selection), as one undo step. A bad cell pastes
    // nothing and is told, naming its row and column; so is a text without
    // actions. False when nothing was pasted.
    bool pasteActionsText(const QString &text);

Q_SIGNALS:
    // The user changed the action list (an undo step): how it was, how it is.
    void listEdited(const KvActionListSnapshot &before, const KvActionListSnapshot &after);

protected:
    KvConsoleView &view() const { return consoleView; }
    // The jobs reach the list through its primitives only.
    KvActionListStore &listStore() { return *this; }

    // Open (append false) or merge (append true) an action file; save the list.
    virtual void openActions(bool append) = 0;
    virtual void saveActions() = 0;

private:
    friend struct KvConsoleLogicTestAccess; // tests set the run state without a run

    void runRowCommand(int tag);

    KvConsoleConfig consoleConfig;
    KvConsoleView &consoleView;
    usbHid &hid;
    // Read by the run thread, with the route: both outlive the run below.
    KvRunFlags flags;
    KvBoardRoute route;
    bool allRowsShown = true; // the show-all button offers "select_none"
    bool started = false;
    bool shown = false;
    std::unique_ptr<KvSoftStart> soft;
    std::unique_ptr<KvActionListEditor> editor;
    std::unique_ptr<KvBoardOperations> board;
    // Last: its thread reads the flags and the route above, so it ends first.
    std::unique_ptr<KvRunControl> runControl;
};
