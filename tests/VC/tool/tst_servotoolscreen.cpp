/*
 * Drives the servo tool screen over a virtual board, using Qt Test cases that are mostly
 * data-driven, and checks what its controls show and what reaches the board. Each case calls
 * showOver. It resets every servo, applies a scenario file, and builds a fresh presenter and
 * screen. It then waits out the first tip and the startup reading, and discards both. A case then
 * operates controls by mouse, keyboard, paste or an accessibility interface. It compares the
 * presenter's recorded tips, questions and panels, and the frames the board received. The link
 * lives for the whole run, so cleanup resets the language and motor mode and drops the screen and
 * presenter after each case.
 */
#include "ActionFileWriter.h"
#include "Api/BoardFrames.h"
#include "Api/ServoReadingCollector.h"
#include "Api/usbHid.h"
#include "Barrier.h"
#include "Base/BundleEx.h"
#include "Base/LanguageSelection.h"
#include "Classes/Logic/tool/KvServoToolLogic.h"
#include "Classes/VC/KvScreen.h"
#include "Classes/VC/tool/KvSteerDebuggingTool.h"
#include "Classes/VC/tool/KvToolBatchPanel.h"
#include "Classes/VC/tool/KvToolLayout.h"
#include "Classes/VC/tool/KvToolSettingsPanel.h"
#include "Classes/VC/tool/KvToolStatePanel.h"
#include "Classes/VC/tool/KvToolTestPanel.h"
#include "Classes/View/button/KvImageTitleButton.h"
#include "Classes/View/button/KvSwitch.h"
#include "Classes/View/editbox/BRNumberField.h"
#include "Classes/View/progress/KvProgressView.h"
#include "Classes/View/segmented/KvSegmentedControl.h"
#include "Classes/View/slider/KvSlider.h"
#include "ScriptedPresenter.h"
#include "Settle.h"
#include "UserPaths.h"
#include "VirtualBoardScenario.h"
#include "VirtualHidBackend.h"
#include "VirtualLink.h"

#include <QAccessibleEditableTextInterface>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Replaces the whole text of a field the way the path says: "typing",
// "paste", "assistive value" (the value an assistive tool sets) or
// "assistive edit" (its editing of the text).
void replaceText(QLineEdit *field, const QString &path, const QString &text)
{
    // Focus and select-all come first so that the key clicks replace the old text instead of
    // inserting into it.
    if (path == QStringLiteral("typing")) {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
    } else if (path == QStringLiteral("paste")) {
        // The paste goes through the system clipboard, so whatever the clipboard held before is
        // overwritten.
        QGuiApplication::clipboard()->setText(text);
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keySequence(field, QKeySequence::Paste);
    } else {
        // Any path other than "typing" or "paste" is treated as assistive, and any name other than
        // "assistive value" falls into the edit-interface branch.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field);
        // QVERIFY returns only from this helper on failure; the failure is still recorded for the
        // calling test.
        QVERIFY(accessible);
        if (path == QStringLiteral("assistive value")) {
            accessible->setText(QAccessible::Value, text);
        } else {
            QVERIFY(accessible->editableTextInterface());
            // The range runs from 0 to the current length, so the whole existing text is replaced,
            // as an assistive editor would do it.
            accessible->editableTextInterface()->replaceText(0, int(field->text().size()), text);
        }
    }
    // Fails unless the field kept exactly the given text. aTextBeyondItsFieldIsPutBack, whose
    // texts get rewritten, calls the edit interface directly instead.
    QCOMPARE(field->text(), text);
}

// Keeps, in their received order, the frames whose command per BoardFrames::commandOf equals the
// given one. The result is empty when none match.
QList<QByteArray> framesOf(const QList<QByteArray> &frames, int command)
{
    QList<QByteArray> found;
    for (const QByteArray &frame : frames)
        if (BoardFrames::commandOf(frame) == command)
            found.append(frame);
    return found;
}

} // namespace

// The servo tool's screen over the virtual board: what its controls show of
// a reading, and that each control reaches the logic by every path a user has.
class TestServoToolScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls initTestCase once before every slot, and cleanup after each test function,
    // once per data row.
    void initTestCase();
    void cleanup();

    // Each slot with a _data partner runs once per row that the partner adds.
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

    void idWrittenIsTheIdShown_data();
    void idWrittenIsTheIdShown();
    void speedFieldTakesASign_data();
    void speedFieldTakesASign();
    void moveUsesTheTimeShown_data();
    void moveUsesTheTimeShown();
    void aTextBeyondItsFieldIsPutBack_data();
    void aTextBeyondItsFieldIsPutBack();
    void questionsAndMessagesOpenAfterTheInput_data();
    void questionsAndMessagesOpenAfterTheInput();
    void everyControlHasItsOwnName();
    void progressRepaintsOnlyItself();

private:
    void showOver(const QString &scenario);
    // Motor mode, chosen on the selector.
    void enterMotorMode();
    // The frames the board took since they were last taken, left there.
    QList<QByteArray> framesSoFar() const
    {
        QList<QByteArray> frames;
        // Only reads the board's list, so QTRY loops can poll it again and again;
        // link.takeFrames() is what empties it.
        for (const VirtualBoard::ReceivedFrame &frame : link.board().frames())
            frames.append(frame.bytes);
        return frames;
    }
    // Both panels belong to the current screen, so they are only valid between showOver and
    // cleanup.
    KvToolSettingsPanel *settings() const { return screen->settingsPanel(); }
    KvToolBatchPanel *batch() const { return screen->batchPanel(); }
    // Files (name, action count) chosen in the batch's open panel by path.
    void openBatch(const QList<QPair<QString, int>> &files, const QString &path);

    // Installed once in initTestCase and kept across all tests, so any of its state that showOver
    // and cleanup don't reset carries from one test to the next.
    VirtualLink link;
    // Records the tips, questions and open panels that the screen asks it for, and hands out the
    // scripted answers and openAnswers. It is rebuilt by every showOver.
    std::unique_ptr<ScriptedPresenter> presenter;
    // Recreated by every showOver and destroyed in cleanup before the presenter.
    std::unique_ptr<KvSteerDebuggingTool> screen;
};

void TestServoToolScreen::initTestCase()
{
    // Shortens the screen's, the logic's and the bar's timings so that tests wait milliseconds.
    // These are static settings, so they hold for every test that follows.
    KvScreen::setDeferredSetUpMs(0);
    KvServoToolLogic::setTimingForTests(200, 10);
    // A 50 ms run for the bar; progressSaysDoneOnlyWhenConfirmed and progressRepaintsOnlyItself
    // change it while they run.
    KvProgressView::setRunDuration(std::chrono::milliseconds(50));
    // "set_complete" shows until the bar hides: long enough to be seen by a busy test.
    KvProgressView::setHideDelay(std::chrono::milliseconds(500));
    // The only install in the run; every test shares this link, its board and its hid.
    link = VirtualLink::install();
}

void TestServoToolScreen::cleanup()
{
    // Back to English, because everyControlHasItsOwnName switches languages and other tests
    // compare against localized strings.
    LanguageSelection(this).setLanguage(LanguageSelection::kEnglish);
    // The screen goes before the presenter. Then the hid leaves motor mode, so the next screen
    // starts outside it even if a test ended in motor mode.
    screen.reset();
    presenter.reset();
    link.hid->motorMode = false;
}

void TestServoToolScreen::showOver(const QString &scenario)
{
    // The link goes up, and servos 1 through kServoCount get a default Servo, so nothing of the
    // previous scenario survives into this one.
    link.setLink(true);
    for (int id = 1; id <= BoardLimits::kServoCount; ++id)
        link.board().setServo(id, VirtualBoard::Servo{});
    QString error;
    // Scenarios are read from the source tree's sim/scenarios folder; if parsing fails, the test
    // stops with the parser's error text.
    const std::optional<VirtualBoardScenario> read = VirtualBoardScenario::fromFile(
        QStringLiteral(CALYXOR_SOURCE_DIR "/sim/scenarios/") + scenario, error);
    QVERIFY2(read, qPrintable(error));
    read->applyTo(link.board());
    // The presenter exists before the screen is built and shown, so the tips of the screen's first
    // appearance land in it.
    presenter = std::make_unique<ScriptedPresenter>();
    screen = std::make_unique<KvSteerDebuggingTool>();
    // The same 1260 by 762 size that layoutKeepsPanelsApart checks the layout for.
    screen->resize(1260, 762);
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    // The first appearance's advice comes half a second later; the check
    // ends with its reading's quiet gap at the latest. Past both, the tests
    // see only their own messages.
    QTRY_VERIFY(presenter->tips.contains(KvLocalized(KV_KEY("single_servo_tips"))));
    QVERIFY(Barrier::outlastTimers(ServoReadingCollector::kDefaultQuietGapMs));
    // The startup tip and frames are dropped, so each test compares only what it caused itself.
    presenter->tips.clear();
    link.takeFrames();
}

void TestServoToolScreen::layoutKeepsPanelsApart()
{
    // The layout is computed from the size alone; no screen is needed for this test.
    const KvToolLayout l = KvToolLayout::forSize(QSize(1260, 762));
    // Each top-level rectangle must lie inside the window and overlap no other. On failure the
    // message gives both indices, for example "3 5" for left and batch.
    const QList<QRect> top{l.language, l.linkIcon, l.linkLabel, l.left, l.state, l.batch, l.test};
    for (qsizetype i = 0; i < top.size(); ++i) {
        QVERIFY(QRect(0, 0, 1260, 762).contains(top[i]));
        for (qsizetype j = i + 1; j < top.size(); ++j)
            QVERIFY2(!top[i].intersects(top[j]), qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
    }
    // These rectangles are relative to the left panel, so they must fit inside kLeftSize.
    const QList<QRect> inner{l.id,        l.deviation,     l.ledControl,  l.ledAlert,
                             l.angle,     l.voltage,       l.temperature, l.readButton,
                             l.setButton, l.defaultButton, l.progress};
    for (qsizetype i = 0; i < inner.size(); ++i) {
        QVERIFY(QRect(QPoint(), KvToolLayout::kLeftSize).contains(inner[i]));
        for (qsizetype j = i + 1; j < inner.size(); ++j)
            QVERIFY2(!inner[i].intersects(inner[j]),
                     qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
    }
    // The batch controls are relative to the batch panel and must stay below its first 40 rows. A
    // panel 300 high leaves rows 40 through 299.
    const QList<QRect> batch{l.batchOpen, l.batchGroups, l.batchDownload,
                             l.batchFile, l.batchSteps,  l.batchCancel};
    for (qsizetype i = 0; i < batch.size(); ++i) {
        QVERIFY(QRect(QPoint(0, 40), l.batch.size() - QSize(0, 40)).contains(batch[i]));
        for (qsizetype j = i + 1; j < batch.size(); ++j)
            QVERIFY2(!batch[i].intersects(batch[j]),
                     qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
    }
    // Exact spacing: bottom() + 1 is the first row under the bar, so a bar ending at row 199 puts
    // Set's top at row 210.
    QCOMPARE(l.batchGroups.height(), 26);
    QCOMPARE(l.progress.bottom() + 1 + 10, l.setButton.top());
    // Set is centred horizontally on the voltage row, and the minimum width still fits the window
    // size used here.
    QCOMPARE(l.setButton.center().x(), l.voltage.center().x());
    QVERIFY(KvToolLayout::minimumSize().width() <= 1260);
}

void TestServoToolScreen::readAndSetFollowTheCheck_data()
{
    // Read and Set should be enabled only when the check finds a lone servo; with two servos or
    // all 40 they stay off.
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
    // A click on a disabled Set must send nothing. In the usable row the frames are not examined.
    QTest::mouseClick(settings()->buttonSetting(), Qt::LeftButton);
    settle();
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

    // The accessible path presses through the button's accessibility action instead of a mouse or
    // key event.
    UserPaths::operate(settings()->buttonRead(), path, QAccessibleActionInterface::pressAction());

    // Exactly one tip, so an error tip alongside read_success would fail the check.
    QTRY_COMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("read_success"))});
    // The expected values are those of lone-servo-9.json. The range label writes "75 ℃" with a
    // space, while the state panel writes "35℃" and "7.5V" with none.
    QCOMPARE(settings()->textID()->text(), QStringLiteral("9"));
    QCOMPARE(settings()->lableAngleBottom()->text(), QStringLiteral("50"));
    QCOMPARE(settings()->lableAngleTop()->text(), QStringLiteral("950"));
    QCOMPARE(settings()->lableVoltageRangeMin()->text(), QStringLiteral("5.5"));
    QCOMPARE(settings()->lableVoltageRangeMax()->text(), QStringLiteral("8.4"));
    QCOMPARE(settings()->lableTemperatureRange()->text(), QStringLiteral("75 ℃"));
    QCOMPARE(settings()->sliderTemperature()->integerValue(), 75);
    // The LED switch off also sets its label to the localized led_state_off text.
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
    // The second scenario has a servo that ignores writes, so the confirming read must reveal that
    // the write did not take.
    QTest::newRow("a servo that takes it") << "lone-bus-servo.json" << true;
    QTest::newRow("a servo that ignores it") << "servo-ignores-writes.json" << false;
}

void TestServoToolScreen::progressSaysDoneOnlyWhenConfirmed()
{
    QFETCH(QString, scenario);
    QFETCH(bool, taken);
    showOver(scenario);
    presenter->tips.clear();
    // Default fills in the default values, which is why the voltage maximum reads 14.0. The slider
    // then moves the high angle to 800, the value Set must write.
    QTest::mouseClick(settings()->buttonDefault(), Qt::LeftButton);
    settle();
    QCOMPARE(settings()->lableVoltageRangeMax()->text(), QStringLiteral("14.0"));
    settings()->sliderAngleOne()->setValueByUser(800);
    QCOMPARE(settings()->lableAngleTop()->text(), QStringLiteral("800"));

    // The bar's run is over before the servo is heard, as on a slow machine:
    // it waits at its full length for the answer.
    KvProgressView::setRunDuration(std::chrono::milliseconds(1));
    // The 1 ms run ends long before the 100 ms delayed ReadServoInfo reply, so the bar sits at
    // full length waiting.
    link.board().delayReplies(BoardFrames::ReadServoInfo, 100);
    // Restores the bar's run to kRunDuration when the test leaves, even after a failed check.
    const auto restore =
        qScopeGuard([] { KvProgressView::setRunDuration(KvProgressView::kRunDuration); });
    QTest::mouseClick(settings()->buttonSetting(), Qt::LeftButton);
    // While writing, the bar is visible with the title "settings".
    QTRY_VERIFY(settings()->myprogress()->isVisible());
    QCOMPARE(settings()->myprogress()->title(), KvLocalized(KV_KEY("settings")));

    if (taken) {
        // On success the title turns to set_complete. The bar then hides after the hide delay set
        // in initTestCase, with no tip shown.
        QTRY_COMPARE(settings()->myprogress()->title(), KvLocalized(KV_KEY("set_complete")));
        QTRY_VERIFY(!settings()->myprogress()->isVisible());
        QVERIFY(presenter->tips.isEmpty());
        // The board's servo 1 now holds the 800 from the slider as its high angle limit.
        QCOMPARE(link.board().servo(1).angleLimitHigh, 800);
    } else {
        // On failure only the set_failed tip appears, and the bar hides still titled "settings",
        // never having shown set_complete.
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
    // Item 1 of the selector is motor mode. Entering it turns off the ID field, Read, and the
    // batch's Open and Download, and sets the hid's motorMode.
    QTest::mouseClick(selector, Qt::LeftButton, {}, selector->drawnItemRect(1).center());
    QTRY_VERIFY(test->viewMotorSpeed()->isVisible());
    QVERIFY(!settings()->textID()->isEnabled());
    QVERIFY(!settings()->buttonRead()->isEnabled());
    QVERIFY(!batch()->buttonbatchOpen()->isEnabled());
    QVERIFY(!batch()->buttonbatchDownload()->isEnabled());
    QVERIFY(link.hid->motorMode);

    // A slider move sends its frame at once, so no QTRY is needed. The speed field follows with
    // "-500".
    test->sliderSpeed()->setValueByUser(-500);
    QCOMPARE(test->textSpeed()->text(), QStringLiteral("-500"));
    QCOMPARE(link.takeFrames(),
             QList{BoardFrames::motorSpeed(QStringLiteral("1"), QStringLiteral("fffffe0c"), 1)});

    // Back to item 0: a zero-speed frame with a last argument of 0 goes out, the controls are
    // enabled again and the speed field reads "0".
    QTest::mouseClick(selector, Qt::LeftButton, {}, selector->drawnItemRect(0).center());
    QTRY_COMPARE(framesSoFar(),
                 QList{BoardFrames::motorSpeed(QStringLiteral("1"), QStringLiteral("0"), 0)});
    QVERIFY(!test->viewMotorSpeed()->isVisible());
    QVERIFY(settings()->textID()->isEnabled());
    QVERIFY(settings()->buttonRead()->isEnabled());
    QVERIFY(batch()->buttonbatchDownload()->isEnabled());
    QCOMPARE(test->textSpeed()->text(), QStringLiteral("0"));
}

void TestServoToolScreen::openBatch(const QList<QPair<QString, int>> &files, const QString &path)
{
    // One temporary folder for the whole run, removed at exit; every call and every row writes its
    // files into it.
    static QTemporaryDir folder;
    QStringList paths;
    for (const auto &[name, count] : files)
        paths.append(ActionFileWriter::write(folder, name, ActionFileWriter::actions(count)));
    // The next open panel answers with every path at once, as a multiple selection.
    presenter->openAnswers = {paths};
    // Waiting for exactly one more panel than before works for every path, including the assistive
    // one that clicks late.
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
    // The number before 号 in each name is the group: two actions go to group 3 and one to group
    // 12, as the board's groups confirm at the end.
    openBatch({{QStringLiteral("3号a.rob"), 2}, {QStringLiteral("12号b.rob"), 1}}, path);
    QComboBox *groups = batch()->boxActions();
    QCOMPARE(groups->count(), 2);
    QCOMPARE(groups->itemText(1), QStringLiteral("12"));

    // Download replies are delayed 20 ms so that the run lasts long enough for its in-progress
    // state to be seen.
    link.board().delayReplies(BoardFrames::Download, 20);
    KvImageTitleButton *download = batch()->buttonbatchDownload();
    UserPaths::operate(download, path, QAccessibleActionInterface::pressAction());
    // myTitle holds the key, while text() holds its localized form.
    QTRY_COMPARE(download->myTitle(), QStringLiteral("progress"));
    QCOMPARE(download->text(), KvLocalized(KV_KEY("progress")));
    QVERIFY(batch()->cancelButton()->isVisible());
    QProgressBar *steps = batch()->stepsBar();
    // Waits up to 10 s until the bar's description names the second file. By then the group box
    // has moved to 12 and the file label ends with that name.
    QTRY_VERIFY_WITH_TIMEOUT(steps->accessibleDescription().contains(QStringLiteral("12号b.rob")),
                             10000);
    QCOMPARE(groups->currentText(), QStringLiteral("12"));
    QVERIFY(batch()->labelActionFile()->text().endsWith(QStringLiteral("12号b.rob")));
    QCOMPARE(steps->maximum(), 5);
    QVERIFY(steps->isVisible());

    QTRY_COMPARE_WITH_TIMEOUT(presenter->tips, QStringList{KvLocalized(KV_KEY("download_success"))},
                              10000);
    // After success the title is back to mass_download, the file label is empty, and the bar and
    // Cancel are hidden.
    QCOMPARE(download->myTitle(), QStringLiteral("mass_download"));
    QVERIFY(batch()->labelActionFile()->text().isEmpty());
    QVERIFY(!steps->isVisible());
    QVERIFY(!batch()->cancelButton()->isVisible());
    QCOMPARE(link.board().group(3).size(), 2);
    QCOMPARE(link.board().group(12).size(), 1);
    // The shared board's faults are cleared so that they do not reach later tests.
    link.board().clearFaults();
}

void TestServoToolScreen::batchCancelByEveryPath_data()
{
    // The same three paths, used here for the Cancel press.
    batchByEveryPath_data();
}

void TestServoToolScreen::batchCancelByEveryPath()
{
    QFETCH(QString, path);
    showOver(QStringLiteral("full-board.json"));
    // Forty actions, opened by mouse in every row; only the Cancel press varies by path.
    openBatch({{QStringLiteral("4号long.rob"), 40}}, QStringLiteral("mouse"));
    constexpr int kAcknowledgementDelayMs = 20;
    link.board().delayReplies(BoardFrames::Download, kAcknowledgementDelayMs);
    QTest::mouseClick(batch()->buttonbatchDownload(), Qt::LeftButton);
    // Waits for step 3 or later, so the cancel lands in the middle of the run.
    QTRY_VERIFY(batch()->stepsBar()->value() >= 3);

    auto *cancel = qobject_cast<QAbstractButton *>(batch()->cancelButton());
    UserPaths::operate(cancel, path, QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("mass_download_cancelled"))
                                                  .arg(QStringLiteral("“4号long.rob”"))
                                                  .arg(4)});
    // Cancel leaves the hid no longer downloading, and the button titled mass_download again.
    QVERIFY(!link.hid->download);
    QCOMPARE(batch()->buttonbatchDownload()->myTitle(), QStringLiteral("mass_download"));
    // Frames sent up to the cancel are dropped, so only what follows is compared.
    link.takeFrames();
    // The acknowledgement of the last frame, delayed, moves nothing.
    QVERIFY(Barrier::sendMarker(*link.hid));
    // Outlasting the acknowledgement delay lets the late reply arrive. If it moved the run on, a
    // frame would appear after the marker.
    QVERIFY(Barrier::outlastTimers(kAcknowledgementDelayMs));
    QCOMPARE(link.takeFrames(), QList<QByteArray>{Barrier::marker()});
    link.board().clearFaults();
}

void TestServoToolScreen::enterMotorMode()
{
    KvSegmentedControl *selector = screen->sege();
    // Waits on the hid's flag rather than on the panel, so callers can send speeds right after.
    QTest::mouseClick(selector, Qt::LeftButton, {}, selector->drawnItemRect(1).center());
    QTRY_VERIFY(link.hid->motorMode);
}

void TestServoToolScreen::idWrittenIsTheIdShown_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown"); // the field when Set is pressed
    // Every path leaves "5" in the field except the read row, where the read's 9 replaces the
    // typed 5.
    QTest::newRow("typing") << "typing"
                            << "5";
    QTest::newRow("paste") << "paste"
                           << "5";
    QTest::newRow("assistive value") << "assistive value"
                                     << "5";
    QTest::newRow("assistive edit") << "assistive edit"
                                    << "5";
    // A read that arrives while the field has the focus shows what it read.
    QTest::newRow("read while typing") << "read"
                                       << "9";
}

// Whichever way the ID got into the field, Set writes the ID the field
// shows, and asks first when it is not the servo's.
void TestServoToolScreen::idWrittenIsTheIdShown()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);
    showOver(QStringLiteral("lone-servo-9.json"));
    // The window is made active so that focus given to the ID field is real and hasFocus can be
    // checked.
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    BRNumberField *id = settings()->textID();
    // The read is pressed through accessibility so the field keeps its focus during the read.
    if (path == QStringLiteral("read")) {
        replaceText(id, QStringLiteral("typing"), QStringLiteral("5"));
        QVERIFY(id->hasFocus());
        UserPaths::operate(settings()->buttonRead(), QStringLiteral("accessible"),
                           QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("read_success"))});
        QVERIFY(id->hasFocus());
    } else {
        replaceText(id, path, QStringLiteral("5"));
    }
    QCOMPARE(id->text(), shown);
    // Frames from the read are dropped, and the presenter will answer yes to the one question it
    // may get.
    link.takeFrames();
    presenter->answers = {true};

    QTest::mouseClick(settings()->buttonSetting(), Qt::LeftButton);

    // The ID is compared against the byte at index 4 of the first WriteServoInfo frame, read as
    // unsigned.
    QTRY_VERIFY(!framesOf(framesSoFar(), BoardFrames::WriteServoInfo).isEmpty());
    QCOMPARE(quint8(framesOf(framesSoFar(), BoardFrames::WriteServoInfo).first()[4]),
             shown.toInt());
    // A question comes only when the shown ID differs from the servo's 9, worded with the old ID 9
    // and the new one.
    const QStringList asked =
        shown == QStringLiteral("9")
            ? QStringList{}
            : QStringList{KvLocalized(KV_KEY("servo_id_change_confirm")).arg(9).arg(shown)};
    QCOMPARE(presenter->questions, asked);
    // In the end the board's bus servo takes the shown ID as its own.
    QTRY_COMPARE(link.board().busServoId(), std::optional(shown.toInt()));
}

void TestServoToolScreen::speedFieldTakesASign_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("before"); // set on the slider first
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("sent");
    QTest::addColumn<QByteArray>("frame"); // servo 1, motor mode, the speed's 16 bits
    const QByteArray minus300 = QByteArray::fromHex("5555061a0101d4fe");
    QTest::newRow("-300 typed") << "typing" << 0 << "-300" << -300 << minus300;
    QTest::newRow("-300 pasted") << "paste" << 0 << "-300" << -300 << minus300;
    QTest::newRow("-300 by an assistive tool")
        << "assistive value" << 0 << "-300" << -300 << minus300;
    // Rows with a nonzero value first set the slider, so the field starts from another value and
    // sign than the one typed.
    QTest::newRow("500 typed after -500")
        << "typing" << -500 << "500" << 500 << QByteArray::fromHex("5555061a0101f401");
    QTest::newRow("-1000 typed after 250")
        << "typing" << 250 << "-1000" << -1000 << QByteArray::fromHex("5555061a010118fc");
}

// The speed sent on Return is the one the field shows, sign and all, and
// the slider shows it too.
void TestServoToolScreen::speedFieldTakesASign()
{
    QFETCH(QString, path);
    QFETCH(int, before);
    QFETCH(QString, typed);
    QFETCH(int, sent);
    QFETCH(QByteArray, frame);
    showOver(QStringLiteral("lone-bus-servo.json"));
    enterMotorMode();
    KvToolTestPanel *test = screen->testPanel();
    if (before != 0)
        test->sliderSpeed()->setValueByUser(before);
    // Frames from entering motor mode and from the first slider value are dropped, so the Return's
    // frame is the only one.
    link.takeFrames();

    replaceText(test->textSpeed(), path, typed);
    // The slider already follows the field before Return; only Return sends the frame.
    QCOMPARE(test->sliderSpeed()->integerValue(), sent);
    QTest::keyClick(test->textSpeed(), Qt::Key_Return);

    QTRY_COMPARE(framesSoFar(), QList{frame});
}

void TestServoToolScreen::moveUsesTheTimeShown_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("typed, no Return") << "typing";
    QTest::newRow("pasted") << "paste";
    QTest::newRow("by an assistive tool") << "assistive value";
    QTest::newRow("on the slider") << "slider";
}

// A move goes with the time the field shows at that moment, whether it was
// confirmed with Return or not; the slider and the field show one time.
void TestServoToolScreen::moveUsesTheTimeShown()
{
    QFETCH(QString, path);
    showOver(QStringLiteral("lone-bus-servo.json"));
    KvToolTestPanel *test = screen->testPanel();
    // The slider row moves the slider and checks that the field follows; the other rows edit the
    // field and check that the slider follows.
    if (path == QStringLiteral("slider")) {
        test->sliderTime()->setValueByUser(800);
        QCOMPARE(test->textDebuggingtime()->text(), QStringLiteral("800"));
    } else {
        replaceText(test->textDebuggingtime(), path, QStringLiteral("800"));
        QCOMPARE(test->sliderTime()->integerValue(), 800);
    }
    link.takeFrames();

    // The position slider sends a move at once, carrying the time 800 even when the time was never
    // confirmed with Return.
    test->sliderPostion()->setValueByUser(700);
    QCOMPARE(link.takeFrames(), QList{BoardFrames::moveOne(1, 700, 800)});
    QCOMPARE(test->textDebuggingPostion()->text(), QStringLiteral("700"));

    // A typed position goes out on Return, and the position slider follows it to 300.
    replaceText(test->textDebuggingPostion(), QStringLiteral("typing"), QStringLiteral("300"));
    QTest::keyClick(test->textDebuggingPostion(), Qt::Key_Return);
    QTRY_COMPARE(framesSoFar(), QList{BoardFrames::moveOne(1, 300, 800)});
    QCOMPARE(test->sliderPostion()->integerValue(), 300);
}

void TestServoToolScreen::aTextBeyondItsFieldIsPutBack_data()
{
    // Expected rewrites: time 5000 becomes 3000, a negative or non-numeric position becomes 0,
    // speed -5000 becomes -1000 and ID 369 becomes 40.
    QTest::addColumn<QString>("field"); // "time", "position", "speed" or "id"
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("shown");
    QTest::newRow("time past its most") << "time"
                                        << "5000"
                                        << "3000";
    QTest::newRow("position with a sign") << "position"
                                          << "-20"
                                          << "0";
    QTest::newRow("position in words") << "position"
                                       << "abc"
                                       << "0";
    QTest::newRow("speed past its least") << "speed"
                                          << "-5000"
                                          << "-1000";
    QTest::newRow("ID past the highest") << "id"
                                         << "369"
                                         << "40";
}

// An assistive tool's edit is not checked by the field as typing is: what
// the field cannot hold is put back, and the slider and the moves use what
// the field then shows.
void TestServoToolScreen::aTextBeyondItsFieldIsPutBack()
{
    QFETCH(QString, field);
    QFETCH(QString, edited);
    QFETCH(QString, shown);
    showOver(QStringLiteral("lone-bus-servo.json"));
    KvToolTestPanel *test = screen->testPanel();
    // Each test panel field is paired with its slider; the ID field on the settings panel has no
    // slider.
    const QHash<QString, QPair<BRNumberField *, KvSlider *>> rows{
        {QStringLiteral("time"), {test->textDebuggingtime(), test->sliderTime()}},
        {QStringLiteral("position"), {test->textDebuggingPostion(), test->sliderPostion()}},
        {QStringLiteral("speed"), {test->textSpeed(), test->sliderSpeed()}}};
    const auto [text, slider] = field == QStringLiteral("id")
                                    ? qMakePair(settings()->textID(), nullptr)
                                    : rows.value(field);
    // Starting from "10" gives the edit a known text to replace.
    text->setText(QStringLiteral("10"));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(text);
    QVERIFY(accessible && accessible->editableTextInterface());

    accessible->editableTextInterface()->replaceText(0, int(text->text().size()), edited);

    QCOMPARE(text->text(), shown);
    if (slider)
        QCOMPARE(slider->integerValue(), shown.toInt());
    if (field == QStringLiteral("id")) {
        // The move goes to the servo the field shows (369 would be sent as 113).
        link.takeFrames();
        test->sliderPostion()->setValueByUser(600);
        // The time is read from the field, so the check holds whatever time the field happens to
        // show.
        const int time = test->textDebuggingtime()->text().toInt();
        QCOMPARE(link.takeFrames(), QList{BoardFrames::moveOne(shown.toInt(), 600, time)});
    }
    // The move after the time edit carries the rewritten time, 3000, not the 5000 that was edited
    // in.
    if (field == QStringLiteral("time")) {
        link.takeFrames();
        test->sliderPostion()->setValueByUser(600);
        QCOMPARE(link.takeFrames(), QList{BoardFrames::moveOne(1, 600, shown.toInt())});
    }
}

void TestServoToolScreen::questionsAndMessagesOpenAfterTheInput_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("mouse") << "mouse";
    QTest::newRow("keyboard") << "keyboard";
}

// The handler of a press or a key returns before the question or message
// it leads to opens: a modal loop inside it would swallow the release.
void TestServoToolScreen::questionsAndMessagesOpenAfterTheInput()
{
    QFETCH(QString, path);
    showOver(QStringLiteral("lone-servo-9.json"));
    // ID 5 differs from servo 9, so Set will ask; the presenter answers no.
    replaceText(settings()->textID(), QStringLiteral("typing"), QStringLiteral("5"));
    presenter->answers = {false};

    UserPaths::operate(settings()->buttonSetting(), path, QString());
    // Right after the press or key returns, no question has opened yet; it appears later, exactly
    // once.
    QVERIFY(presenter->questions.isEmpty());
    QTRY_COMPARE(presenter->questions.size(), 1);
    settle();
    // The refused change sends no WriteServoInfo frame.
    QVERIFY(framesOf(link.takeFrames(), BoardFrames::WriteServoInfo).isEmpty());

    // Return in a field while a batch runs: "progress", after the key.
    link.hid->download = true;
    QTest::keyClick(screen->testPanel()->textDebuggingPostion(), Qt::Key_Return);
    QVERIFY(presenter->tips.isEmpty());
    QTRY_COMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("progress"))});
    link.hid->download = false;
}

// Assistive tools tell every control by its name: the field and the slider
// of one value apart, the batch's group box too, in every language.
void TestServoToolScreen::everyControlHasItsOwnName()
{
    showOver(QStringLiteral("lone-bus-servo.json"));
    // Both languages are checked, and cleanup restores English afterwards.
    for (const QString &language : {LanguageSelection::kEnglish, LanguageSelection::kSimplified}) {
        LanguageSelection(this).setLanguage(language);
        QStringList names;
        QList<QWidget *> controls;
        // findChildren searches recursively, so the controls inside every panel are included.
        for (QWidget *widget : screen->findChildren<QWidget *>()) {
            // The screen's own controls, not the parts of a combo box's popup.
            const bool control = qobject_cast<QLineEdit *>(widget) ||
                                 qobject_cast<QAbstractSlider *>(widget) ||
                                 qobject_cast<QComboBox *>(widget);
            // Requiring the screen as the window leaves out widgets that live in a combo box's
            // popup window.
            if (control && widget->window() == screen.get())
                controls.append(widget);
        }
        for (QWidget *control : std::as_const(controls)) {
            const QString name =
                QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
            // An empty name fails with the control's class name, and a repeated name fails with
            // the name itself.
            QVERIFY2(!name.isEmpty(), control->metaObject()->className());
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.append(name);
        }
        // The group box and both halves of the speed pair must be among the names.
        QVERIFY(names.contains(KvLocalized(KV_KEY("mass_groups"))));
        QVERIFY(names.contains(KvLocalized(KV_KEY("speed_field"))));
        QVERIFY(names.contains(KvLocalized(KV_KEY("speed_slider"))));
    }
}

// A tick of the write's bar repaints the bar, not the panel under it with
// its blurred shadow (which made the bar's second last eight on a busy machine).
void TestServoToolScreen::progressRepaintsOnlyItself()
{
    // Only counts paint events; returning false lets every event through to the watched widget.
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
    // The bar's geometry is the layout's progress rectangle shifted by the settings panel's
    // position.
    QCOMPARE(bar->geometry(), screen->layoutNow().progress.translated(settings()->pos()));
    // Settling first keeps the paints from the screen's first appearance out of the counts.
    settle();
    PaintCounter panelPaints;
    PaintCounter barPaints;
    settings()->installEventFilter(&panelPaints);
    bar->installEventFilter(&barPaints);
    // A 400 ms run gives the bar several ticks, so at least three of its own paints are expected.
    KvProgressView::setRunDuration(std::chrono::milliseconds(400));

    bar->setPro(0.1);
    QTRY_VERIFY(barPaints.count >= 3);

    // Not one paint reached the panel under the bar during those ticks.
    QCOMPARE(panelPaints.count, 0);
    // The 50 ms run and an empty bar are restored for the tests that follow.
    KvProgressView::setRunDuration(std::chrono::milliseconds(50));
    bar->setPro(0);
}

// QTEST_MAIN creates the application and runs the slots. The moc include supplies the Q_OBJECT
// code for a class declared in a .cpp file.
QTEST_MAIN(TestServoToolScreen)
#include "tst_servotoolscreen.moc"
