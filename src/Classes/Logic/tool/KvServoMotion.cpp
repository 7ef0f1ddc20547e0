#include "KvServoMotion.h"

#include "Api/usbHid.h"
#include "Base/BundleEx.h"
#include "Base/KvToolsDialogs.h"
#include "Classes/Logic/tool/KvServoSettings.h"
#include "Classes/Logic/tool/KvServoToolView.h"

#include <QLoggingCategory>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcServoTool)

KvServoMotion::KvServoMotion(KvServoToolView &view, usbHid &hid, const KvServoSettings &settings,
                             QObject *parent)
    : QObject(parent), view(view), hid(hid), settings(settings)
{
}

void KvServoMotion::testTimeChanged(int ms)
{
    testTime = std::clamp(ms, 0, kLongestTestTimeMs);
}

void KvServoMotion::testPositionChanged(int position)
{
    // Not gated: the servo follows the slider; the link drops what it cannot send.
    if (settings.servoId)
        hid.sendOneSteering(*settings.servoId, position, testTime);
}

QString KvServoMotion::speedText(int speed)
{
    if (speed >= 0)
        return QString::number(speed);
    return QString::number(quint32(qint32(speed)), 16);
}

bool KvServoMotion::selectMode(int index)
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
    const bool validId = settings.servoId && *settings.servoId >= KvServoSettings::kLowestId &&
                         *settings.servoId <= KvServoSettings::kHighestId;
    if (!validId) {
        KvTools::showTipForKey(KV_KEY("servo_id_invalid"));
        view.showMotorMode(false);
        return false;
    }
    motorServo = settings.servoId;
    hid.motorMode = true;
    view.showMotorMode(true);
    Q_EMIT motorModeChanged(true);
    return true;
}

void KvServoMotion::speedChanged(int speed)
{
    if (!motorServo)
        return;
    const int clamped = std::clamp(speed, -kFastestSpeed, kFastestSpeed);
    hid.sendSpeed(QString::number(*motorServo), speedText(clamped), 1);
}

bool KvServoMotion::stopMotor()
{
    if (!motorServo)
        return true;
    // The stop goes to the servo that turns, whatever the ID field says now.
    const int servo = *motorServo;
    motorServo.reset();
    hid.motorMode = false;
    view.showSpeed(0);
    view.showMotorMode(false);
    Q_EMIT motorModeChanged(false);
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

bool KvServoMotion::sendStop(int servo)
{
    if (!hid.sendSpeed(QString::number(servo), QStringLiteral("0"), 0))
        return false;
    qCInfo(lcServoTool) << "motor of servo" << servo << "stopped";
    return true;
}

void KvServoMotion::sendPendingStop()
{
    if (pendingStop && sendStop(*pendingStop))
        pendingStop.reset();
}
