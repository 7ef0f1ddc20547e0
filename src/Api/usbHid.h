#pragma once

#include "BoardLink.h"
#include "HidBackend.h"
#include "UsbHidDelegate.h"

#include <QHash>
#include <QSet>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>

class DesktopNotifier;
class MainThreadMailbox;
class ServoReadingCollector;
class QTimer;

// The USB link: the one object through which the screens talk to the board.
// It finds and loses the board, sends frames as output reports, hands replies
// to its delegate, reports replies that do not come, and carries the flags
// the screens share.
class usbHid : public QObject, public BoardLink
{
    Q_OBJECT
    Q_PROPERTY(bool connection READ connection NOTIFY connectionChanged)

public:
    static constexpr int kDefaultReplyWaitMs = 10000;
    static constexpr int kFailureBurstMs = 500; // failures this soon after a told one are one burst

    // The one link, created on first use. Lives until the application ends.
    static usbHid *sharedManager();
    // Chooses the backend of the link; only before the first sharedManager().
    // Without it the link uses hidapi.
    static void useBackend(std::unique_ptr<HidBackend> backend);
    // Shortens the reply wait (tests).
    static void setReplyWaitMs(int ms);

    ~usbHid() override;

    UsbHidDelegate *delegate() const { return delegateObject; }
    void setDelegate(UsbHidDelegate *delegate) { delegateObject = delegate; }
    // A delegate that goes away: the link no longer calls it, neither as the
    // delegate nor for a reading it asked for.
    void forgetDelegate(const UsbHidDelegate *gone);

    // A board is attached.
    bool connection() const;

    // Shared with the screens and their worker threads.
    std::atomic<bool> download{false};  // only download frames go out while set
    std::atomic<bool> motorMode{false}; // the servo tool runs its servo as a motor

    // Sends one frame; callable from any thread (see the threads in the design).
    // False when it was not handed on (no board, a download going on).
    bool sendData(const QByteArray &frame);
    bool sendFrame(const QByteArray &frame) override { return sendData(frame); }
    bool sendData(const quint8 *bytes, int length);
    // The same, and frameWritten or frameNotWritten follows once the frame
    // was written whole or not, for a sender that must know it arrived.
    bool sendDataTellingOutcome(const QByteArray &frame);
    // One frame of an online run (a move, which no reply follows), from the
    // run thread: no lock shared with the main thread, no allocation, no
    // logging. False when it was not handed on.
    bool sendRunFrame(const QByteArray &frame) override;
    // A reply wait that ran out.
    void timeoutMethod(int command);

    // The word after "Product" in the device's description; empty when none.
    static QString getProductName(const HidDevice &device);
    void postUserNotificationForConnectedProduct(const QString &productName);
    void postUserNotificationForDisconnectedProduct(const QString &productName);
    DesktopNotifier *notifier() const { return notifierObject; }

    HidBackend *getManageRef() const { return managerRef.get(); }
    std::optional<HidDevice> getDeviceRef() const;
    void setDeviceRef(const std::optional<HidDevice> &device);

    // Frame builders of the board's commands.
    void sendOneSteering(int servoId, int angle, int time);
    void sendReSetAllSteer();
    void sendActionsRun(int group);
    void sendStopActions();
    // Asks first; group -1 erases every group.
    void sendRemoveActions(int group);
    // The lists are the IDs of the servo rows shown, in ID order. The
    // readings (positions, deviations, the connected-servo check) are asked
    // on the main thread; their answers reach, joined, the delegate that
    // asked, also when another screen has become the delegate meanwhile.
    void sendMotorLost(const QList<int> &servoIds);
    void sendReadAngle(const QList<int> &servoIds);
    // The same reading, its wait telling only replyWaitExpired.
    void sendReadAngleQuietly(const QList<int> &servoIds);
    void sendDownloadDeviation(const QList<int> &servoIds);
    void sendReadDeviation(const QList<int> &servoIds);
    // The check for servos on the bus: a position read of every ID a servo
    // can have. Its wait says nothing to the user when no servo answers;
    // replyWaitExpired tells the one who asked.
    void sendCheckManyConnectServo();
    void adjustmentDeviationServoId(int servoId, int value);
    // These three say whether the frame was handed on.
    bool sendSpeed(const QString &servoId, const QString &speed, int mode);
    bool sendWriteServoInfo(const QStringList &values);
    // quiet: no message when the servo does not answer (replyWaitExpired still comes).
    bool sendReadServoInfo(bool quiet = false);
    void sendDownloadStep1WithAction(int group, int actionSum);
    void sendDownloadStep2WithAction(int group, int actionCount);
    void sendDownloadStep3WithAction(int group, int actionSum);
    void sendDownloadStep4WithAction(int group, int actionIndex, int indexSun,
                                     const QByteArray &moveFrame);
    // The board stores the group when it acknowledges this step.
    void sendDownloadStep5WithAction(int group);

    // Why an attached board cannot be used (the system's words), when one is.
    std::optional<QString> unusableReason() const;

Q_SIGNALS:
    void connectionChanged(bool connection);
    // The fate of a frame whose writer asked to hear of it.
    void frameWritten(const QByteArray &frame);
    // Any frame that could not be written (the user has been told).
    void frameNotWritten(const QByteArray &frame);
    // A board is attached that cannot be opened, or no longer is.
    void unusableChanged();
    // The board did not answer a request of this command in time.
    void replyWaitExpired(int command);
    // The board took a download step (byte 4 of its command-5 reply). Told to
    // the download under way whichever screen is shown.
    void downloadAcknowledged(int step);

private:
    explicit usbHid(std::unique_ptr<HidBackend> backend);

    void start();
    void deviceMatched(const HidDevice &device);
    void deviceRemoved(const HidDevice &device);
    void reportReceived(const QByteArray &report);
    void writeFailed(const QByteArray &frame);
    void deviceUnusable(const HidDevice &device, const QString &reason);
    void unusableDeviceGone(const HidDevice &device);
    // Counts one more request the board owes a reply and arms its wait.
    void expectReply(const QByteArray &frame);
    void sendDownloadStep(const QByteArray &frame);
    void cancelReplyWaits(int command);
    // Hands a frame on; false when it was not (no board, a download going on).
    bool send(const QByteArray &frame,
              HidBackend::WriteNotice notice = HidBackend::WriteNotice::FailureOnly);
    // Sends a request for a reading of many servos and joins its answer.
    // quiet: its wait tells only replyWaitExpired, not the user.
    void requestReading(const QByteArray &frame, const QList<int> &servoIds, bool quiet = false);
    void setQuiet(int command, bool quiet);
    void readingFinished(const BoardReplies::JoinedReading &reading);

    std::unique_ptr<HidBackend> managerRef;
    mutable QMutex deviceLock; // deviceRef is read by senders on other threads
    std::optional<HidDevice> deviceRef;
    std::atomic<bool> attached{false}; // deviceRef is set; read by the run thread
    UsbHidDelegate *delegateObject = nullptr;
    UsbHidDelegate *readingAsker = nullptr; // the delegate when the reading was asked
    DesktopNotifier *notifierObject = nullptr;
    ServoReadingCollector *readings = nullptr;
    MainThreadMailbox *mailbox = nullptr; // senders on other threads reach the main thread through it
    QHash<int, QTimer *> replyWaits;
    QHash<int, int> unanswered; // per command, requests sent and not yet answered
    QList<int> awaitedDownloadSteps; // the steps of download frames sent and not yet acknowledged
    QSet<int> quietWaits; // commands whose running wait tells only replyWaitExpired
    QHash<QString, QString> unusable; // path -> why a present board cannot be opened
    bool sendFailureShown = false;
    bool failureBurst = false; // failures now are part of the one just told
};
