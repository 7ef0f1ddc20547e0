/*
 * Converts between the servo tool's edited settings and what the board reports or takes. A read
 * becomes settings, with its voltages rounded to the shown step, and settings become the
 * eight-value write record. The LED and the alarms are packed the same way for the write and for
 * comparing settings with a later read. problemKey decides whether a write may go out at all.
 */
#include "KvServoSettings.h"

#include "Base/BundleEx.h"

namespace {

// Inclusive at both ends.
bool within(int value, int lowest, int highest)
{
    return value >= lowest && value <= highest;
}

} // namespace

std::optional<int> KvServoSettings::idOfText(const QString &text)
{
    // toInt gives 0 on failure too, so the flag alone tells "0" from refused text; " 12 " gives
    // 12, while "" or "1a" gives none.
    bool whole = false;
    const int id = text.trimmed().toInt(&whole);
    return whole ? std::optional(id) : std::nullopt;
}

int KvServoSettings::roundedVoltageMv(int millivolts)
{
    // Rounds half up to the nearest step: 7450 gives (7450 + 50) / 100 * 100 = 7500, and 7449
    // gives 7400.
    return (millivolts + kVoltageStepMv / 2) / kVoltageStepMv * kVoltageStepMv;
}

KvServoSettings KvServoSettings::fromInfo(const BoardReplies::ServoInfo &info)
{
    KvServoSettings read;
    read.servoId = info.servoId;
    read.angleLow = info.angleLimitLow;
    read.angleHigh = info.angleLimitHigh;
    read.voltageLowMv = roundedVoltageMv(info.voltageLimitLow);
    read.voltageHighMv = roundedVoltageMv(info.voltageLimitHigh);
    read.temperatureLimit = info.temperatureLimit;
    // The board's LED value is inverted: 0 means lit, as in writeRecord and heldBy.
    read.ledOn = info.ledControl == 0;
    // Flags of 6 give stall and over-voltage on, and over-temperature off.
    read.alarmStall = info.ledAlarmFlags & 4;
    read.alarmOverVoltage = info.ledAlarmFlags & 2;
    read.alarmOverTemperature = info.ledAlarmFlags & 1;
    return read;
}

int KvServoSettings::alarmFlags() const
{
    // The bits are distinct, so the sum equals their OR; all three alarms give 7.
    return (alarmStall ? 4 : 0) + (alarmOverVoltage ? 2 : 0) + (alarmOverTemperature ? 1 : 0);
}

QStringList KvServoSettings::writeRecord() const
{
    // An ID of none is written as 0; problemKey reports such settings as "servo_id_invalid".
    return {QString::number(servoId.value_or(0)), QString::number(angleLow),
            QString::number(angleHigh),           QString::number(voltageLowMv),
            QString::number(voltageHighMv),       QString::number(temperatureLimit),
            QString::number(ledOn ? 0 : 1),       QString::number(alarmFlags())};
}

QString KvServoSettings::problemKey() const
{
    // The ID is checked first, so its key wins even when the limits are bad as well.
    if (!servoId || !within(*servoId, kLowestId, kHighestId))
        return KV_KEY("servo_id_invalid");
    // Each minimum below its maximum, both within what the servo takes: a
    // collapsed or inverted range would make the servo refuse every move
    // or stall against its own limit.
    const bool anglesFit = within(angleLow, kLowestAngle, kHighestAngle - 1) &&
                           within(angleHigh, kLowestAngle + 1, kHighestAngle) &&
                           angleLow < angleHigh;
    // The low limit leaves at least one step of room below the highest voltage, so a high limit
    // one step above it still fits.
    const bool voltagesFit =
        within(voltageLowMv, kLowestVoltageMv, kHighestVoltageMv - kVoltageStepMv) &&
        within(voltageHighMv, kLowestVoltageMv + kVoltageStepMv, kHighestVoltageMv) &&
        voltageLowMv < voltageHighMv;
    const bool temperatureFits = within(temperatureLimit, kLowestTemperature, kHighestTemperature);
    if (!anglesFit || !voltagesFit || !temperatureFits)
        return KV_KEY("servo_limits_invalid");
    return {};
}

bool KvServoSettings::heldBy(const BoardReplies::ServoInfo &info) const
{
    return servoId == info.servoId && angleLow == info.angleLimitLow &&
           angleHigh == info.angleLimitHigh && voltageLowMv == info.voltageLimitLow &&
           voltageHighMv == info.voltageLimitHigh && temperatureLimit == info.temperatureLimit &&
           (ledOn ? 0 : 1) == info.ledControl && alarmFlags() == info.ledAlarmFlags;
}
