#pragma once

#include "Api/BoardLimits.h"
#include "Api/BoardReplies.h"

#include <QString>

// What a read of the servo shows of its present state: deviation,
// position, temperature and supply voltage, within what the gauges show.
struct KvServoLiveState
{
    static constexpr int kHighestPosition = BoardLimits::kHighestPosition;
    static constexpr double kHighestVoltage = 15.0;

    int deviation = 0;
    int position = 0;
    int temperature = 0;
    double voltage = 0; // V

    // Positions above 1000 are shown as 1000, voltages above 15 V as 15 V.
    static KvServoLiveState fromInfo(const BoardReplies::ServoInfo &info);

    QString deviationText() const;
    QString positionText() const;
    QString temperatureText() const; // "32℃"
    QString voltageText() const;     // "7.4V"

    // The settings' own texts: a voltage limit "4.5", a temperature limit "85 ℃".
    static QString voltageLimitText(int millivolts);
    static QString temperatureLimitText(int degrees);
};
