#pragma once

#include "Api/BoardLimits.h"
#include "Api/UsbHidDelegate.h"
#include "Classes/Logic/tool/KvBatchDownload.h"
#include "Classes/Logic/tool/KvServoInfoExchange.h"
#include "Classes/Logic/tool/KvServoSettings.h"

#include <QObject>
#include <QString>

#include <optional>

class KvServoToolView;
class usbHid;

// The servo tool's logic, below its screen: it finds out whether exactly one
// servo is on the bus, reads it, writes its settings and confirms them by
// reading them back, moves it and runs it as a motor, and it downloads
// several action files into the groups their names give. Writing (which
// names no servo) is possible only while exactly one servo answers; nothing
// is written that fails the settings' checks or that the user did not confirm.
class KvServoToolLogic : public QObject, public UsbHidDelegate
{
    Q_OBJECT
public:
    static constexpr int kSetPauseMs = 1000; // Set is disabled this long after a press
    static constexpr int kSettleMs = 100;    // before the write's settings are read back
    static constexpr int kLongestTestTimeMs = 3000;
    static constexpr int kFastestSpeed = BoardLimits::kFastestServoSpeed;
    static void setTimingForTests(int setPauseMs, int settleMs);

    KvServoToolLogic(KvServoToolView &view, usbHid &hid, QObject *parent = nullptr);
    ~KvServoToolLogic() override;

    const KvServoSettings &settings() const { return edited; }
    bool exactlyOneServo() const { return oneServo; }
    // The ID of the servo found on the bus (by the check or a read).
    std::optional<int> servoOnBus() const { return foundId; }
    bool inMotorMode() const { return motorServo.has_value(); }
    // A servo left turning as a motor while no board could take its stop.
    std::optional<int> stopPending() const { return pendingStop; }

    // The screen is shown: it takes the link and checks the bus.
    void viewWillAppear();

    // The buttons. Each passes the gate first: the board must be connected
    // for Set and Read ("connect_robot"), and no batch download may run ("progress").
    void defaultClicked();
    void setClicked();
    void readClicked();

    // The settings controls. Each maximum stays above its minimum.
    void idTextEdited(const QString &text);
    void angleLowMoved(int angle);
    void angleHighMoved(int angle);
    void voltageLowMoved(int millivolts);
    void voltageHighMoved(int millivolts);
    void temperatureLimitMoved(int degrees);
    void ledToggled(bool on);
    void alarmsToggled(bool overTemperature, bool overVoltage, bool stall);

    // A number typed into a test field and confirmed with Return: refused
    // ("progress") while a batch download runs. The sliders pass no gate.
    bool mayTakeField();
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

    // The batch download: open asks for files (each named with its group),
    // keeping those a group can take; download sends them in order; cancel
    // stops after the frame that is out.
    void batchOpenClicked();
    void batchDownloadClicked();
    void batchCancelClicked();
    const QList<KvBatchDownload::File> &batchFiles() const { return opened; }
    bool batchRunning() const { return batch.isRunning(); }

    // The speed as the link takes it: decimal, or a negative one as its
    // 32-bit two's complement in hexadecimal.
    static QString speedText(int speed);

    // UsbHidDelegate
    void usbhidDidMatch(const HidDevice &device) override;
    void usbhidDidRecvData(const quint8 *data, int length) override;
    void usbhidDidReadServos(const BoardReplies::JoinedReading &reading) override;

private:
    bool mayAct(bool needsBoard);
    void connection();
    void linkChanged(bool connected);
    void frameNotWritten(const QByteArray &frame);
    void replyWaitExpired(int command);
    void servoInfoArrived(const BoardReplies::ServoInfo &info);
    void showSettings();
    void readWrittenSettings();
    void writeEnded(bool taken);
    void batchFinished(ActionGroupDownload::Outcome outcome);
    bool sendStop(int servo);
    void sendPendingStop();

    KvServoToolView &view;
    usbHid &hid;
    KvServoSettings edited;
    KvServoInfoExchange exchange;
    KvBatchDownload batch;
    QList<KvBatchDownload::File> opened;
    bool oneServo = false;
    std::optional<int> foundId;
    std::optional<int> motorServo;  // the servo put into motor mode
    std::optional<int> pendingStop; // a motor's servo whose stop the board has not had
    bool firstShown = false;
    bool setPaused = false;
    int testTime = 0;
};
