#include "usbHid.h"

#include "Base/BundleEx.h"
#include "Base/KvToolsDialogs.h"
#include "Base/MainThreadMailbox.h"
#include "BoardFrames.h"
#include "DesktopNotifier.h"
#include "HidapiBackend.h"
#include "ServoReadingCollector.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

Q_LOGGING_CATEGORY(lcLink, "calyxor.link", QtInfoMsg)

namespace {

std::unique_ptr<HidBackend> &chosenBackend()
{
    static std::unique_ptr<HidBackend> backend;
    return backend;
}

std::atomic<bool> instanceCreated{false};
usbHid *sharedInstance = nullptr;
int replyWaitMs = usbHid::kDefaultReplyWaitMs;

// The link goes with the application object, before the statics.
void destroySharedInstance()
{
    delete sharedInstance;
    sharedInstance = nullptr;
}

QString timeoutMessageKey(int command)
{
    switch (command) {
    case BoardFrames::EraseGroup:
        return KV_KEY("erase_fail");
    case BoardFrames::ReadPositions:
    case BoardFrames::StoreDeviations:
        return KV_KEY("wait_timeout");
    case BoardFrames::ReadDeviations:
    case BoardFrames::ReadServoInfo:
        return KV_KEY("read_timeout");
    default:
        return {};
    }
}

// The step a download frame carries in its byte 4.
std::optional<int> downloadStepOf(const QByteArray &frame)
{
    if (BoardFrames::commandOf(frame) != BoardFrames::Download || frame.size() <= 4)
        return std::nullopt;
    return quint8(frame[4]);
}

bool onMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

usbHid *usbHid::sharedManager()
{
    static QMutex creationLock;
    QMutexLocker locker(&creationLock);
    if (!sharedInstance) {
        std::unique_ptr<HidBackend> backend = std::move(chosenBackend());
        if (!backend)
            backend = std::make_unique<HidapiBackend>();
        sharedInstance = new usbHid(std::move(backend));
        qAddPostRoutine(destroySharedInstance);
        sharedInstance->start();
    }
    return sharedInstance;
}

void usbHid::useBackend(std::unique_ptr<HidBackend> backend)
{
    Q_ASSERT_X(!sharedInstance, "usbHid::useBackend", "the link has started already");
    chosenBackend() = std::move(backend);
}

void usbHid::setReplyWaitMs(int ms) { replyWaitMs = ms; }

usbHid::usbHid(std::unique_ptr<HidBackend> backend) : managerRef(std::move(backend))
{
    if (instanceCreated.exchange(true))
        qFatal("Attempted to allocated a second instance");
    managerRef->setParent(nullptr);
    notifierObject = new DesktopNotifier(this);
    readings = new ServoReadingCollector(this);
    mailbox = new MainThreadMailbox(this);
    connect(readings, &ServoReadingCollector::finished, this, &usbHid::readingFinished);
    connect(managerRef.get(), &HidBackend::deviceMatched, this, &usbHid::deviceMatched);
    connect(managerRef.get(), &HidBackend::deviceRemoved, this, &usbHid::deviceRemoved);
    connect(managerRef.get(), &HidBackend::reportReceived, this, &usbHid::reportReceived);
    connect(managerRef.get(), &HidBackend::writeFailed, this, &usbHid::writeFailed);
    connect(managerRef.get(), &HidBackend::frameWritten, this, &usbHid::frameWritten);
    connect(managerRef.get(), &HidBackend::deviceUnusable, this, &usbHid::deviceUnusable);
    connect(managerRef.get(), &HidBackend::unusableDeviceGone, this, &usbHid::unusableDeviceGone);
}

usbHid::~usbHid()
{
    // The backend closes its devices (and joins their threads) before the
    // link's timers and delegate go.
    managerRef.reset();
}

void usbHid::start()
{
    if (!managerRef->start()) {
        qCWarning(lcLink) << "HID access could not be opened; no board will be seen";
        return;
    }
    qCInfo(lcLink) << "watching for boards;" << managerRef->matchingDevices().size()
                   << "attached now";
}

bool usbHid::connection() const
{
    QMutexLocker locker(&deviceLock);
    return deviceRef.has_value();
}

std::optional<HidDevice> usbHid::getDeviceRef() const
{
    QMutexLocker locker(&deviceLock);
    return deviceRef;
}

void usbHid::setDeviceRef(const std::optional<HidDevice> &device)
{
    bool changed = false;
    {
        QMutexLocker locker(&deviceLock);
        changed = deviceRef.has_value() != device.has_value();
        deviceRef = device;
    }
    managerRef->setRunTarget(device ? device->path : QString());
    attached = device.has_value();
    if (changed)
        Q_EMIT connectionChanged(device.has_value());
}

QString usbHid::getProductName(const HidDevice &device)
{
    static const QRegularExpression separators(QStringLiteral("[= ]"));
    const QStringList words = device.description().split(separators);
    const qsizetype at = words.indexOf(QStringLiteral("Product"));
    return at >= 0 && at + 1 < words.size() ? words[at + 1] : QString();
}

void usbHid::postUserNotificationForConnectedProduct(const QString &productName)
{
    notifierObject->post(KvLocalized(KV_KEY("USB-HID Connected")),
                         DesktopNotifier::informativeText(
                             KV_KEY("USB-HID"),
                             KV_KEY("was connected to your Mac."), productName));
}

void usbHid::postUserNotificationForDisconnectedProduct(const QString &productName)
{
    notifierObject->post(KvLocalized(KV_KEY("USB-HID Disconnected")),
                         DesktopNotifier::informativeText(
                             KV_KEY("USB-HID"),
                             KV_KEY("was disconnected from your Mac."), productName));
}

void usbHid::deviceMatched(const HidDevice &device)
{
    setDeviceRef(device);
    qCInfo(lcLink).noquote() << "board matched:" << device.description() << "-"
                   << managerRef->matchingDevices().size() << "matching";
    if (delegateObject)
        delegateObject->usbhidDidMatch(device);
    postUserNotificationForConnectedProduct(getProductName(device));
}

void usbHid::deviceRemoved(const HidDevice &device)
{
    setDeviceRef(std::nullopt);
    readings->cancel();
    // Every wait ends with the link: the removal is its own news, and a
    // board plugged in later answers nothing asked of this one.
    for (QTimer *wait : std::as_const(replyWaits))
        wait->stop();
    unanswered.clear();
    awaitedDownloadSteps.clear();
    qCInfo(lcLink).noquote() << "board removed:" << device.description();
    if (delegateObject)
        delegateObject->usbhidDidRemove(device);
    postUserNotificationForDisconnectedProduct(getProductName(device));
}

void usbHid::deviceUnusable(const HidDevice &device, const QString &reason)
{
    unusable.insert(device.path, reason);
    Q_EMIT unusableChanged();
    // Most Linux users meet this first: say what is wrong and how to mend it.
    KvTools::showTipWithMessage(KvLocalized(KV_KEY("usb_no_access")).arg(reason));
}

void usbHid::unusableDeviceGone(const HidDevice &device)
{
    if (unusable.remove(device.path))
        Q_EMIT unusableChanged();
}

std::optional<QString> usbHid::unusableReason() const
{
    if (unusable.isEmpty())
        return std::nullopt;
    return unusable.cbegin().value();
}

void usbHid::reportReceived(const QByteArray &report)
{
    const auto *data = reinterpret_cast<const quint8 *>(report.constData());
    const int length = static_cast<int>(report.size());
    const int command = BoardReplies::replyCommand(data, length);
    if (command < 0) {
        qCDebug(lcLink) << "ignored a report that is not a whole frame:" << report.toHex(' ');
        return;
    }
    switch (readings->take(data, length)) {
    case ServoReadingCollector::Taken::Part:
        // The rest of the reading is the collector's to wait for.
        cancelReplyWaits(command);
        return;
    case ServoReadingCollector::Taken::Damaged:
        qCDebug(lcLink) << "a part of a reading could not be read:" << report.toHex(' ');
        return;
    case ServoReadingCollector::Taken::NotOurs:
        break;
    }
    if (command == BoardFrames::ReadPositions || command == BoardFrames::ReadDeviations) {
        qCDebug(lcLink) << "ignored a reading nobody waits for:" << report.toHex(' ');
        return;
    }
    // Only a reply a reader takes ends the wait: a malformed one must not
    // leave its sender waiting for ever.
    if (!BoardReplies::isWellFormed(data, length)) {
        qCDebug(lcLink) << "ignored a malformed reply:" << report.toHex(' ');
        return;
    }
    // A reply to nothing asked (a confused board, a stray report, an answer
    // after its wait ran out) must not tell the user of an erase nobody
    // asked for, or of one already reported as failed.
    if (unanswered.value(command) == 0) {
        qCDebug(lcLink) << "ignored a reply nobody asked for:" << report.toHex(' ');
        return;
    }
    // An acknowledgement answers the step it names: a repeated one must not
    // use up what the next step is owed.
    const std::optional<int> step = BoardReplies::downloadAck(data, length);
    if (command == BoardFrames::Download && (!step || !awaitedDownloadSteps.removeOne(*step))) {
        qCDebug(lcLink) << "ignored an acknowledgement of no step sent:" << report.toHex(' ');
        return;
    }
    --unanswered[command];
    cancelReplyWaits(command);
    qCDebug(lcLink) << "reply to command" << command;
    if (step)
        Q_EMIT downloadAcknowledged(*step);
    if (delegateObject)
        delegateObject->usbhidDidRecvData(data, length);
}

void usbHid::readingFinished(const BoardReplies::JoinedReading &reading)
{
    // Ended by its quiet gap after damaged parts only, the wait still runs.
    cancelReplyWaits(reading.command);
    qCDebug(lcLink) << "reading of command" << reading.command << ":"
                    << reading.readings.size() << "servos," << reading.missing.size()
                    << "missing";
    if (UsbHidDelegate *asker = std::exchange(readingAsker, nullptr))
        asker->usbhidDidReadServos(reading);
}

void usbHid::forgetDelegate(const UsbHidDelegate *gone)
{
    if (delegateObject == gone)
        delegateObject = nullptr;
    if (readingAsker == gone)
        readingAsker = nullptr;
}

bool usbHid::sendData(const quint8 *bytes, int length)
{
    return sendData(QByteArray(reinterpret_cast<const char *>(bytes), length));
}

bool usbHid::sendData(const QByteArray &frame) { return send(frame); }

bool usbHid::sendDataTellingOutcome(const QByteArray &frame)
{
    return send(frame, HidBackend::WriteNotice::Outcome);
}

bool usbHid::sendRunFrame(const QByteArray &frame)
{
    if (!attached || download)
        return false;
    return managerRef->writeRunFrame(frame);
}

bool usbHid::send(const QByteArray &frame, HidBackend::WriteNotice notice)
{
    QString path;
    {
        QMutexLocker locker(&deviceLock);
        if (deviceRef)
            path = deviceRef->path;
    }
    if (path.isEmpty()) {
        qCDebug(lcLink) << "no board: frame not sent" << frame.toHex(' ');
        return false;
    }
    const int command = BoardFrames::commandOf(frame);
    if (command < 0)
        return false;
    if (download && command != BoardFrames::Download)
        return false;
    // Expected before it is written: the write's failure must find the
    // expectation there to take back.
    if (command != BoardFrames::MoveMany) {
        if (onMainThread())
            expectReply(frame);
        else
            mailbox->post([this, frame] { expectReply(frame); });
    }
    managerRef->write(path, frame, notice);
    return true;
}

void usbHid::requestReading(const QByteArray &frame, const QList<int> &servoIds, bool quiet)
{
    if (!onMainThread()) {
        // The reading is joined on the main thread, where its answer arrives.
        mailbox->post([this, frame, servoIds, quiet] { requestReading(frame, servoIds, quiet); });
        return;
    }
    // Started first: the answer must find its reading waiting.
    readings->start(BoardFrames::commandOf(frame), servoIds);
    readingAsker = delegateObject;
    setQuiet(BoardFrames::commandOf(frame), quiet);
    if (!send(frame)) {
        readings->cancel();
        readingAsker = nullptr;
        quietWaits.remove(BoardFrames::commandOf(frame));
    }
}

void usbHid::writeFailed(const QByteArray &frame)
{
    const int command = BoardFrames::commandOf(frame);
    qCWarning(lcLink) << "writing to the board failed, command" << command;
    // The board was never asked: its silence is no news, the failure is told once.
    cancelReplyWaits(command);
    if (unanswered.value(command) > 0)
        --unanswered[command];
    if (const std::optional<int> step = downloadStepOf(frame))
        awaitedDownloadSteps.removeOne(*step);
    if (readings->isCollecting() && readings->command() == command)
        readings->cancel();
    Q_EMIT frameNotWritten(frame);
    // A board pulled out is its own news; and a burst of failures (a slider
    // dragged after the board vanished, the frames queued when it went) is
    // told once: not one dialog on the other, nor one after the other.
    if (!connection() || sendFailureShown || failureBurst)
        return;
    sendFailureShown = true;
    KvTools::showTipWithMessage(KvLocalized(command == BoardFrames::EraseGroup
                                                ? KV_KEY("erase_fail")
                                                : KV_KEY("send_fail")));
    sendFailureShown = false;
    failureBurst = true;
    QTimer::singleShot(kFailureBurstMs, this, [this] { failureBurst = false; });
}

void usbHid::expectReply(const QByteArray &frame)
{
    const int command = BoardFrames::commandOf(frame);
    ++unanswered[command];
    if (const std::optional<int> step = downloadStepOf(frame))
        awaitedDownloadSteps.append(*step);
    QTimer *&wait = replyWaits[command];
    if (!wait) {
        wait = new QTimer(this);
        wait->setSingleShot(true);
        // The waits are promised to the user: a coarse timer may end one early.
        wait->setTimerType(Qt::PreciseTimer);
        connect(wait, &QTimer::timeout, this, [this, command] { timeoutMethod(command); });
    }
    // Waits count per command: the earliest pending one decides, so a
    // running wait is left as it is.
    if (!wait->isActive())
        wait->start(replyWaitMs);
}

// The latest request of a command decides whether its wait speaks.
void usbHid::setQuiet(int command, bool quiet)
{
    if (quiet)
        quietWaits.insert(command);
    else
        quietWaits.remove(command);
}

void usbHid::cancelReplyWaits(int command)
{
    if (QTimer *wait = replyWaits.value(command))
        wait->stop();
    quietWaits.remove(command);
}

void usbHid::timeoutMethod(int command)
{
    const bool quiet = quietWaits.contains(command);
    cancelReplyWaits(command);
    // The user is told the board did not answer: an answer after that
    // would contradict the message, so nothing asked before is owed now.
    unanswered.remove(command);
    if (command == BoardFrames::Download)
        awaitedDownloadSteps.clear();
    // A reading that got no answer at all ends with the wait's message alone.
    if (readings->isCollecting() && readings->command() == command)
        readings->cancel();
    const QString key = timeoutMessageKey(command);
    qCInfo(lcLink) << "no reply to command" << command;
    Q_EMIT replyWaitExpired(command);
    if (!key.isEmpty() && !quiet)
        KvTools::showTipForKey(key);
}

// --- frame builders

void usbHid::sendOneSteering(int servoId, int angle, int time)
{
    sendData(BoardFrames::moveOne(servoId, angle, time));
}

void usbHid::sendReSetAllSteer() { sendData(BoardFrames::resetAll()); }

void usbHid::sendActionsRun(int group) { sendData(BoardFrames::runGroup(group)); }

void usbHid::sendStopActions() { sendData(BoardFrames::stopGroup()); }

void usbHid::sendRemoveActions(int group)
{
    const QString question = group < 0 ? KV_KEY("comfirm_all_erase")
                                       : KV_KEY("comfirm_single_erase");
    if (KvTools::showCancelAndOkWithMessage(KvLocalized(question)))
        sendData(BoardFrames::eraseGroup(group));
}

void usbHid::sendMotorLost(const QList<int> &servoIds)
{
    sendData(BoardFrames::servoList(BoardFrames::MotorsOff, servoIds));
}

void usbHid::sendReadAngle(const QList<int> &servoIds)
{
    requestReading(BoardFrames::servoList(BoardFrames::ReadPositions, servoIds), servoIds);
}

void usbHid::sendReadAngleQuietly(const QList<int> &servoIds)
{
    requestReading(BoardFrames::servoList(BoardFrames::ReadPositions, servoIds), servoIds, true);
}

void usbHid::sendDownloadDeviation(const QList<int> &servoIds)
{
    sendData(BoardFrames::servoList(BoardFrames::StoreDeviations, servoIds));
}

void usbHid::sendReadDeviation(const QList<int> &servoIds)
{
    requestReading(BoardFrames::servoList(BoardFrames::ReadDeviations, servoIds), servoIds);
}

void usbHid::sendCheckManyConnectServo()
{
    requestReading(BoardFrames::checkConnectedServos(), BoardFrames::checkedServoIds(), true);
}

void usbHid::adjustmentDeviationServoId(int servoId, int value)
{
    sendData(BoardFrames::setDeviation(servoId, value));
}

bool usbHid::sendSpeed(const QString &servoId, const QString &speed, int mode)
{
    return sendData(BoardFrames::motorSpeed(servoId, speed, mode));
}

bool usbHid::sendWriteServoInfo(const QStringList &values)
{
    return sendData(BoardFrames::writeServoInfo(values));
}

bool usbHid::sendReadServoInfo(bool quiet)
{
    setQuiet(BoardFrames::ReadServoInfo, quiet);
    const bool sent = sendData(BoardFrames::readServoInfo());
    if (!sent)
        quietWaits.remove(BoardFrames::ReadServoInfo);
    return sent;
}

void usbHid::sendDownloadStep1WithAction(int group, int actionSum)
{
    sendDownloadStep(BoardFrames::downloadStep1(group, actionSum));
}

void usbHid::sendDownloadStep2WithAction(int group, int actionCount)
{
    sendDownloadStep(BoardFrames::downloadStep2(group, actionCount));
}

void usbHid::sendDownloadStep3WithAction(int group, int actionSum)
{
    sendDownloadStep(BoardFrames::downloadStep3(group, actionSum));
}

void usbHid::sendDownloadStep4WithAction(int group, int actionIndex, int indexSun,
                                         const QByteArray &moveFrame)
{
    sendDownloadStep(BoardFrames::downloadStep4(group, actionIndex, indexSun, moveFrame));
}

void usbHid::sendDownloadStep5WithAction(int group)
{
    sendDownloadStep(BoardFrames::downloadStep5(group));
}

// A step not handed on ends its download at once rather than at the end of
// the acknowledgement's wait.
void usbHid::sendDownloadStep(const QByteArray &frame)
{
    if (!send(frame))
        Q_EMIT frameNotWritten(frame);
}
