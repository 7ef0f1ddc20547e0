/*
 * Checks that SerialLinkController keeps its panel, the serial port and the USB link in step. A
 * virtual serial port and a virtual HID backend share one VirtualBoard, so a frame written over
 * either link lands in the same recorded list. initTestCase installs the HID backend once,
 * unplugged, and shortens the reply wait and the port polling. init builds a fresh port, recording
 * view and controller for each test, and cleanup tears them down and unplugs USB so every test
 * starts with no link up. RecordingView keeps the last value of each panel call, so tests read the
 * panel state directly.
 */
#include "Api/BoardFrames.h"
#include "Api/DesktopNotifier.h"
#include "Api/SerialPortManager.h"
#include "Api/usbHid.h"
#include "Base/BundleEx.h"
#include "Classes/Logic/board/KvBoardRoute.h"
#include "Classes/Logic/board/SerialLinkController.h"
#include "Classes/Logic/board/SerialPanelView.h"
#include "Classes/Logic/console/KvConsoleLogicOf.h"
#include "RecordingConsoleView.h"
#include "ScriptedPresenter.h"
#include "VirtualHidBackend.h"
#include "VirtualSerialPort.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <thread>

namespace {

// Set once in initTestCase for the whole run; short values keep waits such as QTRY_COMPARE brief.
constexpr int kShortPollMs = 20;
constexpr int kShortReplyWaitMs = 50;
const QString kSecondPort = QStringLiteral("Second adapter");

// Each override stores its last argument or counts its calls. The selected indexes start at -2 so
// that "never set" differs from the -1 the controller sends for "nothing selected".
struct RecordingView : SerialPanelView
{
    void setButtonWirelessTitle(const QString &titleKey) override { buttonTitle = titleKey; }
    void setButtonWirelessEnabled(bool enabled) override { buttonEnabled = enabled; }
    void setImageWirelessState(const QString &imageName) override { image = imageName; }
    void setBoxCOMEntries(const QStringList &portNames, int selectedIndex) override
    {
        ports = portNames;
        selectedPort = selectedIndex;
    }
    void setBoxCOMEnabled(bool enabled) override { portBoxEnabled = enabled; }
    void setBoxBpsEntries(const QList<qint32> &rates, int selectedIndex) override
    {
        baudRates = rates;
        selectedBaudRate = selectedIndex;
    }
    void setBoxBpsEnabled(bool enabled) override { baudBoxEnabled = enabled; }
    // Counted rather than stored: panelFollowsTheOpenPort expects exactly one run caption after
    // one open and one close.
    void showRunStateCaption() override { ++runCaptions; }
    void enterIdleRunState() override { ++idleRunStates; }

    QString buttonTitle;
    bool buttonEnabled = false;
    QString image;
    QStringList ports;
    int selectedPort = -2;
    bool portBoxEnabled = false;
    QList<qint32> baudRates;
    int selectedBaudRate = -2;
    bool baudBoxEnabled = false;
    int runCaptions = 0;
    int idleRunStates = 0;
};

} // namespace

class TestSerialLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void panelFollowsTheOpenPort();
    void baudRateReachesTheLine_data();
    void baudRateReachesTheLine();
    void framesTakeTheOpenLink_data();
    void framesTakeTheOpenLink();

    // The two links exclude each other
    void openButtonDoesNothingWhileUsbIsConnected();
    void openPortGatesOnlyTheConsoleItBelongsTo();
    void usbBoardClosesTheOpenPort();

    // Ports that go away or fail
    void unpluggedPortLeavesThePanelClosed();
    void deadLineClosesThePort();
    void portThatCannotBeOpenedIsSaid();

    void newPortIsNotifiedByEachConsole();

private:
    void openVirtualPort();

    // Shared by the virtual port and the HID backend, so frames sent over serial or USB are
    // recorded in one place and cleared with one call.
    std::shared_ptr<VirtualBoard> board = std::make_shared<VirtualBoard>();
    VirtualHidBackend *usbBackend = nullptr; // owned by the link
    usbHid *link = nullptr;
    // Resetting this pointer stands for pulling the adapter out (see
    // unpluggedPortLeavesThePanelClosed).
    std::unique_ptr<VirtualSerialPort> virtualPort;
    std::unique_ptr<RecordingView> view;
    std::unique_ptr<SerialLinkController> controller;
};

void TestSerialLink::initTestCase()
{
    // The backend starts unplugged, so only tests that call plug() see a USB board.
    auto backend = std::make_unique<VirtualHidBackend>(board);
    backend->setStartPlugged(false);
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
    usbBackend = backend.get();
    usbHid::useBackend(std::move(backend));
    usbHid::setReplyWaitMs(kShortReplyWaitMs);
    link = usbHid::sharedManager();
    SerialPortManager::setPollIntervalMs(kShortPollMs);
}

// The port is opened before the controller is built, so initPortManager finds it in the list.
// Frames written during setup are dropped so each test counts only its own.
void TestSerialLink::init()
{
    virtualPort = std::make_unique<VirtualSerialPort>(board);
    QVERIFY(virtualPort->isOpen());
    view = std::make_unique<RecordingView>();
    controller = std::make_unique<SerialLinkController>(view.get());
    controller->initPortManager();
    board->clearFrames();
}

void TestSerialLink::cleanup()
{
    // The controller goes first because it holds a pointer to the view. Unplugging puts USB back
    // in its starting state for the next test.
    controller.reset();
    view.reset();
    virtualPort.reset();
    usbBackend->unplug();
    board->clearFrames();
}

// A failing QVERIFY here returns only from this helper, not from the calling test, which then goes
// on.
void TestSerialLink::openVirtualPort()
{
    controller->setSerialPort(VirtualSerialPort::kPortName);
    controller->openOrCloseSerialPort();
    QVERIFY(controller->isSerialPortOpen());
}

void TestSerialLink::panelFollowsTheOpenPort()
{
    // At start both rates are offered with the first selected, the port is listed but nothing is
    // selected (-1), and the button stays disabled until a port is chosen.
    QCOMPARE(view->baudRates, (QList<qint32>{9600, 115200}));
    QCOMPARE(view->selectedBaudRate, 0);
    QVERIFY(view->ports.contains(VirtualSerialPort::kPortName));
    QCOMPARE(view->selectedPort, -1);
    QVERIFY(!view->buttonEnabled);

    controller->setSerialPort(VirtualSerialPort::kPortName);
    QCOMPARE(view->selectedPort, view->ports.indexOf(VirtualSerialPort::kPortName));
    QVERIFY(view->buttonEnabled);
    QVERIFY(!controller->isSerialPortOpen());

    // Opening locks the port and rate boxes; closing unlocks them and shows the run caption once.
    controller->openOrCloseSerialPort();
    QVERIFY(controller->isSerialPortOpen());
    QCOMPARE(view->buttonTitle, QStringLiteral("wireless_disconnect"));
    QCOMPARE(view->image, QStringLiteral("connect"));
    QVERIFY(!view->portBoxEnabled);
    QVERIFY(!view->baudBoxEnabled);

    controller->openOrCloseSerialPort();
    QVERIFY(!controller->isSerialPortOpen());
    QCOMPARE(view->buttonTitle, QStringLiteral("wireless_connect"));
    QCOMPARE(view->image, QStringLiteral("disconnect"));
    QVERIFY(view->portBoxEnabled);
    QVERIFY(view->baudBoxEnabled);
    QCOMPARE(view->runCaptions, 1);
}

void TestSerialLink::baudRateReachesTheLine_data()
{
    QTest::addColumn<qint32>("chosen");
    QTest::addColumn<int>("line");
    QTest::newRow("first entry") << 9600 << 9600;
    QTest::newRow("second entry") << 115200 << 115200;
    // A rate that is not offered leaves the first entry selected, so the line runs at 9600.
    QTest::newRow("not offered, first kept") << 19200 << 9600;
}

void TestSerialLink::baudRateReachesTheLine()
{
    QFETCH(qint32, chosen);
    QFETCH(int, line);
    controller->setBaudRate(chosen);
    openVirtualPort();
    QCOMPARE(virtualPort->baudRate(), line);
}

void TestSerialLink::framesTakeTheOpenLink_data()
{
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<bool>("runAction");
    QTest::addColumn<QByteArray>("moveFrame");
    QTest::addColumn<QByteArray>("serialFrame");
    QTest::addColumn<QByteArray>("expected");

    // Two forms of one run step: a USB move frame and a six-servo serial frame. The byte strings
    // below are taken as given.
    const QByteArray move = BoardFrames::moveMany(800, {{2, 600}, {7, 300}});
    const QByteArray six = BoardFrames::serialMoveSix(800, {0, 600, 0, 0, 0, 0});
    // Servo 4 to 600 from its row.
    QTest::newRow("row move, port open") << true << false << QByteArray() << QByteArray()
                                         << QByteArray::fromHex("55550803011400045802");
    QTest::newRow("row move, port closed") << false << false << QByteArray() << QByteArray()
                                           << QByteArray::fromHex("555507020458020000");
    // With the port open the serial form reaches the board; with it closed the USB form goes
    // instead.
    QTest::newRow("run action, port open") << true << true << move << six << six;
    QTest::newRow("run action, port closed") << false << true << move << six << move;
}

// Only one link can carry a frame in each row: USB is unplugged while the
// port is open, and the port is closed while USB is plugged in.
void TestSerialLink::framesTakeTheOpenLink()
{
    QFETCH(bool, portOpen);
    QFETCH(bool, runAction);
    QFETCH(QByteArray, moveFrame);
    QFETCH(QByteArray, serialFrame);
    QFETCH(QByteArray, expected);
    if (portOpen)
        openVirtualPort();
    else
        usbBackend->plug();
    board->clearFrames();

    // The route sends over the USB link unless the attached serial link is open.
    KvBoardRoute route(*link);
    route.setSerialLink(controller.get());
    if (runAction) {
        // The run step is sent from a worker thread and joined before the check. QTRY_COMPARE then
        // spins the event loop until one frame arrives or the timeout passes.
        std::thread runThread([&route, moveFrame, serialFrame] {
            route.sendRunStep({moveFrame, serialFrame, {}, 0});
        });
        runThread.join();
    } else {
        route.moveServo(4, 600);
    }
    QTRY_COMPARE(board->frames().size(), 1);
    QCOMPARE(board->frames().first().bytes, expected);
}

void TestSerialLink::openButtonDoesNothingWhileUsbIsConnected()
{
    // A plugged USB board disables the button and the port box even after a port is chosen, so the
    // open call below must change nothing.
    usbBackend->plug();
    controller->setSerialPort(VirtualSerialPort::kPortName);
    QVERIFY(!view->buttonEnabled);
    QVERIFY(!view->portBoxEnabled);

    controller->openOrCloseSerialPort();
    QVERIFY(!controller->isSerialPortOpen());
    // Both the controller's flag and the port object's own state are checked.
    QVERIFY(!controller->serialPort()->isOpen());
    QVERIFY(!controller->isSerialPortOpen());
}

// The robot console has no serial link: the normal console's open port
// leaves its board commands alone.
void TestSerialLink::openPortGatesOnlyTheConsoleItBelongsTo()
{
    ScriptedPresenter presenter;
    RecordingConsoleView normalView(KvConsoleConfig::normal().servoCount);
    KvConsoleLogicOf<KvPwmModel> normal(normalView, *link);
    normal.setSerialLink(controller.get());
    RecordingConsoleView robotView(KvConsoleConfig::ravik().servoCount);
    KvConsoleLogicOf<KvRavikPwmModel> robot(robotView, *link);
    // The serial link is attached to the normal console only. The robot console is left without
    // one and refuses run_action with connect_robot, because USB is unplugged too.
    openVirtualPort();

    QVERIFY(!normal.checkState(KvTags::kTagRunAction));
    QCOMPARE(presenter.tips, QStringList{KvLocalized(QStringLiteral("operation_fail"))});
    // Editing commands stay allowed on the normal console while its port is open.
    QVERIFY(normal.checkState(KvTags::kTagAddAction));
    presenter.tips.clear();
    QVERIFY(!robot.checkState(KvTags::kTagRunAction));
    QCOMPARE(presenter.tips, QStringList{KvLocalized(QStringLiteral("connect_robot"))});
}

void TestSerialLink::usbBoardClosesTheOpenPort()
{
    openVirtualPort();
    usbBackend->plug();
    QVERIFY(!controller->isSerialPortOpen());
    QVERIFY(!controller->serialPort()->isOpen());
    QVERIFY(!controller->isSerialPortOpen());
    QCOMPARE(view->buttonTitle, QStringLiteral("wireless_connect"));
    QCOMPARE(view->runCaptions, 1);
    QVERIFY(!view->buttonEnabled);
    QVERIFY(!view->portBoxEnabled);

    usbBackend->unplug();
    QVERIFY(view->buttonEnabled);
    QVERIFY(view->portBoxEnabled);
}

void TestSerialLink::unpluggedPortLeavesThePanelClosed()
{
    openVirtualPort();
    // The spy is made after opening, so it counts only the disconnection notice.
    QSignalSpy posted(controller->notifier(), &DesktopNotifier::posted);
    virtualPort.reset();

    // Losing the port clears it from the list and the selection (-1), drops the port object to
    // null and enters the idle run state once. The rate box stays enabled.
    QVERIFY(!view->ports.contains(VirtualSerialPort::kPortName));
    QCOMPARE(view->selectedPort, -1);
    QVERIFY(!view->buttonEnabled);
    QVERIFY(view->baudBoxEnabled);
    QCOMPARE(view->buttonTitle, QStringLiteral("wireless_connect"));
    QCOMPARE(controller->serialPort(), nullptr);
    QVERIFY(!controller->isSerialPortOpen());
    QCOMPARE(view->idleRunStates, 1);

    // One notice whose first argument is the localized title and whose second names the port.
    QCOMPARE(posted.count(), 1);
    QCOMPARE(posted.first().at(0).toString(),
             KvLocalized(QStringLiteral("Serial Port Disconnected")));
    QVERIFY(posted.first().at(1).toString().contains(VirtualSerialPort::kPortName));
}

// The adapter fails but stays listed: the next write finds the line dead.
void TestSerialLink::deadLineClosesThePort()
{
    openVirtualPort();
    // The port stays listed but its line is dead, so only the write from moveServo finds the
    // failure and logs the expected warning.
    virtualPort->hangUp();
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Serial port %1 encountered an error: ")
                                                .arg(VirtualSerialPort::kPortName)));
    KvBoardRoute route(*link);
    route.setSerialLink(controller.get());
    route.moveServo(4, 600);

    // The close follows the write error rather than happening at once, hence QTRY. The panel then
    // looks as it does after unplugging: button disabled, no port selected.
    QTRY_COMPARE(controller->serialPort(), nullptr);
    QVERIFY(!controller->isSerialPortOpen());
    QCOMPARE(view->runCaptions, 1);
    QCOMPARE(view->buttonTitle, QStringLiteral("wireless_connect"));
    QCOMPARE(view->image, QStringLiteral("disconnect"));
    QVERIFY(!view->buttonEnabled);
    QCOMPARE(view->selectedPort, -1);
}

// A port listed but refused by the system (gone, busy or not permitted):
// the user is told which port and why, and nothing counts as open.
void TestSerialLink::portThatCannotBeOpenedIsSaid()
{
    const QString missing = QStringLiteral("Adapter without a device");
    // The entry points at a path that does not exist, so opening it fails.
    controller->serialPortManager()->addVirtualPort(missing,
                                                    QStringLiteral("/nonexistent/ttyCalyxor"));
    controller->setSerialPort(missing);
    ScriptedPresenter presenter;
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("^Serial port %1 encountered an error: ").arg(missing)));
    controller->openOrCloseSerialPort();

    QVERIFY(!controller->isSerialPortOpen());
    QCOMPARE(view->buttonTitle, QStringLiteral("wireless_connect"));
    QCOMPARE(presenter.tips.size(), 1);
    // The tip joins the localized serial_open_failed text with the quoted port name and the port's
    // own error string. The port object stays after the failure, which is what makes errorString
    // readable here.
    const QString expected =
        KvLocalized(KV_KEY("serial_open_failed"))
            .arg(u'“' + missing + u'”', controller->serialPort()->errorString());
    QCOMPARE(presenter.tips.first(), expected);
    QVERIFY(!controller->serialPort()->errorString().isEmpty());
    controller->serialPortManager()->removeVirtualPort(missing);
}

void TestSerialLink::newPortIsNotifiedByEachConsole()
{
    // A second controller with no view. A port added through the first controller's manager is
    // announced once by each controller's notifier.
    SerialLinkController robotConsole(nullptr);
    robotConsole.initPortManager();
    QSignalSpy consolePosted(controller->notifier(), &DesktopNotifier::posted);
    QSignalSpy robotPosted(robotConsole.notifier(), &DesktopNotifier::posted);

    controller->serialPortManager()->addVirtualPort(kSecondPort, virtualPort->path());
    for (const QSignalSpy *posted : {&consolePosted, &robotPosted}) {
        QCOMPARE(posted->count(), 1);
        QCOMPARE(posted->first().at(0).toString(),
                 KvLocalized(QStringLiteral("Serial Port Connected")));
        QVERIFY(posted->first().at(1).toString().contains(kSecondPort));
    }
    QVERIFY(view->ports.contains(kSecondPort));

    // The robot console has no serial controls: it never takes a port.
    robotConsole.setSerialPort(kSecondPort);
    robotConsole.openOrCloseSerialPort();
    QCOMPARE(robotConsole.serialPort(), nullptr);
    QVERIFY(!controller->isSerialPortOpen());
    controller->serialPortManager()->removeVirtualPort(kSecondPort);
}

// Runs the test with a non-GUI application object.
QTEST_GUILESS_MAIN(TestSerialLink)
#include "tst_seriallink.moc"
