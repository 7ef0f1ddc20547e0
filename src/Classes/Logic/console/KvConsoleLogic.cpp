/*
 * Carries a console's commands from its screen to its jobs: each command first passes the gate
 * (KvCommandGate) fed with a snapshot of the route, run flags and download state, then goes to the
 * list editor, board operations or run control by its tag. The constructor builds the jobs in
 * dependency order (soft start, editor, board, run control) and routes their requests back through
 * buttonClick so they pass the gate too. The console takes the USB link's replies only once it is
 * both started and shown, and hands link losses to the run and board jobs.
 */
#include "KvConsoleLogic.h"

#include "Api/usbHid.h"
#include "Base/KvNotificationCenter.h"
#include "Base/KvToolsDialogs.h"
#include "Classes/Logic/board/SerialLinkController.h"
#include "Classes/Logic/console/KvCommandGate.h"
#include "Classes/Logic/console/KvConsoleView.h"
#include "Classes/Logic/list/KvActionListEditor.h"
#include "Classes/Logic/list/KvStepDifferences.h"
#include "Classes/Logic/run/KvRunControl.h"
#include "Classes/Logic/run/KvSoftStart.h"
#include "Classes/Model/KvActionRecord.h"

KvConsoleLogic::KvConsoleLogic(KvConsoleConfig config, KvConsoleView &view, usbHid &hid,
                               QObject *parent)
    : QObject(parent), consoleConfig(std::move(config)), consoleView(view), hid(hid), route(hid),
      soft(std::make_unique<KvSoftStart>(hid)),
      editor(std::make_unique<KvActionListEditor>(listStore(), view, consoleConfig, flags)),
      board(std::make_unique<KvBoardOperations>(KvBoardOperations::Parts{
          consoleConfig, view, hid, route, listStore(), *editor, *soft, flags})),
      runControl(std::make_unique<KvRunControl>(
          KvRunControl::Parts{flags, view, hid, route, listStore(), *editor, *soft}))
{
    connect(editor.get(), &KvActionListEditor::listEdited, this, &KvConsoleLogic::listEdited);
    // Commands a job asks for go through buttonClick, so they are gated like the user's own.
    connect(board.get(), &KvBoardOperations::commandWanted, this,
            [this](int tag) { buttonClick(tag); });
    connect(runControl.get(), &KvRunControl::musicWanted, this,
            [this] { buttonClick(kTagMusicPlay); });
    connect(&hid, &usbHid::unusableChanged, this,
            [this] { this->view().showBoardUnusable(this->hid.unusableReason().has_value()); });
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvRefreshTableNotification, editor.get(),
            &KvActionListEditor::refreshEditedRow);
}

KvConsoleLogic::~KvConsoleLogic()
{
    // The link outlives every console: it must not call into a gone one.
    hid.forgetDelegate(this);
}

void KvConsoleLogic::finishRuns()
{
    runControl->finish();
}

KvOnlineRun &KvConsoleLogic::onlineRun() const
{
    return runControl->onlineRun();
}

QString KvConsoleLogic::changesText(qsizetype row) const
{
    // The first row is compared with an empty frame, so its text lists every servo it sets.
    const QByteArray previous = row > 0 ? recordAt(row - 1).bytes : QByteArray();
    return KvStepDifferences::text(KvStepDifferences::between(previous, recordAt(row).bytes));
}

bool KvConsoleLogic::checkState(int tag)
{
    // Done before the gate, so a command that passes acts on a list whose times already meet the
    // minimum.
    editor->enforceMinimumActionTime();
    const KvCommandGate::State state{
        .serialOpen = route.viaSerial(),
        .usbAttached = route.usbAttached(),
        .running = !flags.stop,
        .downloading = hid.download,
        .overActionLimit = actionCount() > consoleConfig.actionLimit,
        .actionLimitKey = consoleConfig.actionsMaxKey,
    };
    const std::optional<QString> refusal = KvCommandGate::refusal(tag, state);
    // An empty key refuses without a message (a command during a run); a missing value lets the
    // command through.
    if (refusal && !refusal->isEmpty())
        KvTools::showTipForKey(*refusal);
    return !refusal;
}

void KvConsoleLogic::initData()
{
    if (started)
        return;
    // Set before the link is followed, so a second call does nothing.
    started = true;
    // A console set up behind another screen waits to be shown before it
    // takes the link's replies from the screen the user sees.
    if (shown)
        hid.setDelegate(this);
    connect(&hid, &usbHid::connectionChanged, this, &KvConsoleLogic::connectionDidChange);
    // Called at once with the present state, since the signal only reports later changes.
    connectionDidChange(hid.connection());
}

void KvConsoleLogic::viewWillAppear()
{
    // The link's replies and events go to the console being shown.
    if (started)
        hid.setDelegate(this);
}

void KvConsoleLogic::viewDidAppear()
{
    shown = true;
}

void KvConsoleLogic::viewDidDisappear()
{
    // A reading asked before the switch still comes back here (the link
    // answers the one who asked), so the action it makes is not lost.
    shown = false;
}

void KvConsoleLogic::connectionDidChange(bool connected)
{
    view().showLinkState(connected);
    // Only a lost link needs the run and the board jobs told; a new one only changes what the
    // screen shows.
    if (connected)
        return;
    runControl->linkLost();
    board->linkLost();
}

void KvConsoleLogic::stopOnlineRun()
{
    runControl->stop();
}

bool KvConsoleLogic::buttonClick(int tag, bool state)
{
    if (!checkState(tag))
        return false;
    switch (tag) {
    case kTagResetRows:
    case kTagSelectAll:
        runRowCommand(tag);
        break;
    case kTagResetServo:
        board->resetServos();
        break;
    case kTagReadDeviation:
    case kTagDownloadDeviation:
    case kTagResetDeviation:
        board->runDeviationCommand(tag);
        break;
    case kTagSerialOpen:
        // The robot console has no serial link, so the command passes the gate and does nothing.
        if (SerialLinkController *serial = route.serialLink())
            serial->openOrCloseSerialPort();
        break;
    case kTagRunAction:
    case kTagStopActions:
    case kTagSingleErase:
    case kTagAllErase:
    case kTagMotorOff:
    case kTagReadAngle:
    case kTagDownload:
        board->runBoardCommand(tag);
        break;
    case kTagLoop:
        runControl->setLoop(state);
        break;
    case kTagRunOnline:
        runControl->toggleRun();
        break;
    case kTagMusicOpen:
    case kTagMusicPlay:
    case kTagMusicStop:
        view().musicCommand(tag);
        break;
    case kTagAddAction:
    case kTagDeleteAction:
    case kTagUpdateAction:
    case kTagInsertAction:
        editor->editList(tag);
        break;
    case kTagOpenAction:
        openActions(false);
        break;
    case kTagIntegrateAction:
        openActions(true);
        break;
    case kTagSaveAction:
        saveActions();
        break;
    default:
        break;
    }
    // A tag that passed the gate but matches no case is still reported as accepted.
    return true;
}

void KvConsoleLogic::runRowCommand(int tag)
{
    if (tag == kTagResetRows) {
        Q_EMIT KvNotificationCenter::defaultCenter()->KvRefreshSliderTextFieldNotification(this);
        return;
    }
    // The button toggles: from the initial all shown, the first press shows fewer rows and offers
    // select_all.
    allRowsShown = !allRowsShown;
    view().setAllRowsShown(allRowsShown);
    view().setSelectAllTitle(allRowsShown ? KV_KEY("select_none") : KV_KEY("select_all"));
}

void KvConsoleLogic::menuclick(int tag)
{
    // Outside the gate: during a run or a download the menu does nothing, without a message.
    if (flags.stop && !hid.download)
        editor->copyOrPaste(tag);
}

void KvConsoleLogic::sliderTextFieldView(int servoId, int value, int type)
{
    board->moveServo(servoId, value, type);
}

void KvConsoleLogic::play(qsizetype row)
{
    runControl->play(row);
}

void KvConsoleLogic::usbhidDidRecvData(const quint8 *data, int length)
{
    board->replyArrived(data, length);
}

void KvConsoleLogic::usbhidDidReadServos(const BoardReplies::JoinedReading &reading)
{
    board->readingArrived(reading);
}

bool KvConsoleLogic::mayRestoreList()
{
    if (hid.download) {
        KvTools::showTipForKey(KV_KEY("progress"));
        return false;
    }
    // A run refuses silently; only a download is told, as progress.
    return flags.stop;
}

bool KvConsoleLogic::pasteActionsText(const QString &text)
{
    // Gated as an insert, so a refused paste leaves the editor untouched.
    return checkState(kTagInsertAction) && editor->pasteActionsText(text);
}
