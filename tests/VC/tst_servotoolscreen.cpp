/*
 * Checks the servo debugging screen against a virtual board. Each test loads a JSON scenario into
 * the board, shows a fresh KvSteerDebuggingTool and works its controls. It then compares what the
 * controls show, the tips the ScriptedPresenter collected and the frames taken from the link.
 * showOver is the shared start of every test except the layout one: it resets all servos, applies
 * the scenario, waits out the screen's first-appearance advice, then empties tips and frames. Data
 * rows name a user path ("mouse", "keyboard", "accessible"), which UserPaths::operate turns into
 * the matching press, so one test body covers all of them.
 */
#include "Api/BoardFrames.h"
#include "Api/usbHid.h"
#include "Base/BundleEx.h"
#include "Base/LanguageSelection.h"
#include "Classes/Logic/KvServoToolLogic.h"
#include "Classes/VC/KvScreen.h"
#include "Classes/VC/KvSteerDebuggingTool.h"
#include "Classes/VC/KvToolLayout.h"
#include "Classes/VC/tool/KvToolBatchPanel.h"
#include "Classes/VC/tool/KvToolSettingsPanel.h"
#include "Classes/VC/tool/KvToolStatePanel.h"
#include "Classes/VC/tool/KvToolTestPanel.h"
#include "Classes/View/button/KvImageTitleButton.h"
#include "Classes/View/button/KvSwitch.h"
#include "Classes/View/editbox/BRNumberField.h"
#include "Classes/View/progress/KvProgressView.h"
#include "Classes/View/segmented/KvSegmentedControl.h"
#include "Classes/View/slider/KvSlider.h"
#include "ActionFileWriter.h"
#include "ScriptedPresenter.h"
#include "UserPaths.h"
#include "VirtualBoardScenario.h"
#include "VirtualHidBackend.h"
#include "VirtualLink.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Returns once everything queued before it has run: what a press handed on
// after its handler has been done (or refused) by then.
void settle()
{
    bool reached = false;
    // The lambda is posted to the application object as a queued call, so it runs only after the
    // events posted before it. QTRY_VERIFY keeps processing events until the flag flips, and fails
    // the test on its timeout if that never happens.
    QMetaObject::invokeMethod(
        qApp, [&reached] { reached = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(reached);
}

} // namespace

// The servo tool's screen over the virtual board: what its controls show of
// a reading, and that each control reaches the logic by every path a user has.
class TestServoToolScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void layoutKeepsPanelsApart();
    void readAndSetFollowTheCheck_data();
    void readAndSetFollowTheCheck();
    void readFillsEveryControl_data();
    void readFillsEveryControl();
    void progressSaysDoneOnlyWhenConfirmed_data();
    void progressSaysDoneOnlyWhenConfirmed();
    void motorModeByTheSelector();
    void batchByEveryPath_data();
    void batchByEveryPath();
    void batchCancelByEveryPath_data();
    void batchCancelByEveryPath();
    void progressRepaintsOnlyItself();

private:
    void showOver(const QString &scenario);
    KvToolSettingsPanel *settings() const { return screen->settingsPanel(); }
    KvToolBatchPanel *batch() const { return screen->batchPanel(); }
    // Files (name, action count) chosen in the batch's open panel by path.
    void openBatch(const QList<QPair<QString, int>> &files, const QString &path);

    // Installed once in initTestCase and kept for the whole run; each test reaches the virtual
    // board through link.board() and the HID state through link.hid.
    VirtualLink link;
    // Recreated by showOver for each test. It collects the tips the screen shows and the open
    // panels it was asked for, and it answers those panels from openAnswers.
    std::unique_ptr<ScriptedPresenter> presenter;
    // Created by showOver and destroyed in cleanup, so each test gets a screen that goes through
    // its first appearance anew.
    std::unique_ptr<KvSteerDebuggingTool> screen;
};

void TestServoToolScreen::initTestCase()
{
    // With no deferred set-up delay, the screen finishes its set-up as soon as it is shown.
    KvScreen::setDeferredSetUpMs(0);
    KvServoToolLogic::setTimingForTests(200, 10);
    // A progress run takes 50 ms, so bars reach their end quickly; progressRepaintsOnlyItself
    // lengthens it to 400 ms for its count and then sets it back to this value.
    KvProgressView::setRunDuration(std::chrono::milliseconds(50));
    // "set_complete" shows until the bar hides: long enough to be seen by a busy test.
    KvProgressView::setHideDelay(std::chrono::milliseconds(500));
    // Every helper's link.hid and link.board() come from this one installation.
    link = VirtualLink::install();
}

void TestServoToolScreen::cleanup()
{
    // Back to English after every test, so the next test's KvLocalized expectations and the
    // screen's texts are in the same language.
    LanguageSelection(this).setLanguage(LanguageSelection::kEnglish);
    screen.reset();
    presenter.reset();
    // motorModeByTheSelector turns motor mode on; it is switched off here so no later test starts
    // in it.
    link.hid->motorMode = false;
}

void TestServoToolScreen::showOver(const QString &scenario)
{
    // The link is up before the screen exists, so the check the screen runs on its first
    // appearance finds a connected board.
    link.setLink(true);
    // Every servo from 1 to kServoCount goes back to a default Servo first, so servos a previous
    // scenario added do not outlive it; the scenario then sets only its own.
    for (int id = 1; id <= BoardFrames::kServoCount; ++id)
        link.board().setServo(id, VirtualBoard::Servo{});
    QString error;
    // The scenario name is appended to the scenarios folder under CALYXOR_SOURCE_DIR, a path given
    // at build time.
    const std::optional<VirtualBoardScenario> read = VirtualBoardScenario::fromFile(
        QStringLiteral(CALYXOR_SOURCE_DIR "/sim/scenarios/") + scenario, error);
    // A scenario that cannot be read fails with the reader's own error text.
    QVERIFY2(read, qPrintable(error));
    read->applyTo(link.board());
    presenter = std::make_unique<ScriptedPresenter>();
    screen = std::make_unique<KvSteerDebuggingTool>();
    // The same 1260 by 762 size that layoutKeepsPanelsApart checks the layout at.
    screen->resize(1260, 762);
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    // The first appearance's advice comes half a second later: past it, the
    // check has ended too, and the tests see only their own messages.
    QTRY_VERIFY(presenter->tips.contains(KvLocalized(KV_KEY("single_servo_tips"))));
    QTest::qWait(200);
    presenter->tips.clear();
    // Frames from the start-up check are drained here, so frame comparisons later in a test see
    // only what that test caused.
    link.takeFrames();
}

void TestServoToolScreen::layoutKeepsPanelsApart()
{
    // The layout is computed from the size alone, so it is checked without a screen.
    const KvToolLayout l = KvToolLayout::forSize(QSize(1260, 762));
    // Each top-level rectangle must lie inside the window and touch none of the others. The
    // failure message names the pair of list positions that overlap, e.g. "3 5" for left and
    // batch.
    const QList<QRect> top{l.language, l.linkIcon, l.linkLabel, l.left, l.state, l.batch, l.test};
    for (qsizetype i = 0; i < top.size(); ++i) {
        QVERIFY(QRect(0, 0, 1260, 762).contains(top[i]));
        for (qsizetype j = i + 1; j < top.size(); ++j)
            QVERIFY2(!top[i].intersects(top[j]), qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
    }
    // These rectangles are in the left panel's own coordinates, so they are checked against a
    // rectangle of kLeftSize at the origin rather than against the window.
    const QList<QRect> inner{l.id,    l.deviation,  l.ledControl, l.ledAlert,     l.angle,
                             l.voltage, l.temperature, l.readButton, l.setButton, l.defaultButton,
                             l.progress};
    for (qsizetype i = 0; i < inner.size(); ++i) {
        QVERIFY(QRect(QPoint(), KvToolLayout::kLeftSize).contains(inner[i]));
        for (qsizetype j = i + 1; j < inner.size(); ++j)
            QVERIFY2(!inner[i].intersects(inner[j]),
                     qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
    }
    const QList<QRect> batch{l.batchOpen, l.batchGroups, l.batchDownload,
                             l.batchFile, l.batchSteps,  l.batchCancel};
    for (qsizetype i = 0; i < batch.size(); ++i) {
        // The batch panel's controls must stay below its top 40 pixels: the rectangle starts at y
        // 40 and is 40 pixels shorter than the panel.
        QVERIFY(QRect(QPoint(0, 40), l.batch.size() - QSize(0, 40)).contains(batch[i]));
        for (qsizetype j = i + 1; j < batch.size(); ++j)
            QVERIFY2(!batch[i].intersects(batch[j]),
                     qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
    }
    QCOMPARE(l.batchGroups.height(), 26);
    // QRect::bottom() is the last row inside the rectangle, so bottom() + 1 is the first row under
    // the bar. The set button must begin 10 pixels below that: a bar at y 100 with height 20 ends
    // at 119, which puts the button's top at 130.
    QCOMPARE(l.progress.bottom() + 1 + 10, l.setButton.top());
    // The set button is centred under the voltage control.
    QCOMPARE(l.setButton.center().x(), l.voltage.center().x());
    // The window size used throughout must not be below the layout's minimum width.
    QVERIFY(KvToolLayout::minimumSize().width() <= 1260);
}

// Of these three scenarios, only the one with a single servo on the bus offers reading and
// setting.
void TestServoToolScreen::readAndSetFollowTheCheck_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("usable");
    QTest::newRow("servo 9 alone") << "lone-servo-9.json" << true;
    QTest::newRow("servos 3 and 9") << "servos-3-and-9.json" << false;
    QTest::newRow("all 40") << "full-board.json" << false;
}

void TestServoToolScreen::readAndSetFollowTheCheck()
{
    QFETCH(QString, scenario);
    QFETCH(bool, usable);
    showOver(scenario);
    QCOMPARE(settings()->buttonRead()->isEnabled(), usable);
    QCOMPARE(settings()->buttonSetting()->isEnabled(), usable);
    // A click on a disabled button does nothing, so where the buttons are off no frame may go out;
    // where they are on, the frames are not examined.
    QTest::mouseClick(settings()->buttonSetting(), Qt::LeftButton);
    if (!usable)
        QVERIFY(link.takeFrames().isEmpty());
}

void TestServoToolScreen::readFillsEveryControl_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("mouse") << "mouse";
    QTest::newRow("keyboard") << "keyboard";
    QTest::newRow("assistive tool") << "accessible";
}

void TestServoToolScreen::readFillsEveryControl()
{
    QFETCH(QString, path);
    showOver(QStringLiteral("lone-servo-9.json"));

    // The same read press is made by mouse, by keyboard or by the accessible press action,
    // depending on the row.
    UserPaths::operate(settings()->buttonRead(), path, QAccessibleActionInterface::pressAction());

    // QTRY_COMPARE waits for the read's answer; the list must hold the success tip and nothing
    // else.
    QTRY_COMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("read_success"))});
    // Every expected value comes from lone-servo-9.json. The settings panel writes the temperature
    // limit with a space before ℃, while the state panel writes its reading without one.
    QCOMPARE(settings()->textID()->text(), QStringLiteral("9"));
    QCOMPARE(settings()->lableAngleBottom()->text(), QStringLiteral("50"));
    QCOMPARE(settings()->lableAngleTop()->text(), QStringLiteral("950"));
    QCOMPARE(settings()->lableVoltageRangeMin()->text(), QStringLiteral("5.5"));
    QCOMPARE(settings()->lableVoltageRangeMax()->text(), QStringLiteral("8.4"));
    QCOMPARE(settings()->lableTemperatureRange()->text(), QStringLiteral("75 ℃"));
    QCOMPARE(settings()->sliderTemperature()->integerValue(), 75);
    // Of the three alert switches, only switchOverpressure is on in this scenario.
    QVERIFY(!settings()->switchLed()->isChecked());
    QCOMPARE(settings()->labelLED()->text(), KvLocalized(KV_KEY("led_state_off")));
    QVERIFY(!settings()->switchOverTemperature()->isChecked());
    QVERIFY(settings()->switchOverpressure()->isChecked());
    QVERIFY(!settings()->switchStall()->isChecked());
    QCOMPARE(settings()->deviationLabel()->text(), QStringLiteral("-4"));
    QCOMPARE(screen->statePanel()->textCurrentPosition()->text(), QStringLiteral("650"));
    QCOMPARE(screen->statePanel()->textCurrentVoltage()->text(), QStringLiteral("7.5V"));
    QCOMPARE(screen->statePanel()->textCurrentTemperature()->text(), QStringLiteral("35℃"));
}

void TestServoToolScreen::progressSaysDoneOnlyWhenConfirmed_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("taken");
    QTest::newRow("a servo that takes it") << "lone-bus-servo.json" << true;
    QTest::newRow("a servo that ignores it") << "servo-ignores-writes.json" << false;
}

void TestServoToolScreen::progressSaysDoneOnlyWhenConfirmed()
{
    QFETCH(QString, scenario);
    QFETCH(bool, taken);
    showOver(scenario);
    // Tips are emptied again right before the set, so the empty check in the confirmed case covers
    // only what the set produced.
    presenter->tips.clear();
    // The default button fills the controls with default values without a read; the voltage
    // maximum shows with one decimal, 14.0.
    QTest::mouseClick(settings()->buttonDefault(), Qt::LeftButton);
    QCOMPARE(settings()->lableVoltageRangeMax()->text(), QStringLiteral("14.0"));
    // setValueByUser moves the slider as a drag would, so the label follows it at once.
    settings()->sliderAngleOne()->setValueByUser(800);
    QCOMPARE(settings()->lableAngleTop()->text(), QStringLiteral("800"));

    // The bar appears as soon as set is pressed, titled "settings", before any reply has come.
    QTest::mouseClick(settings()->buttonSetting(), Qt::LeftButton);
    QVERIFY(settings()->myprogress()->isVisible());
    QCOMPARE(settings()->myprogress()->title(), KvLocalized(KV_KEY("settings")));

    if (taken) {
        // With a servo that takes the write, the title turns to "set_complete" and the bar hides
        // after the hide delay set in initTestCase. No tip is shown, and servo 1 on the board
        // holds the new upper limit 800.
        QTRY_COMPARE(settings()->myprogress()->title(), KvLocalized(KV_KEY("set_complete")));
        QTRY_VERIFY(!settings()->myprogress()->isVisible());
        QVERIFY(presenter->tips.isEmpty());
        QCOMPARE(link.board().servo(1).angleLimitHigh, 800);
    } else {
        // With a servo that ignores the write, the failure comes as a tip, the bar is gone, and
        // its title never changed to "set_complete".
        QTRY_COMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("set_failed"))});
        QVERIFY(!settings()->myprogress()->isVisible());
        QCOMPARE(settings()->myprogress()->title(), KvLocalized(KV_KEY("settings")));
    }
}

void TestServoToolScreen::motorModeByTheSelector()
{
    showOver(QStringLiteral("lone-bus-servo.json"));
    KvToolTestPanel *test = screen->testPanel();
    KvSegmentedControl *selector = screen->sege();
    // The click lands in the middle of the selector's second segment, which switches to motor
    // mode.
    QTest::mouseClick(selector, Qt::LeftButton, {}, selector->drawnItemRect(1).center());
    // In motor mode the speed view shows, the controls that read, edit the ID or open and download
    // batches are off, and the HID side has motor mode on.
    QVERIFY(test->viewMotorSpeed()->isVisible());
    QVERIFY(!settings()->textID()->isEnabled());
    QVERIFY(!settings()->buttonRead()->isEnabled());
    QVERIFY(!batch()->buttonbatchOpen()->isEnabled());
    QVERIFY(!batch()->buttonbatchDownload()->isEnabled());
    QVERIFY(link.hid->motorMode);

    test->sliderSpeed()->setValueByUser(-500);
    QCOMPARE(test->textSpeed()->text(), QStringLiteral("-500"));
    // One frame goes out for servo "1": -500 is sent as its 32-bit two's complement in hex, 2^32 −
    // 500 = 0xfffffe0c.
    QCOMPARE(link.takeFrames(), QList{BoardFrames::motorSpeed(QStringLiteral("1"),
                                                              QStringLiteral("fffffe0c"), 1)});

    // Back on the first segment, one frame with speed "0" and last argument 0 goes out. The ID,
    // read and download controls come back, and the speed text is reset.
    QTest::mouseClick(selector, Qt::LeftButton, {}, selector->drawnItemRect(0).center());
    QCOMPARE(link.takeFrames(),
             QList{BoardFrames::motorSpeed(QStringLiteral("1"), QStringLiteral("0"), 0)});
    QVERIFY(!test->viewMotorSpeed()->isVisible());
    QVERIFY(settings()->textID()->isEnabled());
    QVERIFY(settings()->buttonRead()->isEnabled());
    QVERIFY(batch()->buttonbatchDownload()->isEnabled());
    QCOMPARE(test->textSpeed()->text(), QStringLiteral("0"));
}

void TestServoToolScreen::openBatch(const QList<QPair<QString, int>> &files, const QString &path)
{
    // Static, so the folder lives for the whole run and every data row writes its files into the
    // same place.
    static QTemporaryDir folder;
    QStringList paths;
    // Each file is written with count actions, and its path goes into the list.
    for (const auto &[name, count] : files)
        paths.append(ActionFileWriter::write(folder, name, ActionFileWriter::actions(count)));
    // The presenter answers the next open panel with all these paths at once, as if the user had
    // chosen them together.
    presenter->openAnswers = {paths};
    // Counting panels before the press lets the wait below see exactly one new panel.
    const qsizetype panelsBefore = presenter->panels.size();
    UserPaths::operate(batch()->buttonbatchOpen(), path, QAccessibleActionInterface::pressAction());
    // An assistive tool's press clicks a moment later.
    QTRY_COMPARE(presenter->panels.size(), panelsBefore + 1);
}

void TestServoToolScreen::batchByEveryPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("mouse") << "mouse";
    QTest::newRow("keyboard") << "keyboard";
    QTest::newRow("accessible") << "accessible";
}

// While the batch runs the button says "progress" and the bar tells which
// file, which group and which step; afterwards all of it is gone again.
void TestServoToolScreen::batchByEveryPath()
{
    QFETCH(QString, path);
    showOver(QStringLiteral("full-board.json"));
    // Two files whose names start with a group number: "3号a.rob" with 2 actions and "12号b.rob"
    // with 1. The download later puts them into board groups 3 and 12.
    openBatch({{QStringLiteral("3号a.rob"), 2}, {QStringLiteral("12号b.rob"), 1}}, path);
    QComboBox *groups = batch()->boxActions();
    // One group entry per file, in the order given.
    QCOMPARE(groups->count(), 2);
    QCOMPARE(groups->itemText(1), QStringLiteral("12"));

    // Replies to download frames are held back by 20, so the run lasts long enough to be watched.
    link.board().delayReplies(BoardFrames::Download, 20);
    KvImageTitleButton *download = batch()->buttonbatchDownload();
    UserPaths::operate(download, path, QAccessibleActionInterface::pressAction());
    // While running, the button's title key is "progress" and the cancel button shows.
    QTRY_COMPARE(download->myTitle(), QStringLiteral("progress"));
    QCOMPARE(download->text(), KvLocalized(KV_KEY("progress")));
    QVERIFY(batch()->cancelButton()->isVisible());
    QProgressBar *steps = batch()->stepsBar();
    // The bar's accessible description names the file being sent. Up to 10 s are allowed to reach
    // the second file, and by then the group box and the file label follow it.
    QTRY_VERIFY_WITH_TIMEOUT(steps->accessibleDescription().contains(QStringLiteral("12号b.rob")),
                             10000);
    QCOMPARE(groups->currentText(), QStringLiteral("12"));
    QVERIFY(batch()->labelActionFile()->text().endsWith(QStringLiteral("12号b.rob")));
    QCOMPARE(steps->maximum(), 5);
    QVERIFY(steps->isVisible());

    // When the download ends with the success tip alone, the button's title is back to
    // "mass_download" and the file label, bar and cancel button are gone.
    QTRY_COMPARE_WITH_TIMEOUT(presenter->tips, QStringList{KvLocalized(KV_KEY("download_success"))},
                              10000);
    QCOMPARE(download->myTitle(), QStringLiteral("mass_download"));
    QVERIFY(batch()->labelActionFile()->text().isEmpty());
    QVERIFY(!steps->isVisible());
    QVERIFY(!batch()->cancelButton()->isVisible());
    // Each group on the board holds as many actions as its file had.
    QCOMPARE(link.board().group(3).size(), 2);
    QCOMPARE(link.board().group(12).size(), 1);
    link.board().clearFaults();
}

void TestServoToolScreen::batchCancelByEveryPath_data()
{
    // The same three paths, used here for the cancel press.
    batchByEveryPath_data();
}

void TestServoToolScreen::batchCancelByEveryPath()
{
    QFETCH(QString, path);
    showOver(QStringLiteral("full-board.json"));
    // The batch is always opened and started by mouse; only the cancel press varies by row. A
    // 40-action file with delayed replies leaves time to cancel mid-run.
    openBatch({{QStringLiteral("4号long.rob"), 40}}, QStringLiteral("mouse"));
    link.board().delayReplies(BoardFrames::Download, 20);
    QTest::mouseClick(batch()->buttonbatchDownload(), Qt::LeftButton);
    // Cancel is pressed only once at least three steps are done.
    QTRY_VERIFY(batch()->stepsBar()->value() >= 3);

    // operate takes a QAbstractButton, hence the cast of the cancel button.
    auto *cancel = qobject_cast<QAbstractButton *>(batch()->cancelButton());
    UserPaths::operate(cancel, path, QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(presenter->tips,
                 QStringList{KvLocalized(KV_KEY("mass_download_cancelled"))
                                 .arg(QStringLiteral("4号long.rob"))
                                 .arg(4)});
    // After cancelling, the HID side no longer downloads and the button is back to
    // "mass_download".
    QVERIFY(!link.hid->download);
    QCOMPARE(batch()->buttonbatchDownload()->myTitle(), QStringLiteral("mass_download"));
    // Frames already sent are drained, then 100 ms more must bring none: the cancel stops the
    // sending, not just the display.
    link.takeFrames();
    QTest::qWait(100);
    QVERIFY(link.takeFrames().isEmpty());
    link.board().clearFaults();
}

// A tick of the write's bar repaints the bar, not the panel under it with
// its blurred shadow (which made the bar's second last eight on a busy machine).
void TestServoToolScreen::progressRepaintsOnlyItself()
{
    // Counts the paint events of each object it is installed on and returns false, so the events
    // still reach their object and are painted.
    struct PaintCounter : QObject
    {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++count;
            return false;
        }
    };
    showOver(QStringLiteral("lone-bus-servo.json"));
    KvProgressView *bar = settings()->myprogress();
    // The bar sits at the layout's progress rectangle moved by the settings panel's position, in
    // the same coordinates the panel itself is placed in.
    QCOMPARE(bar->geometry(), screen->layoutNow().progress.translated(settings()->pos()));
    // Paints left over from showing the screen are let through first, so the counters start from a
    // settled screen.
    settle();
    PaintCounter panelPaints;
    PaintCounter barPaints;
    settings()->installEventFilter(&panelPaints);
    bar->installEventFilter(&barPaints);
    // A 400 ms run gives the bar time for at least three paints from one setPro.
    KvProgressView::setRunDuration(std::chrono::milliseconds(400));

    bar->setPro(0.1);
    QTRY_VERIFY(barPaints.count >= 3);

    // The panel under the bar must not have been repainted at all while the bar moved.
    QCOMPARE(panelPaints.count, 0);
    // Run duration and bar are put back for whatever runs afterwards.
    KvProgressView::setRunDuration(std::chrono::milliseconds(50));
    bar->setPro(0);
}

QTEST_MAIN(TestServoToolScreen)
#include "tst_servotoolscreen.moc"
