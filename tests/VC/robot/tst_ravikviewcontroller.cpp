/*
 * Tests drive the robot console screen over a virtual HID link whose board is loaded, before each
 * test, from a 16-servo scenario file. The link is installed once for the whole run, with the soft
 * start's top speed and the screen's deferred set-up time set to zero. Each test gets a fresh
 * presenter and screen, waits until the HID manager's delegate is that screen's logic, and drops
 * the frames sent while starting up, so it sees only its own. A test clicks controls found by tag,
 * lets events settle, then checks frames taken from the link or recorded by the board, the
 * presenter's tips and widget state. The cleanup step restores English and reconnects every servo,
 * so a language change or a silenced servo does not carry into the next test.
 */
#include "Api/BoardFrames.h"
#include "Api/usbHid.h"
#include "Base/BundleEx.h"
#include "Base/LanguageSelection.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/Logic/run/KvSoftStart.h"
#include "Classes/VC/KvScreen.h"
#include "Classes/VC/console/KvCommandControls.h"
#include "Classes/VC/robot/KvRavikLayout.h"
#include "Classes/VC/robot/KvRavikViewController.h"
#include "Classes/View/language/KvLanguageBox.h"
#include "Classes/View/ravik/KvRavikPanView.h"
#include "Classes/View/ravik/KvRavikSliderView.h"
#include "Classes/View/slider/KvSlider.h"
#include "Classes/View/table/KvActionTableModel.h"
#include "Classes/View/table/KvActionTableView.h"
#include "ProgramRun.h"
#include "ScriptedPresenter.h"
#include "Settle.h"
#include "UserPaths.h"
#include "VirtualBoardScenario.h"
#include "VirtualHidBackend.h"
#include "VirtualLink.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

// The robot console's screen over the virtual board set up as the 16-servo
// robot: what its map and buttons send, what it shows of the link, the run
// and the board, and where its panels stand.
class TestRavikViewController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void panelsStandWhereTheLayoutPutsThem();
    void mapMoveSendsCommand2();
    void readBackMakesAWholeRobotAction_data();
    void readBackMakesAWholeRobotAction();
    void downloadIntoAGroupTakesFiveSteps();
    void runPlaysEachActionForItsTime();
    void runButtonByEveryPath_data();
    void runButtonByEveryPath();
    void pictureFollowsTheLinkAndUnplugStopsTheRun();
    void playColumnShowsTheRecordsFields();
    void everyControlHasAUniqueLocalizedName_data();
    void everyControlHasAUniqueLocalizedName();

private:
    // Looks the button up by its tag on the screen; the last test relies on it returning null for
    // tags this screen does not have.
    QAbstractButton *control(int tag) const { return screen->controlWithTag(tag); }
    void addActions(int count);
    // Kept for the whole run and installed once; init and the unplug test switch its link state on
    // and off.
    VirtualLink link;
    // Records the tips the screen shows and supplies scripted answers, such as the path for the
    // open dialog.
    std::unique_ptr<ScriptedPresenter> presenter;
    std::unique_ptr<KvRavikViewController> screen;
};

void TestRavikViewController::initTestCase()
{
    // What these tests time is the run itself; the soft start has tests of its own.
    KvSoftStart::setMaxSpeed(0);
    // Set to zero here because the tests click as soon as the window is exposed.
    KvScreen::setDeferredSetUpMs(0);
    link = VirtualLink::install();
}

void TestRavikViewController::init()
{
    // Set back on here because the unplug test turns the link off, and a test must not start with
    // it off.
    link.setLink(true);
    QString error;
    const std::optional<VirtualBoardScenario> robot = VirtualBoardScenario::fromFile(
        QStringLiteral(CALYXOR_SOURCE_DIR "/sim/scenarios/robot-16.json"), error);
    QVERIFY2(robot, qPrintable(error));
    robot->applyTo(link.board());
    // Any faults left on the board are cleared, so each test starts from the scenario alone.
    link.board().clearFaults();
    presenter = std::make_unique<ScriptedPresenter>();
    screen = std::make_unique<KvRavikViewController>();
    // 1260 x 762 is the fixed window of a small screen: 800 high less the 38-point top bar.
    screen->resize(1260, 762);
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    // QTRY polls until the HID manager reports this screen's logic as its delegate; until then the
    // test does not send anything.
    QTRY_COMPARE(usbHid::sharedManager()->delegate(), &screen->logic());
    link.takeFrames();
}

void TestRavikViewController::cleanup()
{
    LanguageSelection(this).setLanguage(LanguageSelection::kEnglish);
    // The screen is destroyed before the presenter.
    screen.reset();
    presenter.reset();
    // Reconnects servos 1 to kServoCount, undoing the silenced ID of the read-back test.
    for (int id = 1; id <= BoardLimits::kServoCount; ++id)
        link.board().setConnected(id, true);
}

// Clicks Add once per action, then checks the count and drops the frames those clicks sent, so
// callers start with an empty link.
void TestRavikViewController::addActions(int count)
{
    for (int i = 0; i < count; ++i)
        QTest::mouseClick(control(KvTags::kTagAddAction), Qt::LeftButton);
    settle();
    QCOMPARE(screen->logic().actionCount(), count);
    link.takeFrames();
}

void TestRavikViewController::panelsStandWhereTheLayoutPutsThem()
{
    const KvRavikLayout &placed = screen->layoutNow();
    // In the spacious arrangement the table keeps its full fixed size; otherwise only its width is
    // fixed and its height may shrink.
    if (placed.arrangement == KvRavikLayout::Arrangement::Spacious)
        QCOMPARE(placed.table.size(), KvRavikLayout::kTableSize);
    else
        QCOMPARE(placed.table.width(), KvRavikLayout::kTableSize.width());
    QCOMPARE(screen->tableView()->geometry(), placed.table);
    QCOMPARE(screen->viewImageRavikBack()->geometry(), placed.map);
    // The pop-up lies over the map, and is not covered by it.
    KvLanguageBox *language = screen->languageBox();
    QCOMPARE(language->geometry(), QRect(10, 10, 80, 24));
    // childAt at the box's centre returns the box itself, which shows it is stacked above the map.
    QCOMPARE(screen->childAt(language->geometry().center()), language);
    // The time panel ends 10 below its last row of buttons.
    QAbstractButton *insert = control(KvTags::kTagInsertAction);
    const QWidget *timePanel = insert->parentWidget();
    QCOMPARE(timePanel->geometry(), placed.time);
    QCOMPARE(timePanel->height() - insert->geometry().bottom() - 1, 10);
    // Every command button lies whole inside its panel.
    for (QAbstractButton *button : screen->findChildren<QAbstractButton *>()) {
        // Buttons hidden from the screen, and those whose parent is a slider view on the map, are
        // left out of the containment check.
        if (!button->isVisibleTo(screen.get()) ||
            qobject_cast<KvRavikSliderView *>(button->parent()))
            continue;
        QVERIFY2(button->parentWidget()->rect().contains(button->geometry()),
                 qPrintable(button->accessibleName()));
    }
    // Three entries, one for each language the last test switches to.
    QCOMPARE(screen->languageBox()->count(), 3);
}

void TestRavikViewController::mapMoveSendsCommand2()
{
    // sliders() is zero-based, so index 11 is servo 12.
    KvRavikSliderView *servo12 = screen->viewImageRavikBack()->sliders()[11];
    servo12->slider->setValueByUser(700);
    settle();
    // Moving one slider sends exactly one frame, with these bytes.
    QCOMPARE(link.takeFrames(), QList{QByteArray::fromHex("555507020cbc020000")});
    QCOMPARE(servo12->positionText(), QStringLiteral("700"));
}

void TestRavikViewController::readBackMakesAWholeRobotAction_data()
{
    // silent is the servo ID disconnected before reading; 0 disconnects none.
    QTest::addColumn<int>("silent"); // 0: every servo answers
    QTest::addColumn<int>("actions");
    QTest::addColumn<QString>("tipKey");
    QTest::newRow("all sixteen answer") << 0 << 1 << "read_success";
    QTest::newRow("ID:9 silent") << 9 << 0 << "connect_ravik";
}

void TestRavikViewController::readBackMakesAWholeRobotAction()
{
    QFETCH(int, silent);
    QFETCH(int, actions);
    QFETCH(QString, tipKey);
    if (silent)
        link.board().setConnected(silent, false);
    // Stays -1 if the presenter never shows a message.
    int rowsWhileTold = -1; // the message waits for the user; the table is already there
    // The presenter runs this while the tip is on screen, so the row count records whether the
    // table was already filled when the user was told.
    presenter->whileShown = [this, &rowsWhileTold] {
        rowsWhileTold = screen->tableView()->tableModel()->rowCount();
    };

    QTest::mouseClick(control(KvTags::kTagReadAngle), Qt::LeftButton);
    settle();

    // A full read gives one action and the read_success tip; with servo 9 silent no action is made
    // and connect_ravik is shown instead.
    QTRY_COMPARE(presenter->tips, QStringList{KvLocalized(tipKey)});
    QCOMPARE(screen->logic().actionCount(), actions);
    QCOMPARE(rowsWhileTold, actions);
    if (actions == 0)
        return;
    // Every servo of the new action must match the board's position; servo 14 is also pinned at
    // 150.
    const KvRavikPwmModel &read = screen->logic().dataArray().first();
    for (int id = 1; id <= KvRavikPwmModel::kServoCount; ++id)
        QCOMPARE(read.servoPosition(id), link.board().servo(id).position);
    QCOMPARE(read.servoPosition(14), 150);
    QCOMPARE(screen->tableView()->tableModel()->rowCount(), 1);
}

void TestRavikViewController::downloadIntoAGroupTakesFiveSteps()
{
    addActions(1);
    // Choosing group 7 in the combo box must reach the logic's group text.
    screen->boxGroup()->setCurrentText(QStringLiteral("7"));
    QCOMPARE(screen->logic().groupText(), QStringLiteral("7"));

    QTest::mouseClick(control(KvTags::kTagDownload), Qt::LeftButton);
    settle();

    QTRY_COMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("download_success"))});
    QList<int> steps;
    for (const QByteArray &frame : link.takeFrames()) {
        // Every frame is a Download, byte 5 carries the group and byte 4 the step, which must run
        // 1 to 5 in order.
        QCOMPARE(BoardFrames::commandOf(frame), int(BoardFrames::Download));
        QCOMPARE(quint8(frame[5]), quint8(7)); // the group
        steps.append(quint8(frame[4]));
    }
    QCOMPARE(steps, (QList<int>{1, 2, 3, 4, 5}));
    // The manager's download flag must be clear again once the download succeeds.
    QVERIFY(!usbHid::sharedManager()->download);
}

// Two actions of 1000 ms: the second leaves no sooner than 1000 ms after the first.
void TestRavikViewController::runPlaysEachActionForItsTime()
{
    addActions(2);
    // Clears the board's own record, whose frames carry arrival times, so only the run's frames
    // are timed.
    link.board().clearFrames();
    QAbstractButton *run = control(KvTags::kTagRunOnline);
    QCOMPARE(KvCommandControls::pictureOf(run), QStringLiteral("play-music"));

    QTest::mouseClick(run, Qt::LeftButton);
    settle();
    QCOMPARE(KvCommandControls::pictureOf(run), QStringLiteral("stop"));

    // Two actions of 1000 ms finish well inside the 10 s limit.
    QTRY_VERIFY_WITH_TIMEOUT(screen->logic().runStopped(), 10000);
    const auto frames = link.board().frames();
    QCOMPARE(frames.size(), 2);
    for (const auto &frame : frames)
        QCOMPARE(BoardFrames::commandOf(frame.bytes), int(BoardFrames::MoveMany));
    // The check allows 2 ms less than the full 1000 ms gap between the two frames.
    QVERIFY(frames[1].at - frames[0].at >= 1000ms - 2ms);
    QCOMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("run_over"))});
    QCOMPARE(KvCommandControls::pictureOf(run), QStringLiteral("play"));
}

void TestRavikViewController::runButtonByEveryPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("mouse") << "mouse";
    QTest::newRow("keyboard") << "keyboard";
    QTest::newRow("assistive tool") << "accessible";
}

void TestRavikViewController::runButtonByEveryPath()
{
    QFETCH(QString, path);
    addActions(1);
    // A 30000 ms action time, applied with Update, keeps the run going long enough to stop it by
    // hand.
    screen->setActionTimeText(QStringLiteral("30000"));
    QTest::mouseClick(control(KvTags::kTagUpdateAction), Qt::LeftButton);
    settle();
    QAbstractButton *run = control(KvTags::kTagRunOnline);
    QCOMPARE(run->accessibleName(), KvLocalized(KV_KEY("run_online")));

    // Presses the button by the given path: a mouse click, a key press, or the accessible press
    // action.
    UserPaths::operate(run, path, QAccessibleActionInterface::pressAction());
    settle();
    QVERIFY(!screen->logic().runStopped());
    QCOMPARE(KvCommandControls::pictureOf(run), QStringLiteral("stop"));
    QCOMPARE(run->accessibleName(), KvLocalized(KV_KEY("stop_running")));

    UserPaths::operate(run, path, QAccessibleActionInterface::pressAction());
    settle();
    // The second press must stop the run and turn the picture and the name back.
    QVERIFY(screen->logic().runStopped());
    QCOMPARE(KvCommandControls::pictureOf(run), QStringLiteral("play"));
    QCOMPARE(run->accessibleName(), KvLocalized(KV_KEY("run_online")));
}

void TestRavikViewController::pictureFollowsTheLinkAndUnplugStopsTheRun()
{
    KvRavikPanView *map = screen->viewImageRavikBack();
    QCOMPARE(map->imageName(), KvRavikPanView::kConnectedImage);
    addActions(1);
    screen->setActionTimeText(QStringLiteral("30000"));
    QTest::mouseClick(control(KvTags::kTagUpdateAction), Qt::LeftButton);
    settle();
    QTest::mouseClick(control(KvTags::kTagRunOnline), Qt::LeftButton);
    settle();
    QVERIFY(!screen->logic().runStopped());

    // Unplugging must at once swap the map's picture, stop the run, show stop_run and return the
    // button to play.
    link.setLink(false);
    QCOMPARE(map->imageName(), KvRavikPanView::kDisconnectedImage);
    QVERIFY(screen->logic().runStopped());
    QCOMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("stop_run"))});
    QCOMPARE(KvCommandControls::pictureOf(control(KvTags::kTagRunOnline)), QStringLiteral("play"));

    link.setLink(true);
    QCOMPARE(map->imageName(), KvRavikPanView::kConnectedImage);
}

// A file whose servo 5 stands at 1200: the row's play button shows and
// sends what the record holds, 1000.
void TestRavikViewController::playColumnShowsTheRecordsFields()
{
    QList<QPair<int, int>> servos;
    // Servo 5 is written at 1200 and each other servo at 300 plus its ID, so servo 16 holds 316.
    for (int id = 1; id <= KvRavikPwmModel::kServoCount; ++id)
        servos.append({id, id == 5 ? 1200 : 300 + id});
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("wave.rob"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One action of 800 ms with these sixteen positions, written as an action file.
    file.write(ProgramRun::actionFile({{800, servos}}));
    file.close();
    // The open dialog is answered with this file's path.
    presenter->openAnswers = {{path}};

    QTest::mouseClick(control(KvTags::kTagOpenAction), Qt::LeftButton);
    settle();
    QTRY_COMPARE(screen->logic().actionCount(), 1);
    // The file-path label's tooltip shows the opened path.
    QCOMPARE(screen->lableFilePath()->toolTip(), path);

    const KvActionTableModel *model = screen->tableView()->tableModel();
    // The Play column header carries the identifier IdentifierPlay0 in its identifier role.
    QCOMPARE(model
                 ->headerData(KvActionTableModel::Play, Qt::Horizontal,
                              KvActionTableModel::kIdentifierRole)
                 .toString(),
             QStringLiteral("IdentifierPlay0"));
    link.takeFrames();
    // Playing row 0 moves the sliders to the record's values: servo 5 shows 1000, not the 1200
    // written, and servo 16 shows 316.
    screen->logic().play(0);
    const QList<KvRavikSliderView *> &controls = screen->viewImageRavikBack()->sliders();
    QCOMPARE(controls[4]->positionText(), QStringLiteral("1000"));
    QCOMPARE(controls[15]->positionText(), QStringLiteral("316"));
    const QList<QByteArray> sent = link.takeFrames();
    QCOMPARE(sent.size(), 1);
    // The single frame sent is the stored record's own bytes.
    QCOMPARE(sent.first(), screen->logic().dataArray().first().bytes);
}

void TestRavikViewController::everyControlHasAUniqueLocalizedName_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << LanguageSelection::kEnglish;
    QTest::newRow("Simplified Chinese") << LanguageSelection::kSimplified;
    QTest::newRow("Traditional Chinese") << LanguageSelection::kTraditional;
}

void TestRavikViewController::everyControlHasAUniqueLocalizedName()
{
    QFETCH(QString, language);
    // Cleanup sets English back after each row.
    LanguageSelection(this).setLanguage(language);
    QSet<QString> names;
    for (const int tag :
         {KvTags::kTagMotorOff,      KvTags::kTagReadAngle,         KvTags::kTagAddAction,
          KvTags::kTagDeleteAction,  KvTags::kTagUpdateAction,      KvTags::kTagInsertAction,
          KvTags::kTagReadDeviation, KvTags::kTagDownloadDeviation, KvTags::kTagResetDeviation,
          KvTags::kTagLoop,          KvTags::kTagRunOnline,         KvTags::kTagResetServo,
          KvTags::kTagOpenAction,    KvTags::kTagSaveAction,        KvTags::kTagIntegrateAction,
          KvTags::kTagDownload,      KvTags::kTagSingleErase,       KvTags::kTagAllErase,
          KvTags::kTagRunAction,     KvTags::kTagStopActions}) {
        QAbstractButton *button = control(tag);
        QVERIFY2(button, qPrintable(QString::number(tag)));
        // Each of these 20 tagged buttons must have a non-empty accessible name that no earlier
        // button in the list has, in each language.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        const QString name = accessible->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(QString::number(tag)));
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.insert(name);
    }
    // These four tags have no button on this screen.
    for (const int tag : {KvTags::kTagSerialOpen, KvTags::kTagMusicOpen, KvTags::kTagResetRows,
                          KvTags::kTagSelectAll})
        QCOMPARE(control(tag), nullptr);
}

QTEST_MAIN(TestRavikViewController)
#include "tst_ravikviewcontroller.moc"
