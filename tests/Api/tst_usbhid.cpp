/*
 * Exercises the usbHid link against a virtual HID backend, with a scripted presenter that records
 * dialogs instead of showing them. initTestCase installs the backend and a short reply wait once,
 * then fetches the shared link, so every test uses one link, one backend and one recording
 * delegate. init and cleanup reset that shared state around each test: a fresh presenter and
 * cleared frames and records before it, and afterwards restored faults, write failures, download
 * flag and a board with the matching product string, once all pending timers have run out. Tests
 * send frames or emit reports straight from the backend, then check which frames reached the
 * board, what the delegate heard and what the presenter showed or asked.
 */
#include "Api/BoardFrames.h"
#include "Api/BoardReplies.h"
#include "Api/DesktopNotifier.h"
#include "Api/usbHid.h"
#include "Barrier.h"
#include "Base/BundleEx.h"
#include "ScriptedPresenter.h"
#include "Settle.h"
#include "VirtualHidBackend.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <thread>

namespace {

// Reply wait in milliseconds, installed on the link in initTestCase; it is kept short so time-out
// cases finish quickly, and the barrier helpers below wait at least this long.
constexpr int kShortWaitMs = 150;

// True when called on the thread that owns the application object; each delegate callback records
// it so tests can check that callbacks reach the main thread.
bool isMainThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Appends each callback's argument to its own list and one thread check per callback, of any kind,
// to onMainThread. init resets it by assigning a fresh instance, which keeps its address, so the
// pointer given to the link stays valid.
struct RecordingDelegate : UsbHidDelegate
{
    void usbhidDidMatch(const HidDevice &device) override
    {
        matched.append(device);
        onMainThread.append(isMainThread());
    }
    void usbhidDidRemove(const HidDevice &device) override
    {
        removed.append(device);
        onMainThread.append(isMainThread());
    }
    void usbhidDidRecvData(const quint8 *data, int length) override
    {
        // The bytes are copied so the record does not depend on the buffer the pointer refers to
        // once the call returns.
        replies.append(QByteArray(reinterpret_cast<const char *>(data), length));
        onMainThread.append(isMainThread());
    }

    void usbhidDidReadServos(const BoardReplies::JoinedReading &reading) override
    {
        readings.append(reading);
        onMainThread.append(isMainThread());
    }

    QList<HidDevice> matched;
    QList<HidDevice> removed;
    QList<QByteArray> replies;
    QList<BoardReplies::JoinedReading> readings;
    // One entry per callback of any kind, in call order; tests only check that it holds no false.
    QList<bool> onMainThread;
};

// Frames of one command the board received.
QList<QByteArray> framesOf(const VirtualBoard &board, int command)
{
    // Keeps the board's received order, so a test can compare the exact frames sent for one
    // command.
    QList<QByteArray> frames;
    for (const VirtualBoard::ReceivedFrame &frame : board.frames())
        if (BoardFrames::commandOf(frame.bytes) == command)
            frames.append(frame.bytes);
    return frames;
}

// What the dialogs show for these keys.
QStringList texts(const QStringList &keys)
{
    // Keys go through KvLocalized so the expected texts follow whatever language is active, just
    // as the dialogs do.
    QStringList shown;
    for (const QString &key : keys)
        shown.append(KvLocalized(key));
    return shown;
}

// Lets reply waits that would fire run out, so a test sees every message.
[[nodiscard]] bool outlastReplyWaits()
{
    // Barrier::outlastTimers reports whether the wait succeeded; nodiscard makes each caller check
    // that result.
    return Barrier::outlastTimers(kShortWaitMs);
}

// Lets a burst of write failures end too, so that the next test's failure
// is told rather than taken for part of it.
[[nodiscard]] bool outlastEverything()
{
    // Waits for the longer of the reply wait and the link's failure-burst window, so no timer or
    // burst from this test is still running.
    return Barrier::outlastTimers(std::max(kShortWaitMs, usbHid::kFailureBurstMs));
}

} // namespace

// QTest runs each private slot between init and cleanup; a slot ending in _data supplies the rows
// for the slot of the same name.
class TestUsbHid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void boardAttachedAtStartIsMatched();
    void unplugAndPlugReachDelegateWithNotifications();
    void otherProductStringIsNeverMatched();
    void replyReachesDelegateOnMainThread();
    void missingReplyShowsItsMessageOnce_data();
    void missingReplyShowsItsMessageOnce();
    void replyCancelsWait();
    void malformedReplyNeitherReachesNorEndsTheWait_data();
    void malformedReplyNeitherReachesNorEndsTheWait();
    void onlyRepliesToWhatWasAskedReachTheScreen();
    void damagedReadingEndsWithTheServosNotRead();
    void downloadLetsOnlyDownloadFramesThrough();
    void eraseAsksFirst_data();
    void eraseAsksFirst();
    void sendWithoutBoardDoesNothing();
    void failedWriteShowsItsOwnMessage_data();
    void failedWriteShowsItsOwnMessage();
    void burstOfFailedWritesShowsOneDialogAtATime();
    void sendFromAnotherThreadArmsWaitOnMainThread();
    void productName_data();
    void productName();

private:
    // Non-owning: ownership passes to usbHid in initTestCase, and this pointer is kept to script
    // the virtual board.
    VirtualHidBackend *backend = nullptr;
    usbHid *link = nullptr;
    RecordingDelegate delegate;
    // Created in init and destroyed in cleanup, so tips, questions and answers from one test never
    // carry into the next.
    std::unique_ptr<ScriptedPresenter> presenter;
};

void TestUsbHid::initTestCase()
{
    // Set first, before the backend is installed and the shared link is fetched.
    usbHid::setReplyWaitMs(kShortWaitMs);
    auto virtualBackend = std::make_unique<VirtualHidBackend>();
    // The raw pointer is taken before the move, since virtualBackend is empty afterwards.
    backend = virtualBackend.get();
    usbHid::useBackend(std::move(virtualBackend));
    link = usbHid::sharedManager();
    link->setDelegate(&delegate);
}

void TestUsbHid::init()
{
    presenter = std::make_unique<ScriptedPresenter>();
    // Polls the event loop until the board is connected; the first test relies on this for the
    // board attached at start, later tests for a board replugged by cleanup.
    QTRY_VERIFY(link->connection());
    backend->board().clearFrames();
    // Reset after the connection is up, so match callbacks from that reconnect are not counted in
    // the test's records.
    delegate = RecordingDelegate();
}

void TestUsbHid::cleanup()
{
    // Waits first, while this test's presenter still exists to record late messages; the result is
    // only checked at the end because a failing QVERIFY returns and would skip the restoring
    // steps.
    const bool outlasted = outlastEverything();
    backend->board().clearFaults();
    backend->setWritesFail(false);
    // A test that unplugged the board or plugged in another product string leaves no connection;
    // replugging with the board's product string lets the next init connect.
    if (!link->connection()) {
        backend->unplug();
        backend->setProductString(HidDevice::kBoardProduct);
        backend->plug();
    }
    link->download = false;
    presenter.reset();
    QVERIFY(outlasted);
}

void TestUsbHid::boardAttachedAtStartIsMatched()
{
    // The board was plugged in before the link started: it is matched once
    // the event loop runs, as if it had been plugged in afterwards.
    QVERIFY(link->connection());
    QCOMPARE(link->getDeviceRef()->product, QStringLiteral("QUARN"));
}

void TestUsbHid::unplugAndPlugReachDelegateWithNotifications()
{
    // Both spies are made before the unplug so the disconnect and the reconnect are each captured.
    QSignalSpy connection(link, &usbHid::connectionChanged);
    QSignalSpy notifications(link->notifier(), &DesktopNotifier::posted);

    // Unplug and plug take effect synchronously here: the checks follow with no wait.
    backend->unplug();
    QVERIFY(!link->connection());
    QCOMPARE(delegate.removed.size(), 1);
    backend->plug();
    QVERIFY(link->connection());
    QCOMPARE(delegate.matched.size(), 1);
    QCOMPARE(delegate.matched.first().path, VirtualHidBackend::kDevicePath);
    // Covers both the remove and the match callbacks recorded above.
    QVERIFY(!delegate.onMainThread.contains(false));

    QCOMPARE(connection.size(), 2);
    // The first emission carries false for the disconnect, the second true for the reconnect.
    QCOMPARE(connection[0][0].toBool(), false);
    QCOMPARE(connection[1][0].toBool(), true);
    QCOMPARE(notifications.size(), 2);
    QCOMPARE(notifications[0][0].toString(), KvLocalized(QStringLiteral("USB-HID Disconnected")));
    // Argument 0 of a notification is its title and argument 1 its body, which names the board's
    // product.
    QVERIFY(notifications[0][1].toString().contains(QStringLiteral("QUARN")));
    QCOMPARE(notifications[1][0].toString(), KvLocalized(QStringLiteral("USB-HID Connected")));
    QVERIFY(notifications[1][1].toString().contains(QStringLiteral("QUARN")));
}

void TestUsbHid::otherProductStringIsNeverMatched()
{
    backend->unplug();
    backend->setProductString(QStringLiteral("QUARX"));
    backend->plug(); // the board's own product string would be matched here, at once
    QVERIFY(!link->connection());
    QVERIFY(delegate.matched.isEmpty());
    // The manager's own list is empty too, so the device was not matched and then merely ignored.
    QVERIFY(link->getManageRef()->matchingDevices().isEmpty());
}

void TestUsbHid::replyReachesDelegateOnMainThread()
{
    // Sent from a plain std::thread; it is joined first so the send has finished, and QTRY then
    // runs the event loop until the reading is delivered.
    std::thread sender([this] { link->sendReadAngle({1, 2}); });
    sender.join();
    QTRY_COMPARE(delegate.readings.size(), 1);
    QVERIFY(!delegate.onMainThread.contains(false));
    const BoardReplies::JoinedReading &reading = delegate.readings.first();
    QCOMPARE(reading.command, int(BoardFrames::ReadPositions));
    QCOMPARE(reading.readings.size(), 2);
    QVERIFY(reading.missing.isEmpty());
    QVERIFY(delegate.replies.isEmpty()); // the parts are the collector's
}

void TestUsbHid::missingReplyShowsItsMessageOnce_data()
{
    // Each row gives the frame sent and the keys of the messages expected; an empty list means
    // that command shows nothing when unanswered.
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("read positions") << BoardFrames::servoList(BoardFrames::ReadPositions, {1})
                                    << QStringList{"wait_timeout"};
    QTest::newRow("store deviations") << BoardFrames::servoList(BoardFrames::StoreDeviations, {1})
                                      << QStringList{"wait_timeout"};
    QTest::newRow("read deviations") << BoardFrames::servoList(BoardFrames::ReadDeviations, {1})
                                     << QStringList{"read_timeout"};
    QTest::newRow("read servo info") << BoardFrames::readServoInfo() << QStringList{"read_timeout"};
    QTest::newRow("erase") << BoardFrames::eraseGroup(3) << QStringList{"erase_fail"};
    QTest::newRow("run group has no message") << BoardFrames::runGroup(3) << QStringList{};
    QTest::newRow("move one has no message") << BoardFrames::moveOne(1, 500, 0) << QStringList{};
    QTest::newRow("move many arms no wait") << BoardFrames::moveMany(100, {{1, 400}})
                                            << QStringList{};
}

void TestUsbHid::missingReplyShowsItsMessageOnce()
{
    QFETCH(QByteArray, frame);
    QFETCH(QStringList, messages);
    // The board swallows replies to this command, so every wait it arms runs out.
    backend->board().dropReplies(BoardFrames::commandOf(frame));

    link->sendData(frame);
    link->sendData(frame); // a second frame within the wait adds no message
    // Outlasts the wait before comparing, so any time-out message has already been shown.
    QVERIFY(outlastReplyWaits());
    QCOMPARE(presenter->tips, texts(messages));
}

void TestUsbHid::replyCancelsWait()
{
    // Replies come after 150 / 3 = 50 ms, well inside the 150 ms wait, so the wait is ended by the
    // reply rather than by its timer.
    backend->board().delayReplies(BoardFrames::ReadPositions, kShortWaitMs / 3);
    link->sendReadAngle({1});
    link->sendReadAngle({2}); // the newer request is the one answered
    QTRY_COMPARE(delegate.readings.size(), 1);
    // Only servo 2 is in the reading, with the value the virtual board answers.
    QCOMPARE(delegate.readings.first().readings, (QList<BoardReplies::ServoReading>{{2, 500}}));
    QVERIFY(outlastReplyWaits());
    QVERIFY(presenter->tips.isEmpty());
    // Checked again after the wait has run out, so no second reading turned up late.
    QCOMPARE(delegate.readings.size(), 1);
}

void TestUsbHid::malformedReplyNeitherReachesNorEndsTheWait_data()
{
    // report holds raw bytes emitted as if they came from the device, in place of the board's own
    // reply.
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QStringList>("messages");

    const QByteArray info = BoardFrames::readServoInfo();
    QTest::newRow("settings reply of five bytes")
        << info << QByteArray::fromHex("5555031C05") << QStringList{"read_timeout"};
    QTest::newRow("settings reply without its header")
        << info << QByteArray::fromHex("0055141C") + QByteArray(60, '\1')
        << QStringList{"read_timeout"};
    QTest::newRow("erase reply with a length beyond the report")
        << BoardFrames::eraseGroup(3) << QByteArray::fromHex("55551008")
        << QStringList{"erase_fail"};
    QTest::newRow("three bytes") << BoardFrames::servoList(BoardFrames::StoreDeviations, {1})
                                 << QByteArray::fromHex("555502") << QStringList{"wait_timeout"};
    QTest::newRow("a reading nobody asked for")
        << BoardFrames::servoList(BoardFrames::StoreDeviations, {1})
        << QByteArray::fromHex("5555061501" "01F401") << QStringList{"wait_timeout"};
}

void TestUsbHid::malformedReplyNeitherReachesNorEndsTheWait()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, report);
    QFETCH(QStringList, messages);
    // Says yes to the erase confirmation, which sendRemoveActions asks before sending.
    presenter->answers = {true};
    backend->board().dropReplies(BoardFrames::commandOf(frame));

    // Erase frames go through sendRemoveActions so the confirmation path arms the wait as it does
    // in use.
    if (BoardFrames::commandOf(frame) == BoardFrames::EraseGroup)
        link->sendRemoveActions(3);
    else
        link->sendData(frame);
    // Emitted right after the send, inside the wait; the wait must still run out and show its
    // message.
    Q_EMIT backend->reportReceived(report);
    QVERIFY(delegate.replies.isEmpty());
    QVERIFY(delegate.readings.isEmpty());
    QVERIFY(outlastReplyWaits());
    QCOMPARE(presenter->tips, texts(messages));
}

void TestUsbHid::onlyRepliesToWhatWasAskedReachTheScreen()
{
    const QByteArray erased = QByteArray::fromHex("5555030803");
    // Earlier tests left erases unanswered; a board plugged in afresh owes nothing.
    backend->unplug();
    backend->plug();
    QTRY_VERIFY(link->connection());
    presenter->answers = {true};
    // Real erase replies are dropped, so only the reports emitted below reach the link.
    backend->board().dropReplies(BoardFrames::EraseGroup);
    // Nothing asked: a stray erase reply must not read as "erased".
    Q_EMIT backend->reportReceived(erased);
    QVERIFY(delegate.replies.isEmpty());

    link->sendRemoveActions(3);
    QVERIFY(outlastReplyWaits());
    QCOMPARE(presenter->tips, texts({"erase_fail"}));
    // Late, after the user was told it failed, the answer is not believed.
    Q_EMIT backend->reportReceived(erased);
    QVERIFY(delegate.replies.isEmpty());

    // Answered in time: once.
    presenter->answers = {true};
    link->sendRemoveActions(3);
    Q_EMIT backend->reportReceived(erased);
    Q_EMIT backend->reportReceived(erased);
    // Two identical replies, one record: the first ends the wait and the second finds no erase
    // asked.
    QCOMPARE(delegate.replies, QList<QByteArray>{erased});

    // A board plugged in again answers nothing asked of the one before,
    // and the link's going down ends the wait without a time-out message.
    presenter->answers = {true};
    presenter->tips.clear();
    link->sendRemoveActions(3);
    backend->unplug();
    backend->plug();
    QTRY_VERIFY(link->connection());
    Q_EMIT backend->reportReceived(erased);
    // Still only the reply recorded earlier: the one after the replug answers an erase asked of
    // the board before.
    QCOMPARE(delegate.replies.size(), 1);
    QVERIFY(outlastReplyWaits());
    QVERIFY(presenter->tips.isEmpty());
}

void TestUsbHid::damagedReadingEndsWithTheServosNotRead()
{
    // Only the two hand-made parts below reach the link.
    backend->board().dropReplies(BoardFrames::ReadPositions);
    link->sendReadAngle({1, 2, 3});
    // Servo 1 read, then a part whose count (5) overruns its frame.
    Q_EMIT backend->reportReceived(QByteArray::fromHex("5555061501" "01F401"));
    Q_EMIT backend->reportReceived(QByteArray::fromHex("5555091505" "02F401" "03F401"));
    // The parts are joined into one reading holding what was parsed, the servos left unread and
    // the damaged flag.
    QTRY_COMPARE(delegate.readings.size(), 1);
    const BoardReplies::JoinedReading &reading = delegate.readings.first();
    QCOMPARE(reading.readings, (QList<BoardReplies::ServoReading>{{1, 500}}));
    QCOMPARE(reading.missing, (QList<int>{2, 3}));
    QVERIFY(reading.damaged);
    QVERIFY(outlastReplyWaits());
    QVERIFY(presenter->tips.isEmpty()); // the reading's end is its own message
}

void TestUsbHid::downloadLetsOnlyDownloadFramesThrough()
{
    backend->board().dropReplies(BoardFrames::ReadPositions);
    // With download on, only download frames may reach the board and no wait is armed for the
    // others.
    link->download = true;
    link->sendActionsRun(4);
    link->sendReadAngle({1}); // would time out, were a wait armed
    link->sendDownloadStep1WithAction(4, 3);
    // Cleared here as well as in cleanup.
    link->download = false;

    // Run-group and read frames were held back, and the one download frame went through.
    QCOMPARE(framesOf(backend->board(), BoardFrames::RunGroup).size(), 0);
    QCOMPARE(framesOf(backend->board(), BoardFrames::ReadPositions).size(), 0);
    QCOMPARE(framesOf(backend->board(), BoardFrames::Download).size(), 1);
    QVERIFY(outlastReplyWaits());
    QVERIFY(presenter->tips.isEmpty());
}

void TestUsbHid::eraseAsksFirst_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QByteArray>("sent");
    // group 5 erases one group and -1 all of them; sent is the expected erase frame, or empty when
    // the user cancels and nothing goes out.
    QTest::newRow("one, confirmed") << 5 << true << "comfirm_single_erase"
                                    << QByteArray::fromHex("5555030805");
    QTest::newRow("all, confirmed") << -1 << true << "comfirm_all_erase"
                                    << QByteArray::fromHex("55550308FF");
    QTest::newRow("all, cancelled") << -1 << false << "comfirm_all_erase" << QByteArray();
}

void TestUsbHid::eraseAsksFirst()
{
    QFETCH(int, group);
    QFETCH(bool, answer);
    QFETCH(QString, question);
    QFETCH(QByteArray, sent);
    presenter->answers = {answer};

    link->sendRemoveActions(group);
    // The question is asked whatever the answer.
    QCOMPARE(presenter->questions, texts({question}));
    const QList<QByteArray> erases = framesOf(backend->board(), BoardFrames::EraseGroup);
    // A cancelled erase must leave no erase frame on the board.
    QCOMPARE(erases, sent.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{sent});
    if (!sent.isEmpty())
        QTRY_COMPARE(delegate.replies.size(), 1); // "erase done" ends the wait
}

void TestUsbHid::sendWithoutBoardDoesNothing()
{
    // The board is gone for this test; cleanup plugs it back.
    backend->unplug();
    link->sendReadAngle({1});
    QVERIFY(outlastReplyWaits());
    // Nothing reached the board and no time-out followed, so no wait was armed for the unsent
    // frame.
    QVERIFY(backend->board().frames().isEmpty());
    QVERIFY(presenter->tips.isEmpty());
}

void TestUsbHid::failedWriteShowsItsOwnMessage_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QStringList>("messages");
    // Told once: the board was never asked, so no time-out follows.
    QTest::newRow("erase") << BoardFrames::eraseGroup(2) << QStringList{"erase_fail"};
    QTest::newRow("read positions") << BoardFrames::servoList(BoardFrames::ReadPositions, {1})
                                    << QStringList{"send_fail"};
    QTest::newRow("move one") << BoardFrames::moveOne(1, 200, 0) << QStringList{"send_fail"};
    QTest::newRow("run group") << BoardFrames::runGroup(1) << QStringList{"send_fail"};
}

void TestUsbHid::failedWriteShowsItsOwnMessage()
{
    QFETCH(QByteArray, frame);
    QFETCH(QStringList, messages);
    // Every write fails until cleanup turns this off again.
    backend->setWritesFail(true);
    link->sendData(frame);
    // The failure message comes asynchronously; after it, outlasting the wait proves no time-out
    // message is added.
    QTRY_VERIFY(!presenter->tips.isEmpty());
    QVERIFY(outlastReplyWaits());
    QCOMPARE(presenter->tips, texts(messages));
}

void TestUsbHid::burstOfFailedWritesShowsOneDialogAtATime()
{
    backend->setWritesFail(true);
    // While the dialog is up its modal loop keeps delivering the failures
    // of the rest of the burst.
    presenter->whileShown = [] { settle(); };
    QSignalSpy notWritten(link, &usbHid::frameNotWritten);
    // Twenty steering frames to servo 7 at positions 0, 10, …, 190, each of whose writes fails.
    constexpr int kBurst = 20;
    for (int position = 0; position < kBurst; ++position)
        link->sendOneSteering(7, position * 10, 0);
    // frameNotWritten fires once per failed write, so all 20 were handled.
    QTRY_COMPARE(notWritten.size(), kBurst); // every failure of the burst was heard
    // Though failures kept arriving while the dialog was up, no second dialog opened on top of it
    // and only one message was shown in all.
    QCOMPARE(presenter->mostShownAtOnce, 1);
    QCOMPARE(presenter->tips, texts({"send_fail"}));
}

void TestUsbHid::sendFromAnotherThreadArmsWaitOnMainThread()
{
    backend->board().dropReplies(BoardFrames::ReadPositions);
    // The wait is armed from a non-Qt thread, yet its time-out message still appears, so its timer
    // fires on the main thread.
    std::thread sender([this] { link->sendReadAngle({1}); });
    sender.join();
    QTRY_COMPARE(presenter->tips, texts({"wait_timeout"}));
}

void TestUsbHid::productName_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("name");
    // The name is the product string up to its first blank; an empty product gives an empty name.
    QTest::newRow("board") << "QUARN" << "QUARN";
    QTest::newRow("first word of a product with blanks") << "Servo Board" << "Servo";
    QTest::newRow("no product string") << "" << "";
}

void TestUsbHid::productName()
{
    QFETCH(QString, product);
    QFETCH(QString, name);
    // Built by hand rather than taken from the backend; only the product string varies between
    // rows.
    HidDevice device;
    device.path = QStringLiteral("/dev/hidraw3");
    device.vendorId = HidDevice::kBoardVendorId;
    device.productId = HidDevice::kBoardProductId;
    device.product = product;
    device.manufacturer = QStringLiteral("Maker");
    QCOMPARE(usbHid::getProductName(device), name);
}

QTEST_GUILESS_MAIN(TestUsbHid)
#include "tst_usbhid.moc"
