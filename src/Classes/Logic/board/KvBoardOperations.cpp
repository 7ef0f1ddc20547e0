#include "KvBoardOperations.h"

#include "Api/BoardFrames.h"
#include "Api/BoardLimits.h"
#include "Api/usbHid.h"
#include "Base/KvToolsDialogs.h"
#include "Base/NumberText.h"
#include "Classes/Logic/board/KvBoardRoute.h"
#include "Classes/Logic/console/KvConsoleView.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/Logic/list/KvActionListEditor.h"
#include "Classes/Logic/list/KvActionListStore.h"
#include "Classes/Logic/run/KvRunFlags.h"
#include "Classes/Logic/run/KvSoftStart.h"
#include "Classes/Model/KvActionRecord.h"
#include "Classes/Model/KvServoControl.h"

#include <algorithm>

namespace {

// "read_angle_erro 4,7": the message followed by the servos that did not answer.
void tipMissingServos(const QString &key, const QList<int> &missing)
{
    if (missing.isEmpty()) {
        KvTools::showTipForKey(KV_KEY("read_success"));
        return;
    }
    QStringList ids;
    for (const int id : missing)
        ids.append(QString::number(id));
    KvTools::showTipWithMessage(KvLocalized(key) + u' ' + ids.join(u','));
}

} // namespace

KvBoardOperations::KvBoardOperations(const Parts &parts, QObject *parent)
    : QObject(parent), parts(parts), download(new ActionGroupDownload(&parts.hid, this))
{
    connect(download, &ActionGroupDownload::actionSent, this,
            &KvBoardOperations::downloadSentAction);
    connect(download, &ActionGroupDownload::finished, this, &KvBoardOperations::downloadFinished);
    connect(&parts.softStart, &KvSoftStart::positionsAsked, this,
            [this] { positionReading = PositionReading::SoftStart; });
    connect(&parts.hid, &usbHid::replyWaitExpired, this, &KvBoardOperations::positionReadingEnded);
    connect(&parts.hid, &usbHid::frameNotWritten, this, [this](const QByteArray &frame) {
        positionReadingEnded(BoardFrames::commandOf(frame));
    });
}

void KvBoardOperations::resetServos()
{
    parts.view.setEveryRow(false, QString::number(BoardLimits::kMiddlePosition));
    parts.hid.sendReSetAllSteer();
}

void KvBoardOperations::runDeviationCommand(int tag)
{
    switch (tag) {
    case KvTags::kTagReadDeviation:
        if (KvTools::askForKey(KV_KEY("replace_deviation")))
            parts.hid.sendReadDeviation(visibleServoIds());
        break;
    case KvTags::kTagDownloadDeviation:
        if (KvTools::askForKey(KV_KEY("download_dev_tips")))
            parts.hid.sendDownloadDeviation(visibleServoIds());
        break;
    case KvTags::kTagResetDeviation:
        parts.view.setEveryRow(true, QStringLiteral("0"));
        break;
    default:
        break;
    }
}

void KvBoardOperations::runBoardCommand(int tag)
{
    const int groupNumber = NumberText::leadingInt(group);
    switch (tag) {
    case KvTags::kTagRunAction:
        parts.hid.sendActionsRun(groupNumber);
        break;
    case KvTags::kTagStopActions:
        parts.hid.sendStopActions();
        break;
    case KvTags::kTagSingleErase:
        parts.hid.sendRemoveActions(groupNumber); // asks first
        break;
    case KvTags::kTagAllErase:
        parts.hid.sendRemoveActions(-1);
        break;
    case KvTags::kTagMotorOff:
        KvTools::showTipForKey(KV_KEY("motor_off_tips"));
        parts.hid.sendMotorLost(visibleServoIds());
        break;
    case KvTags::kTagReadAngle:
        readPositions();
        break;
    case KvTags::kTagDownload:
        startDownload();
        break;
    default:
        break;
    }
}

void KvBoardOperations::startDownload()
{
    const qsizetype count = parts.store.actionCount();
    if (count == 0) {
        KvTools::showTipForKey(KV_KEY("add_action_first"));
        return;
    }
    QList<QByteArray> frames;
    frames.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        frames.append(parts.store.recordAt(i).bytes);
    parts.view.showDownloadBusy(true);
    download->start(NumberText::leadingInt(group), frames);
}

void KvBoardOperations::downloadSentAction(int index)
{
    // The table and the rows follow the action being sent.
    if (index < parts.store.actionCount())
        parts.editor.followRow(index, parts.store.recordAt(index).action);
}

void KvBoardOperations::downloadFinished(ActionGroupDownload::Outcome outcome)
{
    parts.view.showDownloadBusy(false);
    switch (outcome) {
    case ActionGroupDownload::Outcome::Completed:
        KvTools::showTipForKey(KV_KEY("download_success"));
        break;
    case ActionGroupDownload::Outcome::NotAcknowledged:
        KvTools::showTipForKey(KV_KEY("download_no_answer"));
        break;
    case ActionGroupDownload::Outcome::LinkLost:
        break; // the link's own loss is shown by the link indicator
    case ActionGroupDownload::Outcome::NotWritten:
        break; // the link has shown the failure
    case ActionGroupDownload::Outcome::Cancelled:
        break; // nothing here cancels
    }
}

void KvBoardOperations::readPositions()
{
    positionReading = PositionReading::Action;
    parts.hid.sendReadAngle(visibleServoIds());
    parts.editor.setSaveReminder(true);
}

void KvBoardOperations::positionReadingEnded(int command)
{
    if (command == BoardFrames::ReadPositions)
        positionReading = PositionReading::None;
}

void KvBoardOperations::linkLost()
{
    positionReading = PositionReading::None;
    // The download ended with the link, whichever screen is shown: a flag
    // left set would keep every screen saying "progress".
    parts.view.showDownloadBusy(false);
    parts.hid.download = false;
}

QList<int> KvBoardOperations::visibleServoIds() const
{
    QList<int> ids;
    const KvTools::ServoControls controls = parts.view.servoControls();
    for (int i = 0; i < controls.size(); ++i) {
        if (!controls[i]->isHidden())
            ids.append(i + 1);
    }
    return ids;
}

void KvBoardOperations::moveServo(int servoId, int value, int type)
{
    if (type == kMoveDeviation) {
        adjustDeviation(servoId, value);
        return;
    }
    // No gate: the servos follow the sliders also during a run; the link
    // itself drops the frame during a download.
    parts.route.moveServo(servoId, value);
}

void KvBoardOperations::adjustDeviation(int servoId, int value)
{
    const bool downloading = parts.hid.download;
    // A move that is not sent (the first one; any during a download, which
    // the link drops) leaves the row showing what the servo holds.
    if (firstAdjustment || downloading)
        parts.view.showDeviation(servoId, deviationHeld(servoId));
    if (firstAdjustment) {
        // The first move only offers to read what the servos hold.
        firstAdjustment = false;
        if (KvTools::askForKey(KV_KEY("read_dev_first")))
            Q_EMIT commandWanted(KvTags::kTagReadDeviation);
        return;
    }
    if (downloading)
        return;
    // Always over USB: the serial link has no deviation command.
    parts.hid.adjustmentDeviationServoId(servoId, value);
    deviationsHeld.insert(servoId, value);
}

void KvBoardOperations::readingArrived(const BoardReplies::JoinedReading &reading)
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
        parts.softStart.takeReading(reading);
        break;
    case PositionReading::None:
        break;
    }
}

void KvBoardOperations::replyArrived(const quint8 *data, int length)
{
    // Download acknowledgements reach the download from the link itself.
    if (BoardReplies::replyCommand(data, length) == BoardFrames::EraseGroup)
        KvTools::showTipForKey(KV_KEY("erase_success"));
}

void KvBoardOperations::positionsWereRead(const BoardReplies::JoinedReading &reading)
{
    if (!parts.runFlags.stop)
        return;
    // The message waits for the user: the table shows the new action meanwhile.
    parts.editor.appendReading(reading.readings);
    showReadPositions(reading.readings);
    const KvConsoleConfig &config = parts.config;
    if (config.namesMissingServos)
        tipMissingServos(config.positionsMissingKey, reading.missing);
    else
        KvTools::showTipForKey(reading.missing.isEmpty() ? KV_KEY("read_success")
                                                         : config.positionsMissingKey);
}

// The controls follow the robot, also when the reading made no action (the
// robot console's needs every servo): a pose made next from them starts
// where the servos stand, not where the controls were left.
void KvBoardOperations::showReadPositions(const QList<BoardReplies::ServoReading> &readings)
{
    QString text;
    for (const BoardReplies::ServoReading &servo : readings) {
        if (servo.servoId < BoardLimits::kLowestServoId || servo.servoId > parts.config.servoCount)
            continue;
        const int position =
            std::clamp(servo.value, BoardLimits::kLowestPosition, BoardLimits::kHighestPosition);
        text += u'#' + QString::number(servo.servoId) + QStringLiteral(" P") +
                QString::number(position) + u' ';
    }
    parts.view.showActionInRows(text);
}

void KvBoardOperations::deviationsWereRead(const BoardReplies::JoinedReading &reading)
{
    for (const BoardReplies::ServoReading &servo : reading.readings) {
        if (servo.servoId >= BoardLimits::kLowestServoId &&
            servo.servoId <= parts.config.servoCount) {
            parts.view.showDeviation(servo.servoId, servo.value);
            deviationsHeld.insert(servo.servoId, servo.value);
        }
    }
    tipMissingServos(KV_KEY("read_dev_erro"), reading.missing);
}

QString KvBoardOperations::groupTextDidChange(const QString &text)
{
    QString result = NumberText::digitsUpTo(text, BoardLimits::kHighestGroup);
    if (result.isEmpty())
        result = QString::number(BoardLimits::kLowestGroup);
    group = result;
    parts.view.setGroupText(result);
    return result;
}
