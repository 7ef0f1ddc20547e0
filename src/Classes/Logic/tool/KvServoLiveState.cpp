/*
 * Turns a servo information reply into values the gauges can show, and formats those values and
 * the settings' limits as display text.
 */
#include "KvServoLiveState.h"

#include <algorithm>

KvServoLiveState KvServoLiveState::fromInfo(const BoardReplies::ServoInfo &info)
{
    KvServoLiveState state;
    state.deviation = info.deviation;
    // Only upper bounds are applied; low or negative readings pass through unchanged.
    state.position = std::min(info.position, kHighestPosition);
    state.temperature = info.temperature;
    // The reading is divided by 1000: 7400 becomes 7.4, and 16000 is capped at 15.0.
    state.voltage = std::min(info.voltage / 1000.0, kHighestVoltage);
    return state;
}

QString KvServoLiveState::deviationText() const
{
    return QString::number(deviation);
}
QString KvServoLiveState::positionText() const
{
    return QString::number(position);
}

QString KvServoLiveState::temperatureText() const
{
    return QString::number(temperature) + QStringLiteral("℃");
}

QString KvServoLiveState::voltageText() const
{
    // Always one decimal place, so 12 shows as "12.0V".
    return QString::number(voltage, 'f', 1) + QStringLiteral("V");
}

QString KvServoLiveState::voltageLimitText(int millivolts)
{
    // Same scaling as the live voltage, but without the cap or the unit.
    return QString::number(millivolts / 1000.0, 'f', 1);
}

QString KvServoLiveState::temperatureLimitText(int degrees)
{
    return QString::number(degrees) + QStringLiteral(" ℃");
}
