#pragma once

#include "Api/BoardLimits.h"
#include "Api/BoardReplies.h"

#include <QString>
#include <QStringList>

#include <optional>

// The settings of one bus servo as the servo tool edits and writes them
// (command 27): its ID, angle, voltage and temperature limits, LED and LED
// alarms. Voltages are held as they are shown and written, in whole tenths
// of a volt.
struct KvServoSettings
{
    static constexpr int kLowestId = BoardLimits::kLowestServoId;
    static constexpr int kHighestId = BoardLimits::kServoCount;
    static constexpr int kLowestAngle = BoardLimits::kLowestPosition;
    static constexpr int kHighestAngle = BoardLimits::kHighestPosition;
    static constexpr int kLowestVoltageMv = BoardLimits::kLowestVoltageLimitMv;
    static constexpr int kHighestVoltageMv = BoardLimits::kHighestVoltageLimitMv;
    static constexpr int kVoltageStepMv = 100;
    static constexpr int kLowestTemperature = BoardLimits::kLowestTemperatureLimit;
    static constexpr int kHighestTemperature = BoardLimits::kHighestTemperatureLimit;

    std::optional<int> servoId = 1; // none: the field was emptied
    int angleLow = kLowestAngle;
    int angleHigh = kHighestAngle;
    int voltageLowMv = kLowestVoltageMv;
    int voltageHighMv = kHighestVoltageMv;
    int temperatureLimit = 85;
    bool ledOn = true;
    bool alarmOverTemperature = true;
    bool alarmOverVoltage = true;
    bool alarmStall = true;

    friend bool operator==(const KvServoSettings &, const KvServoSettings &) = default;

    // The ID a field's text gives: a whole number, or none.
    static std::optional<int> idOfText(const QString &text);
    // What a read of the servo shows; voltages rounded to the tenth shown.
    static KvServoSettings fromInfo(const BoardReplies::ServoInfo &info);
    static int roundedVoltageMv(int millivolts);

    // Stall 4, over-voltage 2, over-temperature 1.
    int alarmFlags() const;
    // The eight values of the write, as the link takes them.
    QStringList writeRecord() const;
    // Why these settings must not be written ("servo_id_invalid",
    // "servo_limits_invalid"), or empty when they may.
    QString problemKey() const;
    // Whether a servo reporting info holds exactly these settings.
    bool heldBy(const BoardReplies::ServoInfo &info) const;
};
