/*
 * Drives a console logic against a virtual board reached through a virtual HID backend and link,
 * set up by ConsoleFixture. Each test starts from init: a fresh console that is shown and set up,
 * every servo connected, faults cleared, and the frames written so far taken away, so each test's
 * takeFrames sees only its own frames. Tests press buttons or move sliders on the logic, then
 * check the frames written to the link, the board's state, and what the view and presenter
 * recorded. QTRY_ macros wait for replies that arrive through the event loop, and Barrier helpers
 * let pending replies and timers pass before a test asserts that nothing more happened.
 */
#include "Api/BoardFrames.h"
#include "Api/ServoReadingCollector.h"
#include "Api/usbHid.h"
#include "Barrier.h"
#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/Logic/console/KvConsoleLogicOf.h"
#include "Classes/Logic/list/KvActionListEditor.h"
#include "Classes/Logic/run/KvSoftStart.h"
#include "ConsoleFixture.h"
#include "KvConsoleLogicTestAccess.h"
#include "RecordingConsoleView.h"
#include "ScriptedPresenter.h"
#include "VirtualHidBackend.h"
#include "VirtualLink.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Each int is cast to char, so values such as 0xBC stay a single byte.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out.append(char(v));
    return out;
}

} // namespace

// The console's commands to the board, the board's replies and the link's
// coming and going, against the virtual board.
class TestConsoleBoard : public QObject, private ConsoleFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void selectAllTogglesEveryRow();
    void resetServoMovesHiddenServosToo();
    void resetRowsAndDeviationsNeedNoBoard();
    void positionMoveGoesOutAsCommand2();

    void boardCommands_data();
    void boardCommands();
    void eraseReplyTells();

    void downloadFollowsTheTableAndTells();
    void downloadOfAnEmptyListOnlyTells();
    void downloadEndsWhenTheLinkGoes();
    void downloadEndsWhenTheBoardFallsSilent();
    void downloadWhoseLastFrameFailsIsNotComplete();

    void readBackAddsTheServosThatAnswered();
    void readBackWithNoAnswerAddsNothing();
    void robotReadBackNeedsAllSixteen_data();
    void robotReadBackNeedsAllSixteen();
    void readBackIgnoredWhileRunningOrNotAsked();
    void readBackShowsWhatWasReadInTheRows();
    void lateAnswerToASoftStartReadAddsNothing();
    void positionReadEndsWithItsWait();
    void readBackOfEveryServo_data();
    void readBackOfEveryServo();
    void deviationsOfEveryServo();
    void damagedReadingIsHeard();
    void deviationsReplyShowsSignedValues();
    void firstDeviationMoveOffersARead_data();
    void firstDeviationMoveOffersARead();
    void deviationMoveDuringADownloadGoesBack();

    void linkStateIsShownAtStart();
    void linkLossStopsTheRun();
    void linkLossClearsTheDownloadFlagShownOrNot();
    void aConsoleSetUpBehindAnotherWaitsToBeShown();
    void aReadingComesBackToTheConsoleThatAsked_data();
    void aReadingComesBackToTheConsoleThatAsked();

private:
    // Presses add-action count times and discards the frames this produced, so later checks see
    // only the test's own frames.
    void addActions(int count);
    // Keeps the rows of the given servos shown and hides the others.
    void showOnlyRows(const QList<int> &servoIds);
    VirtualBoard &board() const { return backend->board(); }
};

void TestConsoleBoard::initTestCase()
{
    // Installed once for the whole run; each test makes and drops its own console on this link.
    installLink();
}

void TestConsoleBoard::init()
{
    makeConsole();
    showAndSetUp();
    // Every servo starts connected, so each test disconnects only the ones it needs silent.
    for (int id = 1; id <= BoardLimits::kServoCount; ++id)
        board().setConnected(id, true);
    board().clearFaults();
    // Frames produced by setting up the console are discarded.
    link.takeFrames();
}

void TestConsoleBoard::cleanup()
{
    // An empty predicate replaces any write failure a test installed, before the console is
    // dropped.
    link.backend->failWritesOf({});
    dropConsole();
}

void TestConsoleBoard::addActions(int count)
{
    for (int i = 0; i < count; ++i)
        logic->buttonClick(KvConsoleLogic::kTagAddAction);
    link.takeFrames();
}

// Row i is servo i + 1: {1, 2, 4} leaves rows 0, 1 and 3 shown.
void TestConsoleBoard::showOnlyRows(const QList<int> &servoIds)
{
    for (int i = 0; i < int(view->rows.size()); ++i)
        view->rows[size_t(i)].hidden = !servoIds.contains(i + 1);
}

void TestConsoleBoard::selectAllTogglesEveryRow()
{
    // The first press hides every row and the second shows them all again; the title keys
    // alternate, and neither press sends a frame.
    logic->buttonClick(KvConsoleLogic::kTagSelectAll);
    QCOMPARE(view->selectAllTitle, QStringLiteral("select_all"));
    for (const PlainServoControl &row : view->rows)
        QVERIFY(row.hidden);

    logic->buttonClick(KvConsoleLogic::kTagSelectAll);
    QCOMPARE(view->selectAllTitle, QStringLiteral("select_none"));
    for (const PlainServoControl &row : view->rows)
        QVERIFY(!row.hidden);
    QVERIFY(link.takeFrames().isEmpty());
}

void TestConsoleBoard::resetServoMovesHiddenServosToo()
{
    // Servo 17 is row index 16; it is moved away from 500 and its row is hidden, so the reset has
    // to reach it anyway.
    VirtualBoard::Servo servo = board().servo(17);
    servo.position = 123;
    board().setServo(17, servo);
    view->rows[16].hidden = true;

    logic->buttonClick(KvConsoleLogic::kTagResetServo);

    // everyRow records one value applied to all rows; a reset gives (false, "500").
    QCOMPARE(view->everyRow, std::make_optional(std::pair(false, QStringLiteral("500"))));
    const QList<QByteArray> frames = link.takeFrames();
    QCOMPARE(frames.size(), 1);
    // One MoveMany frame covers every servo, and the board ends up with servo 17 at 500.
    QCOMPARE(BoardFrames::commandOf(frames[0]), int(BoardFrames::MoveMany));
    QCOMPARE(board().servo(17).position, 500);
}

void TestConsoleBoard::resetRowsAndDeviationsNeedNoBoard()
{
    // With the link down, both resets still act on the rows and show no tip.
    link.setLink(false);
    QSignalSpy rowsReset(KvNotificationCenter::defaultCenter(),
                         &KvNotificationCenter::KvRefreshSliderTextFieldNotification);

    logic->buttonClick(KvConsoleLogic::kTagResetRows);
    logic->buttonClick(KvConsoleLogic::kTagResetDeviation);

    // Exactly one refresh notification, from resetting the rows.
    QCOMPARE(rowsReset.size(), 1);
    QCOMPARE(view->everyRow, std::make_optional(std::pair(true, QStringLiteral("0"))));
    QVERIFY(presenter->tips.isEmpty());
}

void TestConsoleBoard::positionMoveGoesOutAsCommand2()
{
    KvConsoleLogicTestAccess::setRunStopped(*logic,
                                            false); // moves are not gated, not even by a run
    logic->sliderTextFieldView(7, 700, KvConsoleLogic::kMovePosition);
    // 700 is 0x02BC, sent low byte first as 0xBC 0x02 after the servo id 7 and followed by two
    // zero bytes.
    QCOMPARE(link.takeFrames(),
             QList{bytes({0x55, 0x55, 0x07, 0x02, 0x07, 0xBC, 0x02, 0x00, 0x00})});
    QCOMPARE(board().servo(7).position, 700);

    hid->download = true; // the link holds everything but download frames back
    logic->sliderTextFieldView(7, 300, KvConsoleLogic::kMovePosition);
    QVERIFY(link.takeFrames().isEmpty());
}

void TestConsoleBoard::boardCommands_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("tips");
    QTest::addColumn<QByteArray>("frame"); // empty: nothing sent

    // The empty frame column means that the row must send nothing at all.
    const QByteArray none;
    // clang-format off
    QTest::newRow("run group 7") << 4001 << QList<bool>{} << QStringList{} << QStringList{}
        << bytes({0x55, 0x55, 0x05, 0x06, 0x07, 0x01, 0x00});
    QTest::newRow("stop") << 4002 << QList<bool>{} << QStringList{} << QStringList{}
        << bytes({0x55, 0x55, 0x02, 0x07});
    QTest::newRow("erase group 7") << 4003 << QList<bool>{true} << QStringList{"comfirm_single_erase"} << QStringList{}
        << bytes({0x55, 0x55, 0x03, 0x08, 0x07});
    // A declined question still counts as asked, but nothing goes out.
    QTest::newRow("erase group 7 declined") << 4003 << QList<bool>{false} << QStringList{"comfirm_single_erase"} << QStringList{}
        << none;
    QTest::newRow("erase all") << 4004 << QList<bool>{true} << QStringList{"comfirm_all_erase"} << QStringList{}
        << bytes({0x55, 0x55, 0x03, 0x08, 0xFF});
    QTest::newRow("erase all declined") << 4004 << QList<bool>{false} << QStringList{"comfirm_all_erase"} << QStringList{}
        << none;
    QTest::newRow("motors off") << 8001 << QList<bool>{} << QStringList{} << QStringList{"motor_off_tips"}
        << QByteArray();
    QTest::newRow("store deviations declined") << 2002 << QList<bool>{false} << QStringList{"download_dev_tips"} << QStringList{}
        << none;
    // clang-format on
}

void TestConsoleBoard::boardCommands()
{
    QFETCH(int, tag);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, tips);
    QFETCH(QByteArray, frame);

    board().dropReplies(BoardFrames::EraseGroup); // the reply is another test's
    // Group "7" is entered before the click, so group commands carry 7.
    logic->groupTextDidChange(QStringLiteral("7"));
    // The presenter answers the questions in this order.
    presenter->answers = answers;
    logic->buttonClick(tag);

    QStringList localized;
    // Keys are localized in the current language before comparing, so the rows hold keys and not
    // texts.
    for (const QString &key : questions)
        localized.append(KvLocalized(key));
    QCOMPARE(presenter->questions, localized);
    localized.clear();
    for (const QString &key : tips)
        localized.append(KvLocalized(key));
    QCOMPARE(presenter->tips, localized);

    const QList<QByteArray> frames = link.takeFrames();
    if (tag == KvConsoleLogic::kTagMotorOff) {
        // A 45-byte servo list of the shown rows: all 40.
        QCOMPARE(frames.size(), 1);
        QCOMPARE(BoardFrames::commandOf(frames[0]), int(BoardFrames::MotorsOff));
        QCOMPARE(quint8(frames[0][4]), quint8(40));
        return;
    }
    // An empty frame column expects no frames at all; otherwise exactly that one frame.
    QCOMPARE(frames, frame.isEmpty() ? QList<QByteArray>{} : QList{frame});
}

void TestConsoleBoard::eraseReplyTells()
{
    presenter->answers = {true};
    logic->buttonClick(KvConsoleLogic::kTagAllErase);
    // The tip appears only once the board's reply has arrived, hence the wait.
    QTRY_COMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("erase_success"))});
}

void TestConsoleBoard::downloadFollowsTheTableAndTells()
{
    addActions(3);
    logic->groupTextDidChange(QStringLiteral("7"));
    // Cleared so that only the selections made by the download are compared.
    view->selectionHistory.clear();

    logic->buttonClick(KvConsoleLogic::kTagDownload);
    QVERIFY(hid->download);
    // The download flag and busy state are set as soon as the button is pressed, before any
    // acknowledgement.
    QCOMPARE(view->downloadBusy, std::optional(true));
    QTRY_COMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("download_success"))});

    QVERIFY(!hid->download);
    QCOMPARE(view->downloadBusyHistory, (QList<bool>{true, false}));
    // Each of the three rows is selected in turn as it goes out, and the view ends on the last
    // row's action.
    QCOMPARE(view->selectionHistory, (QList<qsizetype>{0, 1, 2}));
    QCOMPARE(view->rowsAction, logic->dataArray()[2].action);
    QList<int> steps;
    for (const QByteArray &frame : link.takeFrames()) {
        QCOMPARE(BoardFrames::commandOf(frame), int(BoardFrames::Download));
        steps.append(quint8(frame[4]));
    }
    // Step 4 is sent once per action, so three actions give 1, 2, 3, then 4 three times, then 5;
    // the board then holds three entries in group 7.
    QCOMPARE(steps, (QList<int>{1, 2, 3, 4, 4, 4, 5}));
    QCOMPARE(board().group(7).size(), 3);
}

void TestConsoleBoard::downloadOfAnEmptyListOnlyTells()
{
    // With no actions there is only a tip: no flag, no busy state, no frames.
    logic->buttonClick(KvConsoleLogic::kTagDownload);
    QCOMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("add_action_first"))});
    QVERIFY(!hid->download);
    QVERIFY(view->downloadBusyHistory.isEmpty());
    QVERIFY(link.takeFrames().isEmpty());
}

void TestConsoleBoard::downloadEndsWhenTheLinkGoes()
{
    // A delayed acknowledgement keeps the download waiting when the link goes down.
    constexpr int kAcknowledgementDelayMs = 50;
    addActions(3);
    board().delayReplies(BoardFrames::Download, kAcknowledgementDelayMs);
    logic->buttonClick(KvConsoleLogic::kTagDownload);
    // Losing the link ends the download at once, with no tip.
    link.setLink(false);

    QVERIFY(!hid->download);
    QCOMPARE(view->downloadBusy, std::optional(false));
    QVERIFY(!logic->groupDownload().isRunning());
    QVERIFY(presenter->tips.isEmpty());
    link.setLink(true);
    // A late acknowledgement moves nothing: step 1, then the marker alone.
    QVERIFY(Barrier::sendMarker(*hid));
    // Outlasting the 50 ms lets the delayed acknowledgement arrive; only step 1 and the marker
    // were written, so it started nothing.
    QVERIFY(Barrier::outlastTimers(kAcknowledgementDelayMs));
    const QList<QByteArray> frames = link.takeFrames();
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames.last(), Barrier::marker());
}

void TestConsoleBoard::downloadWhoseLastFrameFailsIsNotComplete()
{
    addActions(3);
    // Only the step-5 write fails, so everything before it succeeds.
    link.backend->failWritesOf([](const QByteArray &frame) {
        return BoardFrames::commandOf(frame) == BoardFrames::Download && frame[4] == 5;
    });
    logic->buttonClick(KvConsoleLogic::kTagDownload);
    QTRY_VERIFY(!hid->download);
    QVERIFY(Barrier::sendMarker(*hid)); // whatever the board answered has been heard
    // One message, the failure's; never "Download complete."
    QCOMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("send_fail"))});
    QCOMPARE(view->downloadBusy, std::optional(false));
    // Add-action is enabled again once the download has ended.
    QVERIFY(logic->checkState(KvConsoleLogic::kTagAddAction));
}

void TestConsoleBoard::downloadEndsWhenTheBoardFallsSilent()
{
    // A short acknowledgement timeout, set back to the default further down, lets the test end
    // quickly.
    ActionGroupDownload::setAcknowledgementTimeoutMs(50);
    addActions(2);
    // The board never acknowledges, so only the timeout can end the download.
    board().dropReplies(BoardFrames::Download);
    logic->buttonClick(KvConsoleLogic::kTagDownload);

    QTRY_COMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("download_no_answer"))});
    QVERIFY(!hid->download);
    QCOMPARE(view->downloadBusy, std::optional(false));
    ActionGroupDownload::setAcknowledgementTimeoutMs(
        ActionGroupDownload::kDefaultAcknowledgementTimeoutMs);
    // The console works again: the gate no longer says "progress".
    QVERIFY(logic->checkState(KvConsoleLogic::kTagAddAction));
}

void TestConsoleBoard::readBackAddsTheServosThatAnswered()
{
    // Rows 1, 2 and 4 are shown and servos 4 and up are disconnected; servo 3 is given a position
    // but its row is hidden, so it does not take part.
    showOnlyRows({1, 2, 4});
    for (int id = 4; id <= BoardLimits::kServoCount; ++id)
        board().setConnected(id, false);
    for (const auto &[id, position] : {std::pair(1, 100), std::pair(2, 1500), std::pair(3, 300)}) {
        VirtualBoard::Servo servo = board().servo(id);
        servo.position = position;
        board().setServo(id, servo);
    }
    // The time text becomes the new action's time, 800.
    view->timeText = QStringLiteral("800");

    logic->buttonClick(KvConsoleLogic::kTagReadAngle);

    QTRY_COMPARE(logic->actionCount(), 1);
    const KvPwmModel &read = logic->dataArray()[0];
    // Servo 2's position of 1500 appears as P1000 in the action.
    QCOMPARE(read.action, QStringLiteral("#1 P100 #2 P1000 "));
    QCOMPARE(read.time, 800);
    // The tip names servo 4, the shown servo that did not answer.
    QCOMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("read_angle_erro")) + " 4"});
    QCOMPARE(logic->listEditor().selectIndex(), 0);
    QCOMPARE(view->scrolledRow, 0);
    QVERIFY(view->reminderMove);
}

void TestConsoleBoard::robotReadBackNeedsAllSixteen_data()
{
    QTest::addColumn<int>("silent"); // 0: every servo answers
    QTest::addColumn<int>("actions");
    QTest::addColumn<QString>("tipKey");
    QTest::newRow("all sixteen answer") << 0 << 1 << "read_success";
    QTest::newRow("servo 12 silent") << 12 << 0 << "connect_ravik";
}

void TestConsoleBoard::robotReadBackNeedsAllSixteen()
{
    QFETCH(int, silent);
    QFETCH(int, actions);
    QFETCH(QString, tipKey);
    // Positions are 100 + 10 × id: servo 2 is at 120 and servo 12 at 220.
    for (int id = 1; id <= KvRavikPwmModel::kServoCount; ++id) {
        VirtualBoard::Servo servo = board().servo(id);
        servo.position = 100 + 10 * id;
        board().setServo(id, servo);
    }
    if (silent)
        board().setConnected(silent, false);
    RecordingConsoleView robotView(KvRavikPwmModel::kServoCount);
    // A second console on the same HID with its own view; viewWillAppear gives it the link.
    KvConsoleLogicOf<KvRavikPwmModel> robot(robotView, *hid);
    robot.initData();
    robot.viewWillAppear();

    robot.buttonClick(KvConsoleLogic::kTagReadAngle);

    // When all servos answer the result is read_success and one action; with servo 12 silent the
    // result is connect_ravik and no action.
    QTRY_COMPARE(presenter->tips, QStringList{KvLocalized(tipKey)});
    QCOMPARE(robot.actionCount(), actions);
    if (actions == 1) {
        for (int id = 1; id <= KvRavikPwmModel::kServoCount; ++id)
            QCOMPARE(robot.dataArray().first().servoPosition(id), 100 + 10 * id);
    }
    // The controls show what was read, also when it made no action.
    QVERIFY(robotView.rowsAction.contains(QStringLiteral("#2 P120 ")));
    // Servo 12's entry is shown only when it answered.
    QCOMPARE(robotView.rowsAction.contains(QStringLiteral("#12 P")), silent != 12);
    logic->viewWillAppear(); // the normal console takes the link back
}

void TestConsoleBoard::readBackWithNoAnswerAddsNothing()
{
    // Both shown servos are silent, so the tip lists "5,6" and no action is added.
    showOnlyRows({5, 6});
    board().setConnected(5, false);
    board().setConnected(6, false);

    logic->buttonClick(KvConsoleLogic::kTagReadAngle);

    QTRY_COMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("read_angle_erro")) + " 5,6"});
    QCOMPARE(logic->actionCount(), 0);
}

void TestConsoleBoard::readBackIgnoredWhileRunningOrNotAsked()
{
    // A reading this console did not ask for, then one that comes during a run.
    const BoardReplies::JoinedReading reading{BoardFrames::ReadPositions, {{1, 500}}, {}, false};
    // A reading delivered directly, with no request made, adds nothing.
    logic->usbhidDidReadServos(reading);
    logic->buttonClick(KvConsoleLogic::kTagReadAngle);
    // A run starting while the read is pending ends the read without an action or a tip.
    KvConsoleLogicTestAccess::setRunStopped(*logic, false);
    QTRY_VERIFY(!KvConsoleLogicTestAccess::readsPositions(*logic));
    QCOMPARE(logic->actionCount(), 0);
    QVERIFY(presenter->tips.isEmpty());
}

void TestConsoleBoard::readBackShowsWhatWasReadInTheRows()
{
    // Only servos 2 and 14 are shown, so only they are read and shown in the rows.
    showOnlyRows({2, 14});
    for (const auto &[id, position] : {std::pair(2, 820), std::pair(14, 150)}) {
        VirtualBoard::Servo servo = board().servo(id);
        servo.position = position;
        board().setServo(id, servo);
    }
    logic->buttonClick(KvConsoleLogic::kTagReadAngle);
    QTRY_COMPARE(logic->actionCount(), 1);
    QCOMPARE(view->rowsAction, QStringLiteral("#2 P820 #14 P150 "));
}

// One read, one action, one message: an answer that comes after the request
// it belonged to has ended (a soft start that went without it) makes nothing,
// also after a read-back made its own action earlier.
void TestConsoleBoard::lateAnswerToASoftStartReadAddsNothing()
{
    showOnlyRows({1});
    logic->buttonClick(KvConsoleLogic::kTagReadAngle);
    QTRY_COMPARE(logic->actionCount(), 1);
    presenter->tips.clear();

    // A 50 ms soft-start wait and a 300 ms reply delay make the answer arrive after the wait has
    // ended; both values are set back afterwards.
    KvSoftStart::setReadingWaitMs(50);
    board().delayReplies(BoardFrames::ReadPositions, 300);
    logic->play(0);
    QTRY_VERIFY(!KvConsoleLogicTestAccess::readsPositions(*logic));
    KvSoftStart::setReadingWaitMs(KvSoftStart::kReadingWaitMs);

    // Still only the action from the first read-back, and no new tip.
    QCOMPARE(logic->actionCount(), 1);
    QVERIFY(presenter->tips.isEmpty());
}

void TestConsoleBoard::positionReadEndsWithItsWait()
{
    // A 100 ms reply wait with the replies dropped makes the read end through its wait, which
    // shows the wait_timeout tip.
    usbHid::setReplyWaitMs(100);
    board().dropReplies(BoardFrames::ReadPositions);
    logic->buttonClick(KvConsoleLogic::kTagReadAngle);
    QVERIFY(KvConsoleLogicTestAccess::readsPositions(*logic));
    QTRY_VERIFY(!KvConsoleLogicTestAccess::readsPositions(*logic));
    usbHid::setReplyWaitMs(usbHid::kDefaultReplyWaitMs);
    QCOMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("wait_timeout"))});

    // A reply the board sends after all is no longer anybody's.
    board().clearFaults();
    // A reading delivered after the wait has ended adds no action.
    logic->usbhidDidReadServos({BoardFrames::ReadPositions, {{1, 500}}, {}, false});
    QCOMPARE(logic->actionCount(), 0);
}

void TestConsoleBoard::readBackOfEveryServo_data()
{
    QTest::addColumn<QList<int>>("silent");
    QTest::addColumn<QString>("message");

    QTest::newRow("all 40 answer") << QList<int>{} << KvLocalized(KV_KEY("read_success"));
    QTest::newRow("7 and 33 silent")
        << QList<int>{7, 33} << KvLocalized(KV_KEY("read_angle_erro")) + QStringLiteral(" 7,33");
}

// All 40 rows shown, as a user leaves them: the answer spans three reports.
void TestConsoleBoard::readBackOfEveryServo()
{
    QFETCH(QList<int>, silent);
    QFETCH(QString, message);
    // Positions are 20 × id, from 20 for servo 1 to 800 for servo 40; the silent servos are
    // disconnected.
    for (int id = 1; id <= BoardLimits::kServoCount; ++id) {
        VirtualBoard::Servo servo = board().servo(id);
        servo.position = 20 * id;
        servo.connected = !silent.contains(id);
        board().setServo(id, servo);
    }

    logic->buttonClick(KvConsoleLogic::kTagReadAngle);

    QTRY_COMPARE(logic->actionCount(), 1);
    QString expected;
    // Built in id order, skipping the silent ones: "#1 P20 #2 P40 ..." for the row where every
    // servo answers.
    for (int id = 1; id <= BoardLimits::kServoCount; ++id) {
        if (!silent.contains(id))
            expected += QStringLiteral("#%1 P%2 ").arg(id).arg(20 * id);
    }
    QCOMPARE(logic->dataArray()[0].action, expected);
    QCOMPARE(presenter->tips, QStringList{message});
    // Past the reading's quiet gap: it ended the reading once, not twice.
    QVERIFY(Barrier::outlastTimers(ServoReadingCollector::kDefaultQuietGapMs));
    QCOMPARE(presenter->tips.size(), 1);
    QCOMPARE(logic->actionCount(), 1);
}

void TestConsoleBoard::deviationsOfEveryServo()
{
    // Deviations 3 × id − 60 run from −57 (servo 1) through 0 (servo 20) to 60 (servo 40),
    // covering negative, zero and positive values.
    std::map<int, int> expected;
    for (int id = 1; id <= BoardLimits::kServoCount; ++id) {
        VirtualBoard::Servo servo = board().servo(id);
        servo.deviation = 3 * id - 60;
        board().setServo(id, servo);
        expected[id] = servo.deviation;
    }
    // Reading deviations first asks a question, which is answered yes here.
    presenter->answers = {true};

    logic->buttonClick(KvConsoleLogic::kTagReadDeviation);

    QTRY_COMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("read_success"))});
    QCOMPARE(view->deviations, expected);
    // Past the reading's quiet gap: it ended the reading once, not twice.
    QVERIFY(Barrier::outlastTimers(ServoReadingCollector::kDefaultQuietGapMs));
    QCOMPARE(presenter->tips.size(), 1);
}

// A part whose count overruns its report cannot be read; the user hears
// which servos were not read instead of nothing at all.
void TestConsoleBoard::damagedReadingIsHeard()
{
    // The board's own replies are dropped and two reports are injected by hand: the first is read
    // whole and gives "#1 P500", the second cannot be read, so servos 2 and 3 are named in the
    // tip.
    board().dropReplies(BoardFrames::ReadPositions);
    showOnlyRows({1, 2, 3});
    logic->buttonClick(KvConsoleLogic::kTagReadAngle);
    Q_EMIT backend->reportReceived(bytes({0x55, 0x55, 0x06, 0x15, 0x01, 0x01, 0xF4, 0x01}));
    Q_EMIT backend->reportReceived(bytes({0x55, 0x55, 0x06, 0x15, 0x09, 0x02, 0xF4, 0x01}));
    QTRY_COMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("read_angle_erro")) + " 2,3"});
    QCOMPARE(logic->dataArray()[0].action, QStringLiteral("#1 P500 "));
}

void TestConsoleBoard::deviationsReplyShowsSignedValues()
{
    showOnlyRows({1, 2, 3});
    // With servos 1 and 2 silent the tip lists "1,2", while the replace_deviation question is
    // still asked.
    board().setConnected(1, false);
    board().setConnected(2, false);
    VirtualBoard::Servo servo = board().servo(3);
    servo.deviation = -10; // goes out as 0xF6
    board().setServo(3, servo);
    presenter->answers = {true};

    logic->buttonClick(KvConsoleLogic::kTagReadDeviation);

    QTRY_COMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("read_dev_erro")) + " 1,2"});
    QCOMPARE(presenter->questions, QStringList{KvLocalized(KV_KEY("replace_deviation"))});
    QCOMPARE(view->deviations, (std::map<int, int>{{3, -10}}));
}

void TestConsoleBoard::firstDeviationMoveOffersARead_data()
{
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("questionsAsked");
    QTest::addColumn<bool>("readSent");

    // Declining the offer asks one question and sends nothing; accepting it leads to a second
    // question, whose answer decides whether the read goes out.
    QTest::newRow("declined") << QList<bool>{false} << 1 << false;
    QTest::newRow("read accepted") << QList<bool>{true, true} << 2 << true;
    QTest::newRow("read declined at its own question") << QList<bool>{true, false} << 2 << false;
}

void TestConsoleBoard::firstDeviationMoveOffersARead()
{
    QFETCH(QList<bool>, answers);
    QFETCH(int, questionsAsked);
    QFETCH(bool, readSent);

    presenter->answers = answers;
    // The first deviation move on servo 4 is not sent, and its row goes back to 0.
    logic->sliderTextFieldView(4, -20, KvConsoleLogic::kMoveDeviation);

    // The row shows again what the servo holds: this move is not sent.
    QCOMPARE(view->deviations[4], 0);
    QCOMPARE(presenter->questions.size(), questionsAsked);
    QCOMPARE(presenter->questions.first(), KvLocalized(KV_KEY("read_dev_first")));
    QList<QByteArray> frames = link.takeFrames();
    QCOMPARE(frames.size(), readSent ? 1 : 0);
    if (readSent)
        QCOMPARE(BoardFrames::commandOf(frames[0]), int(BoardFrames::ReadDeviations));

    // Later moves go out at once, also during a run.
    KvConsoleLogicTestAccess::setRunStopped(*logic, false);
    // The second move of the same value is sent as SetDeviation even though a run is now active.
    logic->sliderTextFieldView(4, -20, KvConsoleLogic::kMoveDeviation);
    frames = link.takeFrames();
    QCOMPARE(frames.size(), 1);
    QCOMPARE(BoardFrames::commandOf(frames[0]), int(BoardFrames::SetDeviation));
    QCOMPARE(board().servo(4).deviation, -20);
}

// A move the link drops during a download leaves the row showing what the
// servo holds: the last value sent or read.
void TestConsoleBoard::deviationMoveDuringADownloadGoesBack()
{
    // Skips the first-move offer, so the move to 12 is sent.
    KvConsoleLogicTestAccess::skipDeviationOffer(*logic);
    logic->sliderTextFieldView(4, 12, KvConsoleLogic::kMoveDeviation);
    QCOMPARE(link.takeFrames().size(), 1);
    // While the download flag is set the link drops the move to 30, and the row returns to 12, the
    // last value sent.
    hid->download = true;
    logic->sliderTextFieldView(4, 30, KvConsoleLogic::kMoveDeviation);
    hid->download = false;
    QVERIFY(link.takeFrames().isEmpty());
    QCOMPARE(view->deviations[4], 12);
    QCOMPARE(board().servo(4).deviation, 12);
}

void TestConsoleBoard::linkStateIsShownAtStart()
{
    // Setting up the console recorded one link state, true, and made the logic the HID's delegate.
    QCOMPARE(view->linkStates, QList<bool>{true});
    QCOMPARE(hid->delegate(), logic.get());
    link.setLink(false);
    link.setLink(true);
    QCOMPARE(view->linkStates, (QList<bool>{true, false, true}));

    // A console that goes takes itself off the link, which lives on.
    logic.reset();
    // Destroying the console clears the delegate.
    QCOMPARE(hid->delegate(), nullptr);
}

void TestConsoleBoard::linkLossStopsTheRun()
{
    KvConsoleLogicTestAccess::setRunStopped(*logic, false);
    KvConsoleLogicTestAccess::setRunLoops(*logic, true);
    // Reset so that only the value set by the link loss is seen.
    view->downloadBusy.reset();

    link.setLink(false);

    QVERIFY(logic->runStopped());
    QVERIFY(!logic->runLoops());
    // The run title returns to run_online and the stop_run tip is shown.
    QCOMPARE(view->runTitle, QStringLiteral("run_online"));
    QCOMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("stop_run"))});
    QCOMPARE(view->downloadBusy, std::optional(false));

    // An idle console says nothing when the link goes.
    link.setLink(true);
    presenter->tips.clear();
    link.setLink(false);
    QVERIFY(presenter->tips.isEmpty());
}

void TestConsoleBoard::linkLossClearsTheDownloadFlagShownOrNot()
{
    // A flag left set would keep every screen saying "progress".
    logic->viewDidDisappear();
    hid->download = true;
    link.setLink(false);
    QVERIFY(!hid->download);
    QCOMPARE(view->downloadBusy, std::optional(false));
}

void TestConsoleBoard::aConsoleSetUpBehindAnotherWaitsToBeShown()
{
    RecordingConsoleView robotView(KvRavikPwmModel::kServoCount);
    // initData on a second console does not take the delegate away from the shown one, though that
    // console still records the link state.
    KvConsoleLogicOf<KvRavikPwmModel> robot(robotView, *hid);
    robot.initData();
    QCOMPARE(hid->delegate(), logic.get());
    QCOMPARE(robotView.linkStates, QList<bool>{true}); // it shows the link all the same

    logic->viewDidDisappear();
    robot.viewWillAppear();
    robot.viewDidAppear();
    QCOMPARE(hid->delegate(), &robot);
    // The first console takes the link back before the second console goes out of scope.
    logic->viewWillAppear();
}

void TestConsoleBoard::aReadingComesBackToTheConsoleThatAsked_data()
{
    QTest::addColumn<int>("tag");
    QTest::newRow("positions") << int(KvConsoleLogic::kTagReadAngle);
    QTest::newRow("deviations") << int(KvConsoleLogic::kTagReadDeviation);
}

// The user asks on one console and switches to the other before the answer:
// the answer is the asker's, and it is not lost.
void TestConsoleBoard::aReadingComesBackToTheConsoleThatAsked()
{
    QFETCH(int, tag);
    for (int id = 1; id <= BoardLimits::kServoCount; ++id) {
        VirtualBoard::Servo servo = board().servo(id);
        // Deviations are id % 7: servo 7 holds 0 and servo 9 holds 2.
        servo.deviation = id % 7;
        board().setServo(id, servo);
    }
    RecordingConsoleView robotView(KvRavikPwmModel::kServoCount);
    KvConsoleLogicOf<KvRavikPwmModel> robot(robotView, *hid);
    robot.initData();
    presenter->answers = {true}; // reading deviations asks first

    logic->buttonClick(tag);
    // The switch happens right after the request, before the board's answer arrives.
    logic->viewDidDisappear();
    robot.viewWillAppear();
    robot.viewDidAppear();

    if (tag == KvConsoleLogic::kTagReadAngle) {
        QTRY_COMPARE(logic->actionCount(), 1);
        QCOMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("read_success"))});
    } else {
        // The asker's view receives a deviation for all 40 servos.
        QTRY_COMPARE(view->deviations.size(), size_t(BoardLimits::kServoCount));
        QCOMPARE(view->deviations[7], 0);
        QCOMPARE(view->deviations[9], 2);
    }
    // The console shown when the answer came gets neither an action nor deviations.
    QCOMPARE(robot.actionCount(), 0);
    QVERIFY(robotView.deviations.empty());
    logic->viewWillAppear();
}

// Unlike the translation test, this one uses QTEST_MAIN, which creates a full application object.
QTEST_MAIN(TestConsoleBoard)
#include "tst_consoleboard.moc"
