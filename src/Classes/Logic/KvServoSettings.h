#pragma once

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
    static constexpr int kLowestId = 1;
    static constexpr int kHighestId = 40;
    static constexpr int kLowestAngle = 0;
    static constexpr int kHighestAngle = 1000;
    static constexpr int kLowestVoltageMv = 4500;
    static constexpr int kHighestVoltageMv = 14000;
    static constexpr int kVoltageStepMv = 100;
    static constexpr int kLowestTemperature = 50;
    static constexpr int kHighestTemperature = 100;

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
