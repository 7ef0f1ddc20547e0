#include "KvServoToolLogic.h"

#include "Api/BoardFrames.h"
#include "Api/usbHid.h"
#include "Base/BundleEx.h"
#include "Base/KvToolsDialogs.h"
#include "Classes/Logic/tool/KvServoToolView.h"

#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcServoTool, "calyxor.servotool", QtInfoMsg)

namespace {

int setPauseMs = KvServoToolLogic::kSetPauseMs;
int settleMs = KvServoToolLogic::kSettleMs;
constexpr int kFirstTipDelayMs = 500;

} // namespace

void KvServoToolLogic::setTimingForTests(int pauseMs, int readBackMs)
{
    setPauseMs = pauseMs;
    settleMs = readBackMs;
}

KvServoToolLogic::KvServoToolLogic(KvServoToolView &view, usbHid &hid, QObject *parent)
    : QObject(parent), view(view), hid(hid), servoMotion(view, hid, edited), gate(hid, servoMotion),
      batchControl(view, hid, gate)
{
    connect(&servoMotion, &KvServoMotion::motorModeChanged, this,
            &KvServoToolLogic::showReadUsable);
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
        servoMotion.sendPendingStop();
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
    showReadUsable();
}

// Both the check and motor mode decide it: Read is for one servo alone on
// the bus, and not for one that turns as a motor.
void KvServoToolLogic::showReadUsable()
{
    view.setReadEnabled(oneServo && !servoMotion.inMotorMode());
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

bool KvServoToolLogic::mayTakeField()
{
    return gate.mayAct(false);
}

void KvServoToolLogic::defaultClicked()
{
    if (!gate.mayActOutsideMotorMode(false))
        return;
    edited = KvServoSettings{};
    showSettings();
    view.clearDeviation();
}

void KvServoToolLogic::readClicked()
{
    if (!gate.mayActOutsideMotorMode(true) || !oneServo)
        return;
    exchange.readAsked();
    hid.sendReadServoInfo();
}

void KvServoToolLogic::setClicked()
{
    if (setPaused || !gate.mayAct(true) || !oneServo || exchange.verifying())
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
