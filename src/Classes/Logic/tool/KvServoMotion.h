#pragma once

#include "Api/BoardLimits.h"

#include <QObject>
#include <QString>

#include <optional>

struct KvServoSettings;
class KvServoToolView;
class usbHid;

// The servo tool's test panel and motor mode: it moves the servo the ID
// field names, and runs it as a motor until it is stopped. A stop that no
// board could take is owed to the board that comes back.
class KvServoMotion : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLongestTestTimeMs = 3000;
    static constexpr int kFastestSpeed = BoardLimits::kFastestServoSpeed;

    // settings: those the tool edits; their ID names the servo moved or run.
    KvServoMotion(KvServoToolView &view, usbHid &hid, const KvServoSettings &settings,
                  QObject *parent = nullptr);

    bool inMotorMode() const { return motorServo.has_value(); }
    // A servo left turning as a motor while no board could take its stop.
    std::optional<int> stopPending() const { return pendingStop; }

    // The test panel: a position goes to the servo at once with the chosen time.
    void testTimeChanged(int ms);
    void testPositionChanged(int position);
    // Motor mode: 0 servo mode, 1 motor mode. False when motor mode could
    // not be entered (no valid ID to run as a motor, a download under way).
    bool selectMode(int index);
    void speedChanged(int speed);
    // Servo mode back, and the stop sent to the motor's servo: true when it
    // went out. Without a board the user is warned that the servo may still
    // turn, and the stop is the first frame when the board is back.
    bool stopMotor();
    // The board is back: the stop it is owed goes out before anything else.
    void sendPendingStop();

    // The speed as the link takes it: decimal, or a negative one as its
    // 32-bit two's complement in hexadecimal.
    static QString speedText(int speed);

Q_SIGNALS:
    // Motor mode was entered or left; Read is of no use meanwhile.
    void motorModeChanged(bool on);

private:
    bool sendStop(int servo);

    KvServoToolView &view;
    usbHid &hid;
    const KvServoSettings &settings;
    std::optional<int> motorServo;  // the servo put into motor mode
    std::optional<int> pendingStop; // a motor's servo whose stop the board has not had
    int testTime = 0;
};
