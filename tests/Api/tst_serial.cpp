/*
 * Tests the serial side: SerialPortManager's port list and its connected and disconnected signals,
 * the virtual board cutting frames out of the bytes written to its port, and KvSerial writing
 * frames from any thread. init puts a fresh VirtualBoard behind a new VirtualSerialPort for each
 * test. Writes reach it through a QSerialPort opened at the manager's system location for that
 * port, and receivedBytes and acceptedFlags read back what the board cut. Tests that must hang the
 * line up, or watch it while the main thread blocks, use a LineWatcher over a pseudo-terminal,
 * which OpenLine wraps together with a port and a sender.
 */
#include "Api/BoardFrames.h"
#include "Api/KvSerial.h"
#include "Api/SerialPortManager.h"
#include "PseudoTerminal.h"
#include "Settle.h"
#include "VirtualSerialPort.h"

#include <QSerialPort>
#include <QSignalSpy>
#include <QTest>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

// A serial line of the test's own: a pseudo-terminal whose far end a
// thread reads, so that what reaches the line is seen while the main
// thread is busy.
class LineWatcher
{
public:
    // The thread is declared last, so the line, the lock and the buffer all exist before readLoop
    // starts. A line that did not open ends the run.
    LineWatcher()
    {
        if (!line.isOpen())
            qFatal("no pseudo-terminal");
        reader = std::thread([this] { readLoop(); });
    }
    // Joins the reader before the members it uses are destroyed; if a test has hung up already,
    // the thread is no longer joinable and the join is skipped.
    ~LineWatcher() { hangUp(); }
    QString slavePath() const { return line.slavePath(); }

    // Blocks the calling thread (no events) until count bytes arrived.
    QByteArray waitForBytes(qsizetype count, int boundMs)
    {
        std::unique_lock lock(mutex);
        arrived.wait_for(lock, std::chrono::milliseconds(boundMs),
                         [&] { return received.size() >= count; });
        return received;
    }
    // The far end goes away: writes to the line fail from now on.
    void hangUp()
    {
        // Set before the join: the reader sees it within one 20 ms poll and leaves its loop, and
        // only then is the line itself hung up.
        stopping = true;
        if (reader.joinable())
            reader.join();
        line.hangUp();
    }

private:
    void readLoop()
    {
        char buffer[256];
        // Polls for at most 20 ms at a time so that stopping is looked at often; an empty poll, an
        // error or a zero-length read just loops again.
        while (!stopping) {
            pollfd far{line.master(), POLLIN, 0};
            if (::poll(&far, 1, 20) <= 0)
                continue;
            const ssize_t read = ::read(line.master(), buffer, sizeof buffer);
            if (read <= 0)
                continue;
            // Appends under the lock and wakes waitForBytes, whose predicate checks the size
            // again.
            const std::lock_guard guard(mutex);
            received.append(buffer, read);
            arrived.notify_all();
        }
    }

    PseudoTerminal line;
    // Written by the test's thread and read by the reader, hence atomic.
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::condition_variable arrived;
    QByteArray received; // guarded by mutex
    std::thread reader;
};

// Installed as SerialPortManager's poll interval before the shared manager is first fetched.
constexpr int kShortPollMs = 20;
constexpr int kPollsToWatch = 5;

// A sender on a port open on a line of the test's own.
struct OpenLine
{
    // The watcher is declared first, so its pseudo-terminal exists when port is built from its
    // slave path. The sender gets the port only if it opened, which each test checks.
    OpenLine() : port(line.slavePath())
    {
        if (port.open(QIODevice::WriteOnly))
            sender.setSerialPort(&port);
    }
    LineWatcher line;
    QSerialPort port;
    KvSerial sender;
};

// One entry per frame the board cut from the stream, accepted or not; acceptedFlags gives the
// matching flags in the same order.
QList<QByteArray> receivedBytes(const VirtualBoard &board)
{
    QList<QByteArray> bytes;
    for (const VirtualBoard::ReceivedFrame &frame : board.frames())
        bytes.append(frame.bytes);
    return bytes;
}

QList<bool> acceptedFlags(const VirtualBoard &board)
{
    QList<bool> flags;
    for (const VirtualBoard::ReceivedFrame &frame : board.frames())
        flags.append(frame.accepted);
    return flags;
}

} // namespace

class TestSerial : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // The port manager
    void virtualPortIsListedWhileItLives();
    void pollingAnUnchangedSystemAnnouncesNothing();

    // The virtual board's port
    void framesAreCutFromTheByteStream_data();
    void framesAreCutFromTheByteStream();

    // The serial sender
    void sendOneSteeringWritesTheSerialMove();
    void sendDataWritesFromAnotherThread();
    void writesWithoutAnOpenPortDoNothing_data();
    void writesWithoutAnOpenPortDoNothing();
    void runFramesReachTheLineWhileTheMainThreadIsBusy();
    void aLineThatFailsAWriteIsToldOnce();

private:
    // A port of the program's own on the virtual board's line.
    std::unique_ptr<QSerialPort> openedPort();
    // Writes a frame by another way and waits for it: whatever the board got
    // before it was written before it.
    void writeWitnessFrame();

    std::shared_ptr<VirtualBoard> board;
    std::unique_ptr<VirtualSerialPort> virtualPort;
    SerialPortManager *manager = nullptr;
};

void TestSerial::initTestCase()
{
    SerialPortManager::setPollIntervalMs(kShortPollMs);
    manager = SerialPortManager::sharedManager();
}

void TestSerial::init()
{
    board = std::make_shared<VirtualBoard>();
    virtualPort = std::make_unique<VirtualSerialPort>(board);
    QVERIFY(virtualPort->isOpen());
}

void TestSerial::cleanup()
{
    virtualPort.reset();
    board.reset();
}

std::unique_ptr<QSerialPort> TestSerial::openedPort()
{
    // Opened at the manager's system location for the virtual port's name, at 115200 baud. On
    // failure it only warns and returns the closed port, so the test then sees no bytes arrive.
    auto port = std::make_unique<QSerialPort>(manager->systemLocation(virtualPort->portName()));
    port->setBaudRate(QSerialPort::Baud115200);
    if (!port->open(QIODevice::WriteOnly))
        qWarning() << "cannot open" << port->portName() << port->errorString();
    return port;
}

void TestSerial::writeWitnessFrame()
{
    const QByteArray witness = BoardFrames::stopGroup();
    const std::unique_ptr<QSerialPort> port = openedPort();
    port->write(witness);
    QTRY_VERIFY(receivedBytes(*board).contains(witness));
}

void TestSerial::virtualPortIsListedWhileItLives()
{
    const QString name = virtualPort->portName();
    QVERIFY(manager->availablePorts().contains(name));
    QCOMPARE(manager->systemLocation(name), virtualPort->path());

    QSignalSpy connected(manager, &SerialPortManager::portsWereConnected);
    QSignalSpy disconnected(manager, &SerialPortManager::portsWereDisconnected);
    // Destroying the port removes it at once: the signal has been emitted, naming just this port,
    // by the time reset returns.
    virtualPort.reset();
    QCOMPARE(disconnected.count(), 1);
    QCOMPARE(disconnected.first().first().toStringList(), QStringList{name});
    QVERIFY(!manager->availablePorts().contains(name));

    // A new port on the same board comes back under the same name and is announced once.
    virtualPort = std::make_unique<VirtualSerialPort>(board);
    QCOMPARE(connected.count(), 1);
    QCOMPARE(connected.first().first().toStringList(), QStringList{name});
    QVERIFY(manager->availablePorts().contains(name));
}

void TestSerial::pollingAnUnchangedSystemAnnouncesNothing()
{
    const QStringList before = manager->availablePorts();
    QSignalSpy connected(manager, &SerialPortManager::portsWereConnected);
    QSignalSpy disconnected(manager, &SerialPortManager::portsWereDisconnected);
    // Each of these looks at the system's list as a tick of the poll does.
    for (int poll = 0; poll < kPollsToWatch; ++poll)
        manager->refresh();
    QCOMPARE(connected.count(), 0);
    QCOMPARE(disconnected.count(), 0);
    QCOMPARE(manager->availablePorts(), before);
}

void TestSerial::framesAreCutFromTheByteStream_data()
{
    QTest::addColumn<int>("firstPart");
    QTest::newRow("split after the first header byte") << 1;
    QTest::newRow("split after the length byte") << 3;
    QTest::newRow("split among the parameters") << 10;
}

void TestSerial::framesAreCutFromTheByteStream()
{
    QFETCH(int, firstPart);
    const QByteArray junk = QByteArray::fromHex("0102");
    const QByteArray one = BoardFrames::serialMoveOne(4, 600);
    const QByteArray six = BoardFrames::serialMoveSix(800, {100, 200, 300, 400, 500, 600});
    const std::unique_ptr<QSerialPort> port = openedPort();

    // The first write carries the junk, one whole frame and the first firstPart bytes of six. The
    // board cuts out the junk and one, and holds the partial frame until the rest arrives.
    port->write(junk + one + six.first(firstPart));
    QTRY_COMPARE(receivedBytes(*board), (QList<QByteArray>{junk, one}));
    port->write(six.sliced(firstPart));
    QTRY_COMPARE(receivedBytes(*board), (QList<QByteArray>{junk, one, six}));
    // The junk is kept as a frame of its own but is not accepted.
    QCOMPARE(acceptedFlags(*board), (QList<bool>{false, true, true}));
}

void TestSerial::sendOneSteeringWritesTheSerialMove()
{
    const std::unique_ptr<QSerialPort> port = openedPort();
    KvSerial sender;
    sender.setSerialPort(port.get());
    sender.sendOneSteering(4, 600);
    QTRY_COMPARE(receivedBytes(*board),
                 QList<QByteArray>{QByteArray::fromHex("55550803011400045802")});
}

void TestSerial::sendDataWritesFromAnotherThread()
{
    constexpr double kDelaySeconds = 0.02;
    const QByteArray six = BoardFrames::serialMoveSix(1000, {0, 600, 0, 0, 0, 0});
    QCOMPARE(six.size(), 25);
    const std::unique_ptr<QSerialPort> port = openedPort();
    KvSerial sender;
    sender.setSerialPort(port.get());

    // The delay is given in seconds. The thread is joined before the wait, so the frame must reach
    // the board after its sending thread is gone.
    std::thread runThread([&sender, six] { sender.sendData(six, kDelaySeconds); });
    runThread.join();
    QTRY_COMPARE(receivedBytes(*board), QList<QByteArray>{six});
}

void TestSerial::writesWithoutAnOpenPortDoNothing_data()
{
    QTest::addColumn<QString>("port");
    QTest::newRow("no port chosen") << "none";
    QTest::newRow("port closed") << "closed";
    QTest::newRow("port deleted after choosing") << "deleted";
}

void TestSerial::writesWithoutAnOpenPortDoNothing()
{
    QFETCH(QString, port);
    KvSerial sender;
    std::unique_ptr<QSerialPort> chosen;
    // For "none" the sender never gets a port; for "closed" and "deleted" the port is closed or
    // destroyed after the sender was given it.
    if (port != QStringLiteral("none")) {
        chosen = openedPort();
        sender.setSerialPort(chosen.get());
    }
    if (port == QStringLiteral("closed"))
        chosen->close();
    if (port == QStringLiteral("deleted"))
        chosen.reset();

    sender.sendOneSteering(4, 600);
    sender.sendData(BoardFrames::serialMoveOne(5, 700), 0);
    writeWitnessFrame();
    // Only the witness arrived, so neither call wrote anything in any of the three cases.
    QCOMPARE(receivedBytes(*board), QList<QByteArray>{BoardFrames::stopGroup()});
}

// The main thread waits without running its event loop: the frames of the
// run thread must reach the line all the same, in order.
void TestSerial::runFramesReachTheLineWhileTheMainThreadIsBusy()
{
    OpenLine open;
    QVERIFY(open.port.isOpen());
    LineWatcher &line = open.line;
    KvSerial &sender = open.sender;
    const QList<QByteArray> frames{BoardFrames::serialMoveSix(100, {1, 2, 3, 4, 5, 6}),
                                   BoardFrames::serialMoveSix(200, {7, 8, 9, 10, 11, 12}),
                                   BoardFrames::serialMoveSix(300, {13, 14, 15, 16, 17, 18})};
    std::atomic<int> taken{0};
    // sendRunFrame returns whether the sender took the frame; all three must be taken.
    std::thread runThread([&] {
        for (const QByteArray &frame : frames)
            taken += sender.sendRunFrame(frame) ? 1 : 0;
    });
    runThread.join();
    QCOMPARE(taken.load(), 3);
    // Blocks for up to 10 s without running events and expects the three frames back to back, in
    // the order sent.
    QCOMPARE(line.waitForBytes(frames.join().size(), 10000), frames.join());
}

void TestSerial::aLineThatFailsAWriteIsToldOnce()
{
    OpenLine open;
    QVERIFY(open.port.isOpen());
    LineWatcher &line = open.line;
    KvSerial &sender = open.sender;
    QSignalSpy failed(&sender, &KvSerial::writeFailed);
    // Hung up before any write, so the first write fails.
    line.hangUp();

    sender.sendOneSteering(4, 600);
    QTRY_COMPARE(failed.count(), 1);
    QVERIFY(!failed.first().first().toString().isEmpty());
    sender.sendOneSteering(4, 700);
    // sendRunFrame still returns true on the hung-up line.
    QVERIFY(sender.sendRunFrame(BoardFrames::serialMoveOne(4, 800)));
    // The writer has dealt with all three; news of a failure it gave on the
    // way is delivered next.
    QTRY_COMPARE(sender.framesTaken(), quint64(3));
    // settle delivers any further writeFailed already queued; three failing writes still give one.
    settle();
    QCOMPARE(failed.count(), 1);
}

QTEST_GUILESS_MAIN(TestSerial)
#include "tst_serial.moc"
