#include "KvServoToolLogic.h"

#include "Api/BoardFrames.h"
#include "Api/usbHid.h"
#include "Base/BundleEx.h"
#include "Base/KvToolsDialogs.h"
#include "Base/NumberText.h"
#include "Base/OutsideText.h"
#include "Classes/Logic/tool/KvServoToolView.h"
#include "Classes/Model/KvToolsFiles.h"

#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcServoTool, "calyxor.servotool", QtInfoMsg)

namespace {

int setPauseMs = KvServoToolLogic::kSetPauseMs;
int settleMs = KvServoToolLogic::kSettleMs;
constexpr int kFirstTipDelayMs = 500;

// File names as a message shows them: each quoted, escaped and bounded.
QString shownNames(const QStringList &names)
{
    QStringList shown;
    for (const QString &name : names)
        shown.append(OutsideText::quoted(name));
    return shown.join(QStringLiteral(", "));
}

} // namespace

void KvServoToolLogic::setTimingForTests(int pauseMs, int readBackMs)
{
    setPauseMs = pauseMs;
    settleMs = readBackMs;
}

KvServoToolLogic::KvServoToolLogic(KvServoToolView &view, usbHid &hid, QObject *parent)
    : QObject(parent), view(view), hid(hid), batch(hid)
{
    connect(&batch, &KvBatchDownload::progressed, this,
            [this](const KvBatchDownload::Progress &progress) {
                this->view.showBatchProgress(progress);
            });
    connect(&batch, &KvBatchDownload::finished, this, &KvServoToolLogic::batchFinished);
    connect(&hid, &usbHid::connectionChanged, this, &KvServoToolLogic::linkChanged);
    connect(&hid, &usbHid::replyWaitExpired, this, &KvServoToolLogic::replyWaitExpired);
    connect(&hid, &usbHid::frameNotWritten, this, &KvServoToolLogic::frameNotWritten);
}

KvServoToolLogic::~KvServoToolLogic()
{
    hid.forgetDelegate(this);
}

// ---- showing -------------------------------------------------------------------

void KvServoToolLogic::viewWillAppear()
{
    hid.setDelegate(this);
    if (!firstShown) {
        firstShown = true;
        QTimer::singleShot(kFirstTipDelayMs, this,
                           [] { KvTools::showTipForKey(KV_KEY("single_servo_tips")); });
    }
    view.showLinkState(hid.connection());
    if (hid.connection())
        connection();
}

void KvServoToolLogic::usbhidDidMatch(const HidDevice &device)
{
    Q_UNUSED(device);
    connection();
}

void KvServoToolLogic::linkChanged(bool connected)
{
    // Before anything else reaches the board that came back: the motor
    // left turning when it went is stopped first.
    if (connected)
        sendPendingStop();
    view.showLinkState(connected);
    if (!connected && exchange.linkLost() != KvServoInfoExchange::Outcome::Nothing)
        writeEnded(false);
}

// Until the check says otherwise, writing is refused: a write names no
// servo, so every servo on the bus would take it.
void KvServoToolLogic::connection()
{
    oneServo = false;
    view.setSetEnabled(false);
    view.setReadEnabled(false);
    hid.sendCheckManyConnectServo();
}

void KvServoToolLogic::usbhidDidReadServos(const BoardReplies::JoinedReading &reading)
{
    if (reading.command != BoardFrames::ReadPositions)
        return;
    oneServo = reading.readings.size() == 1 && !reading.damaged;
    foundId = oneServo ? std::optional(reading.readings.first().servoId) : std::nullopt;
    qCInfo(lcServoTool) << "servos on the bus:" << reading.readings.size();
    view.setSetEnabled(oneServo && !setPaused);
    view.setReadEnabled(oneServo && !inMotorMode());
}

void KvServoToolLogic::replyWaitExpired(int command)
{
    if (command == BoardFrames::ReadServoInfo &&
        exchange.waitExpired() == KvServoInfoExchange::Outcome::WriteUnknown)
        writeEnded(false);
}

// A write or read that never reached the servo is answered by nobody, and
// its wait was called off with it: the exchange ends here instead.
void KvServoToolLogic::frameNotWritten(const QByteArray &frame)
{
    const int command = BoardFrames::commandOf(frame);
    if ((command == BoardFrames::ReadServoInfo || command == BoardFrames::WriteServoInfo) &&
        exchange.waitExpired() == KvServoInfoExchange::Outcome::WriteUnknown)
        writeEnded(false);
}

// ---- the gate and the buttons ---------------------------------------------------

bool KvServoToolLogic::mayAct(bool needsBoard)
{
    if (needsBoard && !hid.connection()) {
        KvTools::showTipForKey(KV_KEY("connect_robot"));
        return false;
    }
    if (hid.download) {
        KvTools::showTipForKey(KV_KEY("progress"));
        return false;
    }
    return true;
}

bool KvServoToolLogic::mayTakeField()
{
    return mayAct(false);
}

void KvServoToolLogic::defaultClicked()
{
    if (inMotorMode() || !mayAct(false))
        return;
    edited = KvServoSettings{};
    showSettings();
    view.clearDeviation();
}

void KvServoToolLogic::readClicked()
{
    if (inMotorMode() || !mayAct(true) || !oneServo)
        return;
    exchange.readAsked();
    hid.sendReadServoInfo();
}

void KvServoToolLogic::setClicked()
{
    if (setPaused || !mayAct(true) || !oneServo || exchange.verifying())
        return;
    if (const QString problem = edited.problemKey(); !problem.isEmpty()) {
        KvTools::showTipForKey(problem);
        return;
    }
    if (foundId && edited.servoId != foundId &&
        !KvTools::showCancelAndOkWithMessage(
            KvLocalized(KV_KEY("servo_id_change_confirm")).arg(*foundId).arg(*edited.servoId)))
        return;
    if (!hid.sendWriteServoInfo(edited.writeRecord()))
        return; // the link has told the user
    exchange.writeSent(edited);
    view.showWriteStarted();
    setPaused = true;
    view.setSetEnabled(false);
    QTimer::singleShot(setPauseMs, Qt::PreciseTimer, this, [this] {
        setPaused = false;
        view.setSetEnabled(oneServo);
    });
    QTimer::singleShot(settleMs, Qt::PreciseTimer, this, &KvServoToolLogic::readWrittenSettings);
}

void KvServoToolLogic::readWrittenSettings()
{
    if (exchange.verifying() && !hid.sendReadServoInfo(true) &&
        exchange.linkLost() == KvServoInfoExchange::Outcome::WriteUnknown)
        writeEnded(false);
}

void KvServoToolLogic::usbhidDidRecvData(const quint8 *data, int length)
{
    if (BoardReplies::replyCommand(data, length) != BoardFrames::ReadServoInfo)
        return;
    if (const std::optional<BoardReplies::ServoInfo> info = BoardReplies::servoInfo(data, length))
        servoInfoArrived(*info);
}

void KvServoToolLogic::servoInfoArrived(const BoardReplies::ServoInfo &info)
{
    switch (exchange.replyArrived(info)) {
    case KvServoInfoExchange::Outcome::Show:
        // Only the check may say that one servo is alone on the bus.
        if (!oneServo)
            return;
        foundId = info.servoId;
        edited = KvServoSettings::fromInfo(info);
        showSettings();
        view.showLiveState(KvServoLiveState::fromInfo(info));
        KvTools::showTipForKey(KV_KEY("read_success"));
        break;
    case KvServoInfoExchange::Outcome::WriteTaken:
        foundId = info.servoId;
        view.showLiveState(KvServoLiveState::fromInfo(info));
        writeEnded(true);
        break;
    case KvServoInfoExchange::Outcome::WriteNotTaken:
    case KvServoInfoExchange::Outcome::WriteUnknown:
        writeEnded(false);
        break;
    case KvServoInfoExchange::Outcome::Nothing:
        break;
    }
}

void KvServoToolLogic::writeEnded(bool taken)
{
    qCInfo(lcServoTool) << "settings write" << (taken ? "confirmed" : "not confirmed");
    view.showWriteEnded(taken);
    if (!taken)
        KvTools::showTipForKey(KV_KEY("set_failed"));
}

// ---- the settings controls --------------------------------------------------------

void KvServoToolLogic::showSettings()
{
    view.showSettings(edited);
}

// Every change of the field comes here, whoever made it: the ID written,
// moved or run is the one the field shows. While a motor turns the field
// is locked, and the motor's own servo is kept apart anyway.
void KvServoToolLogic::idTextEdited(const QString &text)
{
    edited.servoId = KvServoSettings::idOfText(text);
}

void KvServoToolLogic::angleLowMoved(int angle)
{
    edited.angleLow = std::min(angle, edited.angleHigh - 1);
    showSettings();
}

void KvServoToolLogic::angleHighMoved(int angle)
{
    edited.angleHigh = std::max(angle, edited.angleLow + 1);
    showSettings();
}

void KvServoToolLogic::voltageLowMoved(int millivolts)
{
    edited.voltageLowMv = std::min(KvServoSettings::roundedVoltageMv(millivolts),
                                   edited.voltageHighMv - KvServoSettings::kVoltageStepMv);
    showSettings();
}

void KvServoToolLogic::voltageHighMoved(int millivolts)
{
    edited.voltageHighMv = std::max(KvServoSettings::roundedVoltageMv(millivolts),
                                    edited.voltageLowMv + KvServoSettings::kVoltageStepMv);
    showSettings();
}

void KvServoToolLogic::temperatureLimitMoved(int degrees)
{
    edited.temperatureLimit = degrees;
    showSettings();
}

void KvServoToolLogic::ledToggled(bool on)
{
    edited.ledOn = on;
    showSettings();
}

void KvServoToolLogic::alarmsToggled(bool overTemperature, bool overVoltage, bool stall)
{
    edited.alarmOverTemperature = overTemperature;
    edited.alarmOverVoltage = overVoltage;
    edited.alarmStall = stall;
    showSettings();
}

// ---- the test panel and motor mode --------------------------------------------------

void KvServoToolLogic::testTimeChanged(int ms)
{
    testTime = std::clamp(ms, 0, kLongestTestTimeMs);
}

void KvServoToolLogic::testPositionChanged(int position)
{
    // Not gated: the servo follows the slider; the link drops what it cannot send.
    if (edited.servoId)
        hid.sendOneSteering(*edited.servoId, position, testTime);
}

QString KvServoToolLogic::speedText(int speed)
{
    if (speed >= 0)
        return QString::number(speed);
    return QString::number(quint32(qint32(speed)), 16);
}

bool KvServoToolLogic::selectMode(int index)
{
    if (index == 0) {
        stopMotor();
        return true;
    }
    if (inMotorMode())
        return true;
    // The link sends nothing but the download's frames meanwhile.
    if (hid.download) {
        KvTools::showTipForKey(KV_KEY("progress"));
        view.showMotorMode(false);
        return false;
    }
    const bool validId = edited.servoId && *edited.servoId >= KvServoSettings::kLowestId &&
                         *edited.servoId <= KvServoSettings::kHighestId;
    if (!validId) {
        KvTools::showTipForKey(KV_KEY("servo_id_invalid"));
        view.showMotorMode(false);
        return false;
    }
    motorServo = edited.servoId;
    hid.motorMode = true;
    view.showMotorMode(true);
    view.setReadEnabled(false);
    return true;
}

void KvServoToolLogic::speedChanged(int speed)
{
    if (!motorServo)
        return;
    const int clamped = std::clamp(speed, -kFastestSpeed, kFastestSpeed);
    hid.sendSpeed(QString::number(*motorServo), speedText(clamped), 1);
}

bool KvServoToolLogic::stopMotor()
{
    if (!motorServo)
        return true;
    // The stop goes to the servo that turns, whatever the ID field says now.
    const int servo = *motorServo;
    motorServo.reset();
    hid.motorMode = false;
    view.showSpeed(0);
    view.showMotorMode(false);
    view.setReadEnabled(oneServo);
    if (sendStop(servo))
        return true;
    // Nothing reaches the board now: the user is not kept waiting for it,
    // but told that the servo may still turn, and the stop goes first
    // when the board is back.
    pendingStop = servo;
    qCWarning(lcServoTool) << "motor of servo" << servo
                           << "left turning; stop when the board is back";
    KvTools::showTipForKey(KV_KEY("motor_stop_pending"));
    return false;
}

bool KvServoToolLogic::sendStop(int servo)
{
    if (!hid.sendSpeed(QString::number(servo), QStringLiteral("0"), 0))
        return false;
    qCInfo(lcServoTool) << "motor of servo" << servo << "stopped";
    return true;
}

void KvServoToolLogic::sendPendingStop()
{
    if (pendingStop && sendStop(*pendingStop))
        pendingStop.reset();
}

// ---- the batch download -----------------------------------------------------------

void KvServoToolLogic::batchOpenClicked()
{
    if (inMotorMode() || !mayAct(false))
        return;
    const KvTools::OpenedActionFiles<KvPwmModel> chosen =
        KvTools::openFileAllowsMultipleSelection(true);
    const KvBatchDownload::Selection selection =
        KvBatchDownload::select(chosen.names, chosen.groups);
    if (!selection.misnamed.isEmpty())
        KvTools::showTipForKey(KV_KEY("file_error"));
    if (!selection.empty.isEmpty())
        KvTools::showTipWithMessage(
            KvLocalized(KV_KEY("mass_file_empty")).arg(shownNames(selection.empty)));
    if (!selection.tooLong.isEmpty())
        KvTools::showTipWithMessage(KvLocalized(KV_KEY("mass_file_too_long"))
                                        .arg(shownNames(selection.tooLong))
                                        .arg(KvBatchDownload::kMostActions));
    // Nothing taken leaves the files opened before.
    if (selection.files.isEmpty())
        return;
    opened = selection.files;
    QStringList groups;
    for (const KvBatchDownload::File &file : opened)
        groups.append(QString::number(file.group));
    view.showBatchGroups(groups);
}

void KvServoToolLogic::batchDownloadClicked()
{
    if (inMotorMode() || !mayAct(true))
        return;
    if (opened.isEmpty()) {
        KvTools::showTipForKey(KV_KEY("add_action_first_mass"));
        return;
    }
    view.showBatchRunning(true);
    batch.start(opened);
}

void KvServoToolLogic::batchCancelClicked()
{
    batch.cancel();
}

void KvServoToolLogic::batchFinished(ActionGroupDownload::Outcome outcome)
{
    view.showBatchRunning(false);
    const KvBatchDownload::Progress &end = batch.progress();
    switch (outcome) {
    case ActionGroupDownload::Outcome::Completed:
        KvTools::showTipForKey(KV_KEY("download_success"));
        break;
    case ActionGroupDownload::Outcome::Cancelled:
        KvTools::showTipWithMessage(KvLocalized(KV_KEY("mass_download_cancelled"))
                                        .arg(OutsideText::quoted(end.name))
                                        .arg(end.group));
        break;
    case ActionGroupDownload::Outcome::NotAcknowledged:
    case ActionGroupDownload::Outcome::LinkLost:
    case ActionGroupDownload::Outcome::NotWritten:
        KvTools::showTipWithMessage(KvLocalized(KV_KEY("mass_download_failed"))
                                        .arg(OutsideText::quoted(end.name))
                                        .arg(end.group));
        break;
    }
}
