/*
 * Tests the servo tool's logic against a virtual board loaded from scenario files. Each test gets
 * a new presenter, view and tool. showOver resets every servo, applies a scenario, shows the tool
 * and waits until its opening check of the bus and its advice tip are over, so later tips and
 * frames belong to the test alone. Tests then press the tool's buttons or move its sliders, and
 * compare the frames the board logged, the state its servos stored, and the tips, settings and
 * enabled states the presenter and view recorded. cleanup clears the hid's download and motor
 * flags and brings the link back up.
 */
#include "Api/BoardFrames.h"
#include "Api/ServoReadingCollector.h"
#include "Api/usbHid.h"
#include "Barrier.h"
#include "Base/BundleEx.h"
#include "Classes/Logic/tool/KvServoToolLogic.h"
#include "RecordingToolView.h"
#include "ScriptedPresenter.h"
#include "VirtualBoardScenario.h"
#include "VirtualHidBackend.h"
#include "VirtualLink.h"

#include <QTest>

#include <memory>

namespace {

// The hid's reply wait. anEmptyBusIsNoNews also waits this long for the check to give up on a
// silent bus.
constexpr int kReplyWaitMs = 400;

QString scenarioPath(const QString &name)
{
    // Scenario files are read from sim/scenarios under the directory given by the
    // CALYXOR_SOURCE_DIR macro.
    return QStringLiteral(CALYXOR_SOURCE_DIR "/sim/scenarios/") + name;
}

} // namespace

// Lets VirtualBoard::Servo be used as a column type in the data-driven tests.
Q_DECLARE_METATYPE(VirtualBoard::Servo)

// The servo tool's logic against the virtual board set up by scenarios: the
// check for one servo, reading, writing with its read-back, the test panel
// and motor mode.
class TestServoTool : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void checkFindsExactlyOneServo_data();
    void checkFindsExactlyOneServo();
    void exchangeOutcomes_data();
    void exchangeOutcomes();
    void anEmptyBusIsNoNews();
    void readShowsEveryField_data();
    void readShowsEveryField();
    void onlyTheCheckSaysOneServo();
    void gateRefusesWithoutBoardOrDuringDownload();
    void defaultThenSetWritesTheDefaultFrameAndReadsItBack();
    void idChangeAsksFirst_data();
    void idChangeAsksFirst();
    void settingsThatMustNotBeWritten_data();
    void settingsThatMustNotBeWritten();
    void limitsKeepTheirOrder();
    void aServoThatIgnoresWritesIsNotDone();
    void aWriteThatCannotBeCheckedEnds_data();
    void aWriteThatCannotBeCheckedEnds();
    void setPausesForASecond();
    void positionTestSendsCommand2();
    void motorSpeeds_data();
    void motorSpeeds();
    void stopGoesToTheMotorsServo();
    void aMotorLeftWithoutTheBoardIsStoppedFirstWhenItIsBack();

private:
    // The tool shown over a board set up by the scenario, its check answered.
    void showOver(const QString &scenario);
    QList<QByteArray> framesOf(int command);

    VirtualLink link;
    std::unique_ptr<ScriptedPresenter> presenter;
    std::unique_ptr<RecordingToolView> view;
    std::unique_ptr<KvServoToolLogic> tool;
};

void TestServoTool::initTestCase()
{
    // Installs the link once, and sets the tool's test timings and the hid's reply wait once for
    // every test.
    link = VirtualLink::install();
    KvServoToolLogic::setTimingForTests(200, 10);
    usbHid::setReplyWaitMs(kReplyWaitMs);
}

void TestServoTool::init()
{
    presenter = std::make_unique<ScriptedPresenter>();
    view = std::make_unique<RecordingToolView>();
    // The tool is built over the view and the link's hid, and is destroyed before the view in
    // cleanup.
    tool = std::make_unique<KvServoToolLogic>(*view, *link.hid);
}

void TestServoTool::cleanup()
{
    // Tests set the download flag or motor mode, or drop the link. Once the tool is gone, all
    // three are undone, so the next test starts with a connected, idle hid.
    tool.reset();
    view.reset();
    presenter.reset();
    link.hid->download = false;
    link.hid->motorMode = false;
    link.setLink(true);
}

void TestServoTool::showOver(const QString &scenario)
{
    link.setLink(true);
    link.board().clearFaults();
    // Every servo goes back to the defaults before the scenario is applied, so a servo set up by
    // an earlier test does not linger.
    for (int id = 1; id <= BoardLimits::kServoCount; ++id)
        link.board().setServo(id, VirtualBoard::Servo{});
    QString error;
    const std::optional<VirtualBoardScenario> read =
        VirtualBoardScenario::fromFile(scenarioPath(scenario), error);
    // If the scenario cannot be read, the test stops with fromFile's error message.
    QVERIFY2(read, qPrintable(error));
    read->applyTo(link.board());
    // Showing the tool starts the check of the bus; the first frame the board logs shows that it
    // has begun.
    tool->viewWillAppear();
    QTRY_VERIFY(link.board().frames().size() >= 1);
    // The first appearance's advice comes half a second later; the check
    // ends with its reading's quiet gap at the latest. Past both, the tests
    // see only their own messages.
    QTRY_VERIFY(presenter->tips.contains(KvLocalized(KV_KEY("single_servo_tips"))));
    QVERIFY(Barrier::outlastTimers(ServoReadingCollector::kDefaultQuietGapMs));
    // Drops the check's tips and frames, so tests compare only their own.
    presenter->tips.clear();
    link.takeFrames();
}

QList<QByteArray> TestServoTool::framesOf(int command)
{
    QList<QByteArray> found;
    // takeFrames empties the log, so frames of other commands are discarded too, not kept for
    // later.
    for (const QByteArray &frame : link.takeFrames())
        if (BoardFrames::commandOf(frame) == command)
            found.append(frame);
    return found;
}

void TestServoTool::checkFindsExactlyOneServo_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("one");
    QTest::addColumn<int>("found");
    // found is the ID that servoOnBus reports; 0 stands for no ID, when the bus does not hold
    // exactly one servo.
    QTest::newRow("servo 1 alone") << "lone-bus-servo.json" << true << 1;
    QTest::newRow("servo 9 alone") << "lone-servo-9.json" << true << 9;
    QTest::newRow("servos 3 and 9") << "servos-3-and-9.json" << false << 0;
    QTest::newRow("all 40") << "full-board.json" << false << 0;
}

void TestServoTool::checkFindsExactlyOneServo()
{
    QFETCH(QString, scenario);
    QFETCH(bool, one);
    QFETCH(int, found);
    showOver(scenario);
    // Set and Read are enabled exactly when the check found one servo.
    QCOMPARE(tool->exactlyOneServo(), one);
    QCOMPARE(view->setEnabled, one);
    QCOMPARE(view->readEnabled, one);
    QCOMPARE(tool->servoOnBus().value_or(0), found);
    // The only tip allowed is the advice shown on first appearance.
    QVERIFY(presenter->tips.isEmpty() ||
            presenter->tips == QStringList{KvLocalized(KV_KEY("single_servo_tips"))});
}

void TestServoTool::exchangeOutcomes_data()
{
    using Outcome = KvServoInfoExchange::Outcome;
    QTest::addColumn<QString>("asked");        // "read", "write" or "nothing"
    QTest::addColumn<int>("repliedAngleHigh"); // -1: the wait runs out instead
    QTest::addColumn<int>("outcome");
    // A write counts as held when the reply's angle-high matches the 900 written. A reply of 1000
    // means the servo kept its old value.
    QTest::newRow("read answered") << "read" << 1000 << int(Outcome::Show);
    QTest::newRow("write held") << "write" << 900 << int(Outcome::WriteTaken);
    QTest::newRow("write not held") << "write" << 1000 << int(Outcome::WriteNotTaken);
    // An unanswered write is unknown. An unanswered read, like a reply that nobody asked for,
    // gives Nothing.
    QTest::newRow("write unanswered") << "write" << -1 << int(Outcome::WriteUnknown);
    QTest::newRow("read unanswered") << "read" << -1 << int(Outcome::Nothing);
    QTest::newRow("nothing asked") << "nothing" << 1000 << int(Outcome::Nothing);
}

void TestServoTool::exchangeOutcomes()
{
    QFETCH(QString, asked);
    QFETCH(int, repliedAngleHigh);
    QFETCH(int, outcome);
    KvServoSettings written;
    written.angleHigh = 900;
    KvServoInfoExchange exchange;
    if (asked == QStringLiteral("read"))
        exchange.readAsked();
    else if (asked == QStringLiteral("write"))
        exchange.writeSent(written);
    // Only the third field changes between rows, and it is what gets compared with the 900
    // written.
    BoardReplies::ServoInfo info{1, 0, repliedAngleHigh, 4500, 14000, 85, 0, 7, 0, 500, 32, 7400};
    const KvServoInfoExchange::Outcome got =
        repliedAngleHigh < 0 ? exchange.waitExpired() : exchange.replyArrived(info);
    QCOMPARE(int(got), outcome);
    // Each exchange is answered once.
    QCOMPARE(int(exchange.replyArrived(info)), int(KvServoInfoExchange::Outcome::Nothing));
}

// No servo answers the check: the user hears nothing of it (the screen says
// that one servo belongs on the bus), and a later read's silence is told again.
void TestServoTool::anEmptyBusIsNoNews()
{
    // Every servo is disconnected, so nothing on the bus answers the check.
    link.setLink(true);
    for (int id = 1; id <= BoardLimits::kServoCount; ++id)
        link.board().setConnected(id, false);
    tool->viewWillAppear();
    // The check ends with its reading's quiet gap, or at the latest when its wait runs out.
    QVERIFY(Barrier::outlastTimers(kReplyWaitMs));
    // The silent check shows no wait_timeout tip, and Set stays disabled.
    QVERIFY(!presenter->tips.contains(KvLocalized(KV_KEY("wait_timeout"))));
    QVERIFY(!tool->exactlyOneServo());
    QVERIFY(!view->setEnabled);

    // A read sent straight through the hid after the check does report its silence, as
    // read_timeout.
    link.hid->sendReadServoInfo();
    QTRY_VERIFY(presenter->tips.contains(KvLocalized(KV_KEY("read_timeout"))));
}

void TestServoTool::readShowsEveryField_data()
{
    QTest::addColumn<VirtualBoard::Servo>("servo");
    QTest::addColumn<QString>("voltage");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("deviation");
    QTest::addColumn<QString>("temperature");

    VirtualBoard::Servo plain;
    plain.position = 500;
    plain.voltage = 7400;
    plain.deviation = 3;
    // 7400 mV shows as 7.4V. The temperature the row leaves unset shows as 32℃.
    QTest::newRow("as made") << plain << "7.4V"
                             << "500"
                             << "3"
                             << "32℃";
    VirtualBoard::Servo odd;
    odd.voltage = 16000;
    odd.position = 65535;
    odd.deviation = -125; // byte 131
    odd.temperature = 255;
    odd.ledControl = 1;
    odd.ledAlarmFlags = 5;
    odd.voltageLimitLow = 4567;
    // 16000 mV shows as 15.0V and position 65535 as 0, while deviation -125 and temperature 255
    // show as they are.
    QTest::newRow("past every range") << odd << "15.0V"
                                      << "0"
                                      << "-125"
                                      << "255℃";
}

void TestServoTool::readShowsEveryField()
{
    QFETCH(VirtualBoard::Servo, servo);
    QFETCH(QString, voltage);
    QFETCH(QString, position);
    QFETCH(QString, deviation);
    QFETCH(QString, temperature);
    showOver(QStringLiteral("lone-bus-servo.json"));
    // The row's servo replaces the scenario's only after the check, so only the click's read sees
    // it.
    link.board().setServo(1, servo);

    tool->readClicked();

    // The read produces exactly one tip, read_success.
    QTRY_COMPARE(presenter->tips.size(), 1);
    QCOMPARE(presenter->tips.last(), KvLocalized(KV_KEY("read_success")));
    QCOMPARE(view->live->voltageText(), voltage);
    QCOMPARE(view->live->positionText(), position);
    QCOMPARE(view->live->deviationText(), deviation);
    QCOMPARE(view->live->temperatureText(), temperature);
    const KvServoSettings &shown = *view->settings;
    QCOMPARE(shown.servoId, std::optional(1));
    QCOMPARE(shown.angleLow, servo.angleLimitLow);
    QCOMPARE(shown.angleHigh, servo.angleLimitHigh);
    // Voltage limits are shown rounded to 100 mV, so 4567 is held as 4600 and shown as 4.6.
    QCOMPARE(shown.voltageLowMv, KvServoSettings::roundedVoltageMv(servo.voltageLimitLow));
    QCOMPARE(KvServoLiveState::voltageLimitText(shown.voltageLowMv),
             QString::number(servo.voltageLimitLow / 1000.0, 'f', 1));
    QCOMPARE(shown.temperatureLimit, servo.temperatureLimit);
    // ledOn holds when ledControl is 0. Alarm bit 4 is stall, 2 is over-voltage and 1 is
    // over-temperature, so flags 5 show stall and over-temperature.
    QCOMPARE(shown.ledOn, servo.ledControl == 0);
    QCOMPARE(shown.alarmStall, bool(servo.ledAlarmFlags & 4));
    QCOMPARE(shown.alarmOverVoltage, bool(servo.ledAlarmFlags & 2));
    QCOMPARE(shown.alarmOverTemperature, bool(servo.ledAlarmFlags & 1));
}

// A reading of servo information does not make two servos one.
void TestServoTool::onlyTheCheckSaysOneServo()
{
    showOver(QStringLiteral("servos-3-and-9.json"));
    tool->readClicked();
    tool->setClicked();
    // With two servos on the bus, neither Read nor Set sends a frame.
    QVERIFY(link.takeFrames().isEmpty());
    QByteArray reply = QByteArray::fromHex("555514"
                                           "1c"
                                           "03");
    reply.append(QByteArray(17, '\0'));
    // Passed to usbhidDidRecvData directly, as if the hid had received it. The tool must still not
    // take it as one servo, enable Set or show settings.
    tool->usbhidDidRecvData(reinterpret_cast<const quint8 *>(reply.constData()), int(reply.size()));
    QVERIFY(!tool->exactlyOneServo());
    QVERIFY(!view->setEnabled);
    QVERIFY(!view->settings);
}

void TestServoTool::gateRefusesWithoutBoardOrDuringDownload()
{
    showOver(QStringLiteral("lone-bus-servo.json"));
    link.hid->download = true;
    tool->readClicked();
    // During a download, Read is refused with the progress tip.
    QCOMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("progress"))});
    link.hid->download = false;
    link.setLink(false);
    presenter->tips.clear();
    tool->setClicked();
    tool->readClicked();
    // Without the board, both Set and Read answer connect_robot, and the view was last told that
    // the link is down.
    QCOMPARE(presenter->tips, (QStringList{KvLocalized(KV_KEY("connect_robot")),
                                           KvLocalized(KV_KEY("connect_robot"))}));
    QCOMPARE(view->linkStates.last(), false);
}

void TestServoTool::defaultThenSetWritesTheDefaultFrameAndReadsItBack()
{
    showOver(QStringLiteral("lone-bus-servo.json"));
    // Default clears the deviation shown and puts the default settings in the view.
    tool->defaultClicked();
    QVERIFY(view->deviationCleared);
    QCOMPARE(*view->settings, KvServoSettings{});

    tool->setClicked();

    // The view sees the write start, then sees it taken once the read-back matches.
    QTRY_COMPARE(view->writes, (QStringList{QStringLiteral("started"), QStringLiteral("taken")}));
    const QList<QByteArray> sent = link.takeFrames();
    // Exactly two frames: the write of the default settings, then the read that checks it. Default
    // itself therefore sent nothing.
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent[0], QByteArray::fromHex("55550e1b"
                                          "01"
                                          "0000"
                                          "e803"
                                          "9411"
                                          "b036"
                                          "55"
                                          "00"
                                          "07"));
    QCOMPARE(sent[1], BoardFrames::readServoInfo());
    QVERIFY(presenter->tips.isEmpty() ||
            presenter->tips == QStringList{KvLocalized(KV_KEY("single_servo_tips"))});
    // The board now holds the defaults: angle low 0, voltage high 14000 mV and all three alarm
    // flags.
    const VirtualBoard::Servo servo = link.board().servo(1);
    QCOMPARE(servo.angleLimitLow, 0);
    QCOMPARE(servo.voltageLimitHigh, 14000);
    QCOMPARE(servo.ledAlarmFlags, 7);
}

void TestServoTool::idChangeAsksFirst_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("declined") << false;
    QTest::newRow("confirmed") << true;
}

void TestServoTool::idChangeAsksFirst()
{
    QFETCH(bool, answer);
    showOver(QStringLiteral("lone-servo-9.json"));
    presenter->tips.clear();
    tool->idTextEdited(QStringLiteral("5"));
    // Servo 9 is on the bus and the ID field now says 5. The scripted answer to the coming
    // question is queued before Set is pressed.
    presenter->answers = {answer};

    tool->setClicked();

    // The question names the old ID first, then the new one.
    QCOMPARE(presenter->questions,
             QStringList{KvLocalized(KV_KEY("servo_id_change_confirm")).arg(9).arg(5)});
    if (!answer) {
        // A declined change sends no frame at all.
        QVERIFY(link.takeFrames().isEmpty());
        return;
    }
    QTRY_COMPARE(view->writes.last(), QStringLiteral("taken"));
    // After the confirmed write, both the board and the tool know the servo as 5.
    QCOMPARE(link.board().busServoId(), std::optional(5));
    QCOMPARE(tool->servoOnBus(), std::optional(5));
}

void TestServoTool::settingsThatMustNotBeWritten_data()
{
    QTest::addColumn<QString>("idText");
    QTest::addColumn<VirtualBoard::Servo>("read");
    QTest::addColumn<QString>("key");
    const VirtualBoard::Servo fine;
    // An empty ID, 0 or 41 is refused as invalid.
    QTest::newRow("emptied ID") << "" << fine << "servo_id_invalid";
    QTest::newRow("ID 0") << "0" << fine << "servo_id_invalid";
    QTest::newRow("ID 41") << "41" << fine << "servo_id_invalid";
    VirtualBoard::Servo inverted;
    inverted.angleLimitLow = 900;
    inverted.angleLimitHigh = 100;
    // Limits read from the servo that the tool cannot write back are refused as well.
    QTest::newRow("inverted angles") << "1" << inverted << "servo_limits_invalid";
    VirtualBoard::Servo collapsed;
    collapsed.voltageLimitLow = 7440;
    collapsed.voltageLimitHigh = 7410; // both show "7.4"
    QTest::newRow("voltages that show alike") << "1" << collapsed << "servo_limits_invalid";
    VirtualBoard::Servo erased;
    erased.voltageLimitLow = 0; // an erased field (0xFFFF) reads as 0
    QTest::newRow("voltage read as 0") << "1" << erased << "servo_limits_invalid";
    VirtualBoard::Servo hot;
    // 120 is past the range of the temperature slider.
    hot.temperatureLimit = 120;
    QTest::newRow("temperature past the slider") << "1" << hot << "servo_limits_invalid";
}

void TestServoTool::settingsThatMustNotBeWritten()
{
    QFETCH(QString, idText);
    QFETCH(VirtualBoard::Servo, read);
    QFETCH(QString, key);
    showOver(QStringLiteral("lone-bus-servo.json"));
    link.board().setServo(1, read);
    tool->readClicked();
    // The read has to arrive first, so that the row's values become the settings Set would write.
    QTRY_VERIFY(view->settings.has_value());
    tool->idTextEdited(idText);
    // Drops the read's tips and frames, leaving only those from Set.
    presenter->tips.clear();
    link.takeFrames();

    tool->setClicked();

    // Set gives exactly the row's tip, sends nothing and starts no write.
    QCOMPARE(presenter->tips, QStringList{KvLocalized(key)});
    QVERIFY(link.takeFrames().isEmpty());
    QVERIFY(view->writes.isEmpty());
}

void TestServoTool::limitsKeepTheirOrder()
{
    // Needs no board, since the sliders alone keep each low limit below its high one. Angle high
    // moved to 300, under the low of 500, ends at 501.
    tool->angleLowMoved(500);
    tool->angleHighMoved(300);
    QCOMPARE(tool->settings().angleHigh, 501);
    tool->voltageHighMoved(11500);
    // Voltage low moved to 12000, above the high of 11500, ends 100 mV below the high, at 11400.
    tool->voltageLowMoved(12000);
    QCOMPARE(tool->settings().voltageLowMv, 11400);
    tool->voltageLowMoved(4567);
    QCOMPARE(tool->settings().voltageLowMv, 4600);
    // After these adjustments the settings have no problem key, so Set would accept them.
    QCOMPARE(tool->settings().problemKey(), QString());
}

void TestServoTool::aServoThatIgnoresWritesIsNotDone()
{
    // This scenario's servo keeps its values whatever is written to it.
    showOver(QStringLiteral("servo-ignores-writes.json"));
    presenter->tips.clear();
    tool->angleHighMoved(900);

    tool->setClicked();

    QTRY_COMPARE(view->writes,
                 (QStringList{QStringLiteral("started"), QStringLiteral("not taken")}));
    QCOMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("set_failed"))});
    // The board's limit stays at 1000, its value before the write.
    QCOMPARE(link.board().servo(1).angleLimitHigh, 1000);
}

// Whatever keeps the write from being checked, it ends, once, as not done,
// and Set works again.
void TestServoTool::aWriteThatCannotBeCheckedEnds_data()
{
    QTest::addColumn<int>("failingCommand"); // whose frames cannot be written
    QTest::addColumn<int>("silentCommand");  // whose replies do not come
    // A value of -1 matches no command, which leaves that fault off.
    QTest::newRow("the write cannot be sent") << int(BoardFrames::WriteServoInfo) << -1;
    QTest::newRow("the checking read cannot be sent") << int(BoardFrames::ReadServoInfo) << -1;
    QTest::newRow("the checking read gets no answer") << -1 << int(BoardFrames::ReadServoInfo);
}

void TestServoTool::aWriteThatCannotBeCheckedEnds()
{
    QFETCH(int, failingCommand);
    QFETCH(int, silentCommand);
    showOver(QStringLiteral("lone-bus-servo.json"));
    // Every frame of failingCommand fails to be written. The predicate is cleared again below.
    link.backend->failWritesOf([failingCommand](const QByteArray &frame) {
        return BoardFrames::commandOf(frame) == failingCommand;
    });
    if (silentCommand >= 0)
        link.board().dropReplies(silentCommand);
    tool->angleHighMoved(900);

    tool->setClicked();

    QTRY_COMPARE(view->writes,
                 (QStringList{QStringLiteral("started"), QStringLiteral("not taken")}));
    QTRY_VERIFY(presenter->tips.contains(KvLocalized(KV_KEY("set_failed"))));
    // The failure is reported exactly once.
    QCOMPARE(presenter->tips.count(KvLocalized(KV_KEY("set_failed"))), 1);
    link.backend->failWritesOf({});
    // Once writes work again, Set comes back.
    QTRY_VERIFY(view->setEnabled);
}

void TestServoTool::setPausesForASecond()
{
    showOver(QStringLiteral("lone-bus-servo.json"));
    tool->setClicked();
    // Set disables itself right after the press.
    QVERIFY(!view->setEnabled);
    tool->setClicked(); // while paused: nothing
    QTRY_VERIFY(view->setEnabled);
    // Only the first press wrote.
    QCOMPARE(framesOf(BoardFrames::WriteServoInfo).size(), 1);
}

void TestServoTool::positionTestSendsCommand2()
{
    showOver(QStringLiteral("lone-servo-9.json"));
    tool->idTextEdited(QStringLiteral("9"));
    tool->motion().testTimeChanged(500);
    tool->motion().testPositionChanged(700);
    // Exactly one frame: the time change alone sent nothing, and the position change sent one move
    // for servo 9 carrying both values.
    QCOMPARE(link.takeFrames(), QList{BoardFrames::moveOne(9, 700, 500)});
}

void TestServoTool::motorSpeeds_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<QByteArray>("speedBytes");
    QTest::newRow("-500") << -500 << QByteArray::fromHex("0cfe");
    QTest::newRow("250") << 250 << QByteArray::fromHex("fa00");
    QTest::newRow("-1000") << -1000 << QByteArray::fromHex("18fc");
}

void TestServoTool::motorSpeeds()
{
    QFETCH(int, speed);
    QFETCH(QByteArray, speedBytes);
    showOver(QStringLiteral("lone-bus-servo.json"));
    QVERIFY(tool->motion().selectMode(1));
    // Motor mode sets the hid's flag and the view's, and disables Read.
    QVERIFY(link.hid->motorMode);
    QVERIFY(view->motorMode);
    QVERIFY(!view->readEnabled);
    QVERIFY(link.takeFrames().isEmpty()); // nothing until the first speed

    tool->motion().speedChanged(speed);

    const QList<QByteArray> sent = link.takeFrames();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].mid(4, 2), QByteArray::fromHex("0101")); // servo 1, motor mode
    // The two speed bytes follow the servo and mode bytes, at offsets 6 and 7.
    QCOMPARE(sent[0].mid(6, 2), speedBytes);
}

// The ID field was edited while the motor turned: the stop still goes to the
// servo that turns.
void TestServoTool::stopGoesToTheMotorsServo()
{
    showOver(QStringLiteral("lone-servo-9.json"));
    tool->idTextEdited(QStringLiteral("9"));
    QVERIFY(tool->motion().selectMode(1));
    tool->motion().speedChanged(300);
    // The motor turns servo 9 at speed 300 before the ID field is changed to 4.
    tool->idTextEdited(QStringLiteral("4"));
    link.takeFrames();

    QVERIFY(tool->motion().stopMotor());

    // The stop is a speed of 0 sent to servo 9, not to the 4 now in the field.
    QCOMPARE(link.takeFrames(),
             QList{BoardFrames::motorSpeed(QStringLiteral("9"), QStringLiteral("0"), 0)});
    QVERIFY(!link.hid->motorMode);
    QVERIFY(!view->motorMode);
    QCOMPARE(view->speed, 0);
    QVERIFY(view->readEnabled);
    // Servo 9 on the board has left motor mode, and no tip was shown.
    QCOMPARE(link.board().servo(9).mode, 0);
    QVERIFY(presenter->tips.isEmpty());
}

// Without the board the user is not held in motor mode: told that the
// servo may still turn, and when the board is back the stop is the first
// frame it gets, before the tool checks the bus again.
void TestServoTool::aMotorLeftWithoutTheBoardIsStoppedFirstWhenItIsBack()
{
    showOver(QStringLiteral("lone-servo-9.json"));
    tool->idTextEdited(QStringLiteral("9"));
    QVERIFY(tool->motion().selectMode(1));
    tool->motion().speedChanged(-300);
    // The link drops while servo 9 turns at speed -300.
    link.setLink(false);
    link.takeFrames();

    // stopMotor reports false because the stop could not be sent.
    QVERIFY(!tool->motion().stopMotor());

    QCOMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("motor_stop_pending"))});
    QVERIFY(!link.hid->motorMode);
    QVERIFY(!tool->motion().inMotorMode());
    QVERIFY(!view->motorMode);
    QCOMPARE(view->speed, 0);
    // The tool leaves motor mode at once but keeps servo 9's stop pending.
    QCOMPARE(tool->motion().stopPending(), std::optional(9));
    QCOMPARE(link.board().servo(9).mode, 1); // still turning

    link.setLink(true);
    QTRY_VERIFY(!link.board().frames().isEmpty());
    // When the link returns, the pending stop is the first frame the board receives, ahead of the
    // bus check.
    QCOMPARE(link.board().frames().first().bytes,
             BoardFrames::motorSpeed(QStringLiteral("9"), QStringLiteral("0"), 0));
    QTRY_COMPARE(link.board().servo(9).mode, 0);
    // Once sent, the stop is no longer pending.
    QVERIFY(!tool->motion().stopPending());

    // Once sent, it is not sent again.
    link.setLink(false);
    link.takeFrames();
    link.setLink(true);
    QTRY_VERIFY(!link.board().frames().isEmpty());
    // A second reconnection does send frames, but none of them sets a motor speed.
    for (const QByteArray &frame : link.takeFrames())
        QVERIFY(BoardFrames::commandOf(frame) != BoardFrames::MotorSpeed);
}

QTEST_MAIN(TestServoTool)
#include "tst_servotool.moc"
