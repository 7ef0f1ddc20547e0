/*
 * Table-driven check of KvCommandGate::refusal, which maps a command tag and a State to an
 * optional message key. An empty optional means allowed, an optional holding an empty QString
 * means refused without a message, and a key means refused with that message. Each row ORs
 * Condition bits into an int that stateOf turns into the State.
 */
#include "Classes/Logic/console/KvCommandGate.h"
#include "Classes/Logic/console/KvTags.h"

#include <QTest>

#include <optional>

// Lets std::optional<QString> serve as a QTest data column type.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

using KvCommandGate::State;

// Bit flags, so one int can carry any mix of conditions; for example kUsbAttached | kRunning is 6.
enum Condition : int
{
    kIdle = 0,
    kSerialOpen = 1,
    kUsbAttached = 2,
    kRunning = 4,
    kDownloading = 8,
    kOverLimit = 16,
};

// The limit key is fixed here, so every over-limit row that is told expects actions_max_tips.
State stateOf(int conditions)
{
    return {.serialOpen = (conditions & kSerialOpen) != 0,
            .usbAttached = (conditions & kUsbAttached) != 0,
            .running = (conditions & kRunning) != 0,
            .downloading = (conditions & kDownloading) != 0,
            .overActionLimit = (conditions & kOverLimit) != 0,
            .actionLimitKey = QStringLiteral("actions_max_tips")};
}

} // namespace

class TestCommandGate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusal_data();
    void refusal();
};

void TestCommandGate::refusal_data()
{
    QTest::addColumn<int>("conditions");
    QTest::addColumn<int>("tag");
    QTest::addColumn<std::optional<QString>>("expected");

    // allowed is a disengaged optional, silent holds an empty string, and told holds a key.
    // QCOMPARE on optionals tells all three apart.
    const std::optional<QString> allowed;
    const std::optional<QString> silent = QString();
    const auto told = [](const char *key) {
        return std::optional<QString>(QString::fromLatin1(key));
    };
    // One case per line, as the gate's own table.
    // clang-format off
    QTest::newRow("serial open: run a group") << int(kSerialOpen) << 4001 << told("operation_fail");
    // An open serial port refuses download even with USB attached.
    QTest::newRow("serial open: download, USB also there")
        << (kSerialOpen | kUsbAttached) << 4005 << told("operation_fail");
    QTest::newRow("serial open: open a file") << int(kSerialOpen) << 9001 << told("operation_fail");
    QTest::newRow("serial open: the table's menu")
        << int(kSerialOpen) << 1102 << told("operation_fail");
    QTest::newRow("serial open: add") << int(kSerialOpen) << 5002 << allowed;
    // Running online needs no USB while the serial port is open.
    QTest::newRow("serial open: run online, no USB") << int(kSerialOpen) << 7002 << allowed;
    QTest::newRow("serial open: the port button") << int(kSerialOpen) << 3000 << allowed;
    QTest::newRow("serial open: reset the rows") << int(kSerialOpen) << 1002 << allowed;
    // With neither link, board commands are refused with connect_robot, while editing and file
    // commands stay allowed.
    QTest::newRow("no board: download") << int(kIdle) << 4005 << told("connect_robot");
    QTest::newRow("no board: read positions") << int(kIdle) << 8002 << told("connect_robot");
    QTest::newRow("no board: motors off") << int(kIdle) << 8001 << told("connect_robot");
    QTest::newRow("no board: read deviations") << int(kIdle) << 2001 << told("connect_robot");
    QTest::newRow("no board: run online") << int(kIdle) << 7002 << told("connect_robot");
    QTest::newRow("no board: add") << int(kIdle) << 5002 << allowed;
    QTest::newRow("no board: reset deviations") << int(kIdle) << 2003 << allowed;
    QTest::newRow("no board: open a file") << int(kIdle) << 9001 << allowed;
    QTest::newRow("board: run a group") << int(kUsbAttached) << 4001 << allowed;
    QTest::newRow("board: erase all") << int(kUsbAttached) << 4004 << allowed;
    // Being over the action limit blocks download only; a run still goes.
    QTest::newRow("over the limit: download")
        << (kUsbAttached | kOverLimit) << 4005 << told("actions_max_tips");
    QTest::newRow("over the limit: run a group") << (kUsbAttached | kOverLimit) << 4001 << allowed;
    // Running takes precedence over the limit here: the refusal is silent, not the limit message.
    QTest::newRow("over the limit, running: download")
        << (kUsbAttached | kOverLimit | kRunning) << 4005 << silent;
    QTest::newRow("running: delete") << (kUsbAttached | kRunning) << 5003 << silent;
    QTest::newRow("running: run a group") << (kUsbAttached | kRunning) << 4001 << silent;
    QTest::newRow("running: music") << (kUsbAttached | kRunning) << 6002 << silent;
    // While running, only the loop switch, stopping the run and resetting the rows pass; the other
    // rows here are refused silently.
    QTest::newRow("running: the loop switch") << (kUsbAttached | kRunning) << 7001 << allowed;
    QTest::newRow("running: stop the run") << (kUsbAttached | kRunning) << 7002 << allowed;
    QTest::newRow("running: reset the rows") << (kUsbAttached | kRunning) << 1002 << allowed;
    QTest::newRow("running: show all rows") << (kUsbAttached | kRunning) << 1003 << silent;
    // Downloading refuses with progress, and even outweighs running for stop-the-run, while delete
    // stays silent when both hold.
    QTest::newRow("downloading: run online")
        << (kUsbAttached | kDownloading) << 7002 << told("progress");
    QTest::newRow("downloading: add") << (kUsbAttached | kDownloading) << 5002 << told("progress");
    QTest::newRow("downloading: open a file")
        << (kUsbAttached | kDownloading) << 9001 << told("progress");
    QTest::newRow("downloading and running: delete")
        << (kUsbAttached | kDownloading | kRunning) << 5003 << silent;
    QTest::newRow("downloading and running: stop the run")
        << (kUsbAttached | kDownloading | kRunning) << 7002 << told("progress");
    // A tag the gate does not know is allowed.
    QTest::newRow("a tag no command has") << int(kUsbAttached) << 4242 << allowed;
    // clang-format on
}

void TestCommandGate::refusal()
{
    QFETCH(int, conditions);
    QFETCH(int, tag);
    QFETCH(std::optional<QString>, expected);

    QCOMPARE(KvCommandGate::refusal(tag, stateOf(conditions)), expected);
}

QTEST_GUILESS_MAIN(TestCommandGate)
#include "tst_commandgate.moc"
