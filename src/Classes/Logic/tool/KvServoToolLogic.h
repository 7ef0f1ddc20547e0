#pragma once

#include "Api/UsbHidDelegate.h"
#include "Classes/Logic/tool/KvBatchDownloadControl.h"
#include "Classes/Logic/tool/KvServoInfoExchange.h"
#include "Classes/Logic/tool/KvServoMotion.h"
#include "Classes/Logic/tool/KvServoSettings.h"
#include "Classes/Logic/tool/KvServoToolGate.h"

#include <QObject>
#include <QString>

#include <optional>

class KvServoToolView;
class usbHid;

// The servo tool's logic, below its screen: it finds out whether exactly one
// servo is on the bus, reads it, writes its settings and confirms them by
// reading them back; it moves it and runs it as a motor (KvServoMotion), and
// it downloads several action files into the groups their names give
// (KvBatchDownloadControl). Writing (which names no servo) is possible only
// while exactly one servo answers; nothing is written that fails the
// settings' checks or that the user did not confirm. What the user presses
// passes the gate (KvServoToolGate) first.
class KvServoToolLogic : public QObject, public UsbHidDelegate
{
    Q_OBJECT
public:
    static constexpr int kSetPauseMs = 1000; // Set is disabled this long after a press
    static constexpr int kSettleMs = 100;    // before the write's settings are read back
    static void setTimingForTests(int setPauseMs, int settleMs);

    KvServoToolLogic(KvServoToolView &view, usbHid &hid, QObject *parent = nullptr);
    ~KvServoToolLogic() override;

    const KvServoSettings &settings() const { return edited; }
    bool exactlyOneServo() const { return oneServo; }
    // The ID of the servo found on the bus (by the check or a read).
    std::optional<int> servoOnBus() const { return foundId; }
    // The test panel and motor mode (a number typed there passes mayTakeField first).
    KvServoMotion &motion() { return servoMotion; }
    KvBatchDownloadControl &batch() { return batchControl; }

    // The screen is shown: it takes the link and checks the bus.
    void viewWillAppear();

    // The buttons. Each passes the gate first: Set and Read need the board,
    // and Default and Read are locked in motor mode.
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

    // UsbHidDelegate
    void usbhidDidMatch(const HidDevice &device) override;
    void usbhidDidRecvData(const quint8 *data, int length) override;
    void usbhidDidReadServos(const BoardReplies::JoinedReading &reading) override;

private:
    void connection();
    void linkChanged(bool connected);
    void frameNotWritten(const QByteArray &frame);
    void replyWaitExpired(int command);
    void servoInfoArrived(const BoardReplies::ServoInfo &info);
    void showSettings();
    void showReadUsable();
    void readWrittenSettings();
    void writeEnded(bool taken);

    KvServoToolView &view;
    usbHid &hid;
    KvServoSettings edited;
    KvServoInfoExchange exchange;
    KvServoMotion servoMotion;
    KvServoToolGate gate;
    KvBatchDownloadControl batchControl;
    bool oneServo = false;
    std::optional<int> foundId;
    bool firstShown = false;
    bool setPaused = false;
};
