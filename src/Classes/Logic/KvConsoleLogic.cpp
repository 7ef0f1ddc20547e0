#include "KvConsoleLogic.h"

#include "Api/BoardFrames.h"
#include "Api/usbHid.h"
#include "Base/KvNotificationCenter.h"
#include "Base/KvToolsDialogs.h"
#include "Base/NumberText.h"
#include "Classes/Logic/KvConsoleView.h"
#include "Classes/Logic/KvSoftStart.h"
#include "Classes/Logic/KvStepDifferences.h"
#include "Classes/Logic/SerialLinkController.h"
#include "Classes/Model/KvActionRecord.h"
#include "Classes/Model/KvToolsRecords.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

// While the serial port is open only editing, the serial link and the run work.
constexpr std::array kSerialOpenTags{
    KvTags::kTagResetRows,    KvTags::kTagSelectAll,    KvTags::kTagSerialOpen,
    KvTags::kTagAddAction,    KvTags::kTagDeleteAction, KvTags::kTagUpdateAction,
    KvTags::kTagInsertAction, KvTags::kTagLoop,         KvTags::kTagRunOnline};
// Commands that need a board on a link.
constexpr std::array kBoardTags{KvTags::kTagReadDeviation, KvTags::kTagDownloadDeviation,
                                KvTags::kTagRunAction,     KvTags::kTagStopActions,
                                KvTags::kTagSingleErase,   KvTags::kTagAllErase,
                                KvTags::kTagDownload,      KvTags::kTagRunOnline,
                                KvTags::kTagMotorOff,      KvTags::kTagReadAngle};
// What still works during an online run.
constexpr std::array kDuringRunTags{KvTags::kTagRunOnline, KvTags::kTagLoop, KvTags::kTagResetRows};

template <std::size_t N> bool isOneOf(const std::array<KvTags::Tag, N> &tags, int tag)
{
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void tip(const QString &key)
{
    KvTools::showTipWithMessage(KvLocalized(key));
}

bool ask(const QString &key)
{
    return KvTools::showCancelAndOkWithMessage(KvLocalized(key));
}

// "read_angle_erro 4,7": the message followed by the servos that did not answer.
void tipMissingServos(const QString &key, const QList<int> &missing)
{
    if (missing.isEmpty()) {
        tip(KV_KEY("read_success"));
        return;
    }
    QStringList ids;
    for (const int id : missing)
        ids.append(QString::number(id));
    KvTools::showTipWithMessage(KvLocalized(key) + u' ' + ids.join(u','));
}

QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

// Digits past max become max; leadingInt saturates, so a long run of digits
// cannot overflow.
QString clampedDigits(const QString &digits, int max)
{
    return NumberText::leadingInt(digits) > max ? QString::number(max) : digits;
}

} // namespace

KvConsoleLogic::KvConsoleLogic(KvConsoleConfig config, KvConsoleView &view, usbHid &hid,
                               QObject *parent)
    : QObject(parent), consoleConfig(std::move(config)), consoleView(view), hid(hid),
      download(new ActionGroupDownload(&hid, this)), soft(new KvSoftStart(hid, this)),
      run(std::make_unique<KvOnlineRun>(
          stop, loop, [this](const KvOnlineRun::Step &step) { sendRunStep(step); }))
{
    connect(run.get(), &KvOnlineRun::stepSent, this, &KvConsoleLogic::runStepWasSent);
    connect(run.get(), &KvOnlineRun::passesEnded, this, &KvConsoleLogic::runPassesEnded);
    connect(download, &ActionGroupDownload::actionSent, this, &KvConsoleLogic::downloadSentAction);
    connect(download, &ActionGroupDownload::finished, this, &KvConsoleLogic::downloadFinished);
    connect(soft, &KvSoftStart::softened, this, &KvConsoleLogic::showSoftStartNotice);
    connect(soft, &KvSoftStart::positionsAsked, this,
            [this] { positionReading = PositionReading::SoftStart; });
    connect(&hid, &usbHid::replyWaitExpired, this, &KvConsoleLogic::positionReadingEnded);
    connect(&hid, &usbHid::unusableChanged, this,
            [this] { this->view().showBoardUnusable(this->hid.unusableReason().has_value()); });
    // A run whose frames do not reach the board plays nothing: it stops at
    // the first failure, which the link has told the user of.
    connect(&hid, &usbHid::frameNotWritten, this, [this](const QByteArray &frame) {
        const int command = BoardFrames::commandOf(frame);
        if (!stop && command == BoardFrames::MoveMany)
            stopOnlineRun();
        positionReadingEnded(command);
    });
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvRefreshTableNotification, this, &KvConsoleLogic::refreshTable);
}

KvConsoleLogic::~KvConsoleLogic()
{
    // The link outlives every console: it must not call into a gone one.
    hid.forgetDelegate(this);
}

void KvConsoleLogic::finishRuns()
{
    stop = true;
    run->finish();
}

void KvConsoleLogic::setSelectIndex(qint64 index)
{
    selected = index == -1 ? qint64(actionCount()) - 1 : index;
}

QString KvConsoleLogic::changesText(qsizetype row) const
{
    const QByteArray previous = row > 0 ? recordAt(row - 1).bytes : QByteArray();
    return KvStepDifferences::text(KvStepDifferences::between(previous, recordAt(row).bytes));
}

bool KvConsoleLogic::hasSelection() const
{
    const qint64 index = selected;
    return index >= 0 && index < actionCount();
}

bool KvConsoleLogic::checkState(int tag)
{
    enforceMinimumActionTime();
    const bool serialOpen = consoleConfig.usesSerialPort && hid.serial;
    if (serialOpen && !isOneOf(kSerialOpenTags, tag)) {
        tip(KV_KEY("operation_fail"));
        return false;
    }
    if (!serialOpen && isOneOf(kBoardTags, tag)) {
        if (!hid.connection()) {
            tip(KV_KEY("connect_robot"));
            return false;
        }
        if (tag == kTagDownload && actionCount() > consoleConfig.actionLimit && stop) {
            tip(consoleConfig.actionsMaxKey);
            return false;
        }
    }
    if (!stop && !isOneOf(kDuringRunTags, tag))
        return false;
    if (hid.download) {
        tip(KV_KEY("progress"));
        return false;
    }
    return true;
}

void KvConsoleLogic::initData()
{
    if (started)
        return;
    started = true;
    // A console set up behind another screen waits to be shown before it
    // takes the link's replies from the screen the user sees.
    if (viewShow)
        hid.setDelegate(this);
    connect(&hid, &usbHid::connectionChanged, this, &KvConsoleLogic::connectionDidChange);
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
    viewShow = true;
}

void KvConsoleLogic::viewDidDisappear()
{
    // A reading asked before the switch still comes back here (the link
    // answers the one who asked), so the action it makes is not lost.
    viewShow = false;
}

void KvConsoleLogic::connectionDidChange(bool connected)
{
    view().showLinkState(connected);
    if (connected)
        return;
    positionReading = PositionReading::None;
    if (!stop) {
        stopOnlineRun();
        tip(KV_KEY("stop_run"));
    }
    // The download ended with the link, whichever screen is shown: a flag
    // left set would keep every screen saying "progress".
    view().showDownloadBusy(false);
    hid.download = false;
}

bool KvConsoleLogic::buttonClick(int tag, bool state)
{
    if (!checkState(tag))
        return false;
    switch (tag) {
    case kTagResetRows:
    case kTagSelectAll:
    case kTagResetServo:
        runRowCommand(tag);
        break;
    case kTagReadDeviation:
    case kTagDownloadDeviation:
    case kTagResetDeviation:
        runDeviationCommand(tag);
        break;
    case kTagSerialOpen:
        if (serial)
            serial->openOrCloseSerialPort();
        break;
    case kTagRunAction:
    case kTagStopActions:
    case kTagSingleErase:
    case kTagAllErase:
    case kTagMotorOff:
    case kTagReadAngle:
    case kTagDownload:
        runBoardCommand(tag);
        break;
    case kTagLoop:
        loop = state;
        break;
    case kTagRunOnline:
        runOnline();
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
        editList(tag);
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
    return true;
}

void KvConsoleLogic::runOnline()
{
    if (actionCount() == 0) {
        tip(KV_KEY("add_action_tips"));
        return;
    }
    // Starting a run starts or pauses the music along with it; while a run
    // is in progress the gate keeps the music button out, so stopping one
    // leaves the music alone.
    if (view().isMusicSwitchOn())
        buttonClick(kTagMusicPlay);
    if (stop) {
        // The run does what the switch shows, however it was toggled.
        loop = view().isLoopSwitchOn();
        stop = false;
        view().setRunButtonTitle(KV_KEY("stop_running"));
        startRun();
    } else {
        stopOnlineRun();
    }
}

void KvConsoleLogic::stopOnlineRun()
{
    view().setRunButtonTitle(KV_KEY("run_online"));
    stop = true;
    loop = false;
    soft->cancel();
    run->cancel();
}

// The first step leaves once the soft start lets it; the rest follow it.
void KvConsoleLogic::startRun()
{
    QList<KvOnlineRun::Step> steps = runSteps();
    const KvOnlineRun::Step first = steps.first();
    soft->start(first, [this, steps = std::move(steps)](const KvOnlineRun::Step &softened) mutable {
        steps.first() = softened;
        run->start(std::move(steps));
    });
}

void KvConsoleLogic::showSoftStartNotice(int fromMs, int toMs, int maxSpeed, bool read)
{
    const QString key = read ? KV_KEY("soft_start_notice") : KV_KEY("soft_start_unread");
    view().showNotice(KvLocalized(key).arg(QString::number(toMs), QString::number(fromMs),
                                           QString::number(maxSpeed)));
}

void KvConsoleLogic::sendRunStep(const KvOnlineRun::Step &step)
{
    // The run thread: both senders hand the frame on without blocking.
    if (serial)
        serial->sendAction(step.moveFrame, step.serialFrame);
    else
        hid.sendRunFrame(step.moveFrame);
}

void KvConsoleLogic::runStepWasSent(quint64 runNumber, int index, const QString &actionText)
{
    if (runNumber != run->currentRun() || index >= actionCount())
        return;
    setSelectIndex(index);
    view().selectRow(index);
    view().scrollToRow(index);
    showSelectedButtonPlay();
    view().showActionInRows(actionText);
}

void KvConsoleLogic::runPassesEnded(quint64 runNumber)
{
    if (runNumber != run->currentRun() || stop)
        return;
    stop = true;
    view().setRunButtonTitle(KV_KEY("run_online"));
    const bool linkUp = (serial && serial->isSerialPortOpen()) || hid.connection();
    tip(linkUp ? KV_KEY("run_over") : KV_KEY("stop_run"));
}

void KvConsoleLogic::play(qsizetype row)
{
    // A start waiting for the servos' positions (a run's) goes first: a play
    // now would replace it, leaving the run without its steps.
    if (row < 0 || row >= actionCount() || soft->isWaiting())
        return;
    setSelectIndex(row);
    view().selectRow(row);
    // Always over USB, also while the serial port is open.
    soft->start(stepAt(row),
                [this](const KvOnlineRun::Step &step) { hid.sendData(step.moveFrame); });
    view().showActionInRows(playedActionText(row));
    showSelectedButtonPlay();
}

void KvConsoleLogic::runRowCommand(int tag)
{
    switch (tag) {
    case kTagResetRows:
        Q_EMIT KvNotificationCenter::defaultCenter()->KvRefreshSliderTextFieldNotification(this);
        break;
    case kTagSelectAll:
        toggleAllRows();
        break;
    case kTagResetServo:
        view().setEveryRow(false, QStringLiteral("500"));
        hid.sendReSetAllSteer();
        break;
    default:
        break;
    }
}

void KvConsoleLogic::toggleAllRows()
{
    allRowsShown = !allRowsShown;
    view().setAllRowsShown(allRowsShown);
    view().setSelectAllTitle(allRowsShown ? KV_KEY("select_none") : KV_KEY("select_all"));
}

void KvConsoleLogic::runDeviationCommand(int tag)
{
    switch (tag) {
    case kTagReadDeviation:
        if (ask(KV_KEY("replace_deviation")))
            hid.sendReadDeviation(visibleServoIds());
        break;
    case kTagDownloadDeviation:
        if (ask(KV_KEY("download_dev_tips")))
            hid.sendDownloadDeviation(visibleServoIds());
        break;
    case kTagResetDeviation:
        view().setEveryRow(true, QStringLiteral("0"));
        break;
    default:
        break;
    }
}

void KvConsoleLogic::runBoardCommand(int tag)
{
    const int group = NumberText::leadingInt(action);
    switch (tag) {
    case kTagRunAction:
        hid.sendActionsRun(group);
        break;
    case kTagStopActions:
        hid.sendStopActions();
        break;
    case kTagSingleErase:
        hid.sendRemoveActions(group); // asks first
        break;
    case kTagAllErase:
        hid.sendRemoveActions(-1);
        break;
    case kTagMotorOff:
        tip(KV_KEY("motor_off_tips"));
        hid.sendMotorLost(visibleServoIds());
        break;
    case kTagReadAngle:
        readPositions();
        break;
    case kTagDownload:
        startDownload();
        break;
    default:
        break;
    }
}

void KvConsoleLogic::startDownload()
{
    if (actionCount() == 0) {
        tip(KV_KEY("add_action_first"));
        return;
    }
    QList<QByteArray> frames;
    frames.reserve(actionCount());
    for (qsizetype i = 0; i < actionCount(); ++i)
        frames.append(recordAt(i).bytes);
    view().showDownloadBusy(true);
    download->start(NumberText::leadingInt(action), frames);
}

void KvConsoleLogic::downloadSentAction(int index)
{
    // The table and the rows follow the action being sent.
    if (index >= actionCount())
        return;
    setSelectIndex(index);
    view().selectRow(index);
    view().scrollToRow(index);
    showSelectedButtonPlay();
    view().showActionInRows(recordAt(index).action);
}

void KvConsoleLogic::downloadFinished(ActionGroupDownload::Outcome outcome)
{
    view().showDownloadBusy(false);
    switch (outcome) {
    case ActionGroupDownload::Outcome::Completed:
        tip(KV_KEY("download_success"));
        break;
    case ActionGroupDownload::Outcome::NotAcknowledged:
        tip(KV_KEY("download_no_answer"));
        break;
    case ActionGroupDownload::Outcome::LinkLost:
        break; // the link's own loss is shown by the link indicator
    case ActionGroupDownload::Outcome::NotWritten:
        break; // the link has shown the failure
    case ActionGroupDownload::Outcome::Cancelled:
        break; // nothing here cancels
    }
}

void KvConsoleLogic::readPositions()
{
    positionReading = PositionReading::Action;
    hid.sendReadAngle(visibleServoIds());
    movelabel(true);
}

void KvConsoleLogic::positionReadingEnded(int command)
{
    if (command == BoardFrames::ReadPositions)
        positionReading = PositionReading::None;
}

QList<int> KvConsoleLogic::visibleServoIds() const
{
    QList<int> ids;
    const KvTools::ServoControls controls = view().servoControls();
    for (int i = 0; i < controls.size(); ++i) {
        if (!controls[i]->isHidden())
            ids.append(i + 1);
    }
    return ids;
}

void KvConsoleLogic::sliderTextFieldView(int servoId, int value, int type)
{
    if (type == kMoveDeviation) {
        adjustDeviation(servoId, value);
        return;
    }
    // No gate: the servos follow the sliders also during a run; the link
    // itself drops the frame during a download.
    if (serial)
        serial->sendServoPosition(servoId, value);
    else
        hid.sendOneSteering(servoId, value, 0);
}

void KvConsoleLogic::adjustDeviation(int servoId, int value)
{
    // A move that is not sent (the first one; any during a download, which
    // the link drops) leaves the row showing what the servo holds.
    if (firstAdjustment || hid.download)
        view().showDeviation(servoId, deviationHeld(servoId));
    if (firstAdjustment) {
        // The first move only offers to read what the servos hold.
        firstAdjustment = false;
        if (ask(KV_KEY("read_dev_first")))
            buttonClick(kTagReadDeviation);
        return;
    }
    if (hid.download)
        return;
    // Always over USB: the serial link has no deviation command.
    hid.adjustmentDeviationServoId(servoId, value);
    deviationsHeld.insert(servoId, value);
}

void KvConsoleLogic::usbhidDidRecvData(const quint8 *data, int length)
{
    analysisDidRecvData(data, length);
}

void KvConsoleLogic::usbhidDidReadServos(const BoardReplies::JoinedReading &reading)
{
    if (reading.command == BoardFrames::ReadDeviations) {
        deviationsWereRead(reading);
        return;
    }
    if (reading.command != BoardFrames::ReadPositions)
        return;
    switch (std::exchange(positionReading, PositionReading::None)) {
    case PositionReading::Action:
        positionsWereRead(reading);
        break;
    case PositionReading::SoftStart:
        soft->takeReading(reading);
        break;
    case PositionReading::None:
        break;
    }
}

void KvConsoleLogic::analysisDidRecvData(const quint8 *data, int length)
{
    // Download acknowledgements reach the download from the link itself.
    if (BoardReplies::replyCommand(data, length) == BoardFrames::EraseGroup)
        tip(KV_KEY("erase_success"));
}

void KvConsoleLogic::positionsWereRead(const BoardReplies::JoinedReading &reading)
{
    if (!stop)
        return;
    // The message waits for the user: the table shows the new action meanwhile.
    listEditBegins();
    if (appendReading(reading.readings))
        actionWasAppended();
    listEditEnded();
    showReadPositions(reading.readings);
    if (consoleConfig.namesMissingServos)
        tipMissingServos(consoleConfig.positionsMissingKey, reading.missing);
    else
        tip(reading.missing.isEmpty() ? KV_KEY("read_success") : consoleConfig.positionsMissingKey);
}

// The controls follow the robot, also when the reading made no action (the
// robot console's needs every servo): a pose made next from them starts
// where the servos stand, not where the controls were left.
void KvConsoleLogic::showReadPositions(const QList<BoardReplies::ServoReading> &readings)
{
    QString text;
    for (const BoardReplies::ServoReading &servo : readings) {
        if (servo.servoId < 1 || servo.servoId > consoleConfig.servoCount)
            continue;
        const int position = std::clamp(servo.value, 0, KvActionRecord::kMaxPosition);
        text += u'#' + QString::number(servo.servoId) + QStringLiteral(" P") +
                QString::number(position) + u' ';
    }
    view().showActionInRows(text);
}

void KvConsoleLogic::deviationsWereRead(const BoardReplies::JoinedReading &reading)
{
    for (const BoardReplies::ServoReading &servo : reading.readings) {
        if (servo.servoId >= 1 && servo.servoId <= consoleConfig.servoCount) {
            view().showDeviation(servo.servoId, servo.value);
            deviationsHeld.insert(servo.servoId, servo.value);
        }
    }
    tipMissingServos(KV_KEY("read_dev_erro"), reading.missing);
}

void KvConsoleLogic::menuclick(int tag)
{
    if (!stop || hid.download || !hasSelection())
        return;
    const qsizetype index = selected;
    if (tag == kMenuCopy) {
        rememberCopyOf(index);
        return;
    }
    if (!hasModelCopy())
        return;
    listEditBegins();
    switch (tag) {
    case kMenuCopyUp:
        insertModelCopyAt(index);
        break;
    case kMenuCopyDown:
        insertModelCopyAt(index + 1);
        break;
    case kMenuCopyUpdate:
        insertModelCopyAt(index);
        removeActionAt(index + 1);
        break;
    default:
        return;
    }
    reSetCode(index);
    listEditEnded();
}

void KvConsoleLogic::editList(int tag)
{
    listEditBegins();
    switch (tag) {
    case kTagAddAction:
        addAction();
        break;
    case kTagDeleteAction:
        deleteAction();
        break;
    case kTagUpdateAction:
        updateAction();
        break;
    case kTagInsertAction:
        insertAction();
        break;
    default:
        break;
    }
    listEditEnded();
}

QString KvConsoleLogic::selectedActionText() const
{
    return hasSelection() ? sheetOf(selected, 1) : QString();
}

QString KvConsoleLogic::allActionsText() const
{
    return actionCount() > 0 ? sheetOf(0, actionCount()) : QString();
}

bool KvConsoleLogic::pasteActionsText(const QString &text)
{
    if (!checkState(kTagInsertAction))
        return false;
    listEditBegins();
    const qsizetype countBefore = actionCount();
    const qsizetype index = hasSelection() ? selected + 1 : countBefore;
    if (const std::optional<KvActionSheet::Problem> problem = insertSheetAt(index, text)) {
        KvTools::showTipWithMessage(
            KvLocalized(KV_KEY("paste_refused")).arg(KvActionSheet::message(*problem)));
        return false;
    }
    const qsizetype pasted = actionCount() - countBefore;
    if (pasted == 0) {
        tip(KV_KEY("paste_no_actions"));
        return false;
    }
    // The last pasted action is selected, as after adding one.
    setSelectIndex(index + pasted - 1);
    reSetCode(index);
    view().scrollToRow(selected);
    movelabel(true);
    warnWhenOverLimit();
    listEditEnded();
    return true;
}

void KvConsoleLogic::listEditBegins(bool withFile)
{
    selectionBeforeEdit = selected;
    fileBeforeEdit = withFile ? std::optional(fileState()) : std::nullopt;
    beginJournal();
}

void KvConsoleLogic::listEditEnded()
{
    // A paste from the table's menu or a cell typed over is as much to save
    // as an added action: quitting asks about exactly what the reminder is due for.
    if (endListEdit())
        movelabel(true);
}

void KvConsoleLogic::fileEditEnded()
{
    endListEdit();
}

bool KvConsoleLogic::endListEdit()
{
    KvActionListSnapshot before;
    before.selection = selectionBeforeEdit;
    before.file = std::exchange(fileBeforeEdit, std::nullopt);
    KvActionListSnapshot after;
    after.selection = selected;
    if (!takeJournal(before, after))
        return false;
    if (before.file)
        after.file = fileState();
    Q_EMIT listEdited(before, after);
    return true;
}

void KvConsoleLogic::showFilePath(const QString &path)
{
    filePath = path;
    view().setFilePathText(path);
}

KvConsoleFileState KvConsoleLogic::fileState() const
{
    KvConsoleFileState file{filePath, {}};
    const KvTools::ServoControls controls = view().servoControls();
    file.rows.reserve(controls.size());
    for (const KvServoControl *control : controls)
        file.rows.append({!control->isHidden(), control->frameOrigin().toPoint()});
    return file;
}

void KvConsoleLogic::restoreFileState(const KvConsoleFileState &file)
{
    showFilePath(file.path);
    const KvConsoleFileState now = fileState();
    for (int i = 0; i < file.rows.size() && i < now.rows.size(); ++i) {
        if (file.rows[i] != now.rows[i])
            view().restoreRow(i + 1, file.rows[i].shown, file.rows[i].place);
    }
}

bool KvConsoleLogic::mayRestoreList()
{
    if (hid.download) {
        tip(KV_KEY("progress"));
        return false;
    }
    return stop;
}

void KvConsoleLogic::restoreList(const KvActionListSnapshot &snapshot)
{
    const qsizetype put = putBack(snapshot);
    if (snapshot.file)
        restoreFileState(*snapshot.file);
    selected = snapshot.selection;
    showSplice(snapshot.first, snapshot.replaced, put);
    reSetCode(snapshot.first);
    if (hasSelection())
        view().scrollToRow(selected);
    movelabel(true);
}

void KvConsoleLogic::addAction()
{
    insertFromPanel(actionCount());
    actionWasAppended();
    warnWhenOverLimit();
    movelabel(true);
}

void KvConsoleLogic::actionWasAppended()
{
    // The first action of an empty list becomes the selected one, so that
    // -1 keeps meaning an empty list.
    if (selected == -1)
        setSelectIndex(-1);
    reSetCode(actionCount() - 1);
    view().scrollToRow(selected);
}

void KvConsoleLogic::deleteAction()
{
    if (!hasSelection())
        return;
    const qsizetype index = selected;
    removeActionAt(index);
    if (index == actionCount())
        setSelectIndex(-1);
    reSetCode(index);
    movelabel(true);
}

void KvConsoleLogic::updateAction()
{
    if (!hasSelection())
        return;
    const qsizetype index = selected;
    insertFromPanel(index);
    removeActionAt(index + 1);
    reSetCode(index);
    movelabel(true);
}

void KvConsoleLogic::insertAction()
{
    if (selected == -1)
        setSelectIndex(0);
    const qsizetype index = qMin(qint64(selected), qint64(actionCount()));
    insertFromPanel(index);
    reSetCode(index);
    movelabel(true);
    warnWhenOverLimit();
}

void KvConsoleLogic::reSetCode(qsizetype first)
{
    renumberFrom(first);
    if (first < actionCount())
        view().actionsChanged(first, actionCount() - 1);
    showListState();
}

// The rows both had in common changed in place, and reSetCode tells them.
void KvConsoleLogic::showSplice(qsizetype first, qsizetype count, qsizetype put)
{
    if (put > count)
        view().actionsInserted(first + count, put - count);
    else if (put < count)
        view().actionsRemoved(first + put, count - put);
}

void KvConsoleLogic::showListState()
{
    if (hasSelection())
        view().selectRow(selected);
    showSelectedButtonPlay();
    if (stop)
        setActionTime();
}

void KvConsoleLogic::showSelectedButtonPlay()
{
    if (actionCount() == 0) {
        view().setTotalTimeText(QStringLiteral("0s"));
        view().showPlayButton(-1);
        return;
    }
    view().showPlayButton(selected);
}

void KvConsoleLogic::listWasLoaded(bool merged)
{
    setSelectIndex(-1);
    renumberFrom(0);
    view().reloadTable();
    showListState();
    view().scrollToRow(selected);
    movelabel(merged);
}

void KvConsoleLogic::movelabel(bool move)
{
    reminderSet = move;
    view().setSaveReminder(actionCount(), move);
}

void KvConsoleLogic::warnWhenOverLimit()
{
    if (actionCount() > consoleConfig.actionLimit)
        tip(consoleConfig.actionsMaxKey);
}

void KvConsoleLogic::enforceMinimumActionTime()
{
    if (NumberText::leadingInt(view().actionTimeText()) < KvActionRecord::kTimeActionMin)
        view().setActionTimeText(kTimeActionMin);
}

void KvConsoleLogic::tableSelectionDidChange(qint64 row)
{
    if (row >= 0)
        setSelectIndex(row);
    if (hasSelection())
        view().selectRow(selected);
    showSelectedButtonPlay();
    if (stop)
        setActionTime();
}

void KvConsoleLogic::refreshTable()
{
    // Records are values and post without a sender: only the console whose
    // record is being edited is meant.
    if (editedRow < 0 || editedRow >= actionCount())
        return;
    view().actionsChanged(editedRow, editedRow);
    setActionTime();
}

QString KvConsoleLogic::groupTextDidChange(const QString &text)
{
    QString result = clampedDigits(digitsOf(text), kMaxGroup);
    if (result.isEmpty())
        result = QStringLiteral("0");
    action = result;
    view().setGroupText(result);
    return result;
}

QString KvConsoleLogic::actionTimeTextDidChange(const QString &text)
{
    QString result = clampedDigits(digitsOf(text), KvActionRecord::kMaxTime);
    if (result.isEmpty())
        result = kTimeActionMin;
    view().setActionTimeText(result);
    return result;
}

void KvConsoleLogic::actionTimeTextDidEndEditing()
{
    enforceMinimumActionTime();
}

void KvConsoleLogic::setActionTime()
{
    timeSum = sumOfTimes();
    view().setTotalTimeText(FloatKeepTwoBitsAndRemoveAllZero(double(timeSum) / 1000.0) + u's');
}

QString KvConsoleLogic::FloatKeepTwoBitsAndRemoveAllZero(double value)
{
    // std::round rounds halves away from zero.
    const double rounded = std::round(value * 100.0) / 100.0;
    const float single = QByteArray::number(rounded, 'f', 2).toFloat();
    std::array<char, 64> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), single, std::chars_format::fixed);
    return QString::fromLatin1(text.data(), result.ptr - text.data());
}
