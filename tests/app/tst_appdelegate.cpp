/*
 * Tests the application delegate with one AppDelegate, created in initTestCase over a virtual HID
 * backend and shared by every test. Because the same delegate is shared, state left behind by one
 * test is seen by the next; cleanup turns off motor mode and the download flag, closes any serial
 * port, replugs the board and puts both the top bar and the tab view back on screen 0. A fresh
 * ScriptedPresenter per test collects questions and tips and supplies scripted answers. Tests
 * switch screens through selectTitleIndex, bar clicks or keys, and use settle() or QTRY to let
 * deferred work finish before checking.
 */
#include "ActionFileWriter.h"
#include "Api/BoardFrames.h"
#include "Api/usbHid.h"
#include "AppDelegate.h"
#include "Base/BundleEx.h"
#include "Base/LanguageSelection.h"
#include "Classes/Logic/board/SerialLinkController.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/Logic/list/KvActionListEditor.h"
#include "Classes/Logic/tool/KvServoToolLogic.h"
#include "Classes/VC/console/KvConsoleUndo.h"
#include "Classes/VC/console/KvMainViewController.h"
#include "Classes/VC/robot/KvRavikViewController.h"
#include "Classes/VC/tool/KvSteerDebuggingTool.h"
#include "Classes/View/segmented/KvSegmentedControl.h"
#include "Classes/View/segmented/KvSegmentedControlDelegate.h"
#include "Classes/View/table/KvActionTableModel.h"
#include "Classes/View/table/KvActionTableView.h"
#include "Classes/View/topbar/KvTopBlackView.h"
#include "Classes/View/window/KvTabView.h"
#include "Classes/View/window/KvWindow.h"
#include "ScriptedPresenter.h"
#include "Settle.h"
#include "SingleInstance.h"
#include "VirtualHidBackend.h"
#include "VirtualSerialPort.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestAppDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void hiddenScreensAreBuiltOnceTheWindowIsOnScreen();
    void windowSizeRule_data();
    void windowSizeRule();
    void windowIsNeverSmallerThanItsScreens();
    void switchesWithoutQuestionOutsideMotorMode();
    void consolesLiveSideBySide();
    void motorModeAsksBeforeLeavingTheTool_data();
    void motorModeAsksBeforeLeavingTheTool();
    void leavingMotorModeWithoutTheBoard();
    void quittingInMotorModeStopsTheMotor();
    void aFailedBatchFreesTheOtherScreens();
    void tabLabelsFollowTheLanguage();
    void zoomedWindowIsNotMovableByBackground();
    void tabsRefusedWhileTheLinkIsBusy_data();
    void tabsRefusedWhileTheLinkIsBusy();
    void keysSwitchScreens_data();
    void keysSwitchScreens();
    void topBarIsReachedAndOperatedByKeyboard();
    void doubleClickBesideTheTabsTogglesZoom();
    void onlyADragOnTheBarMovesTheWindow();
    void zoomIsRememberedForTheNextStart();
    void reopenBringsTheSameWindowBack();
    void secondStartHandsOverToTheFirst();

private:
    // delegate lives for the whole run, and presenter is replaced for each test.
    std::unique_ptr<AppDelegate> delegate;
    std::unique_ptr<ScriptedPresenter> presenter;
    // The normal console's port opened on the virtual board's serial side,
    // which takes the USB board away: the two links exclude each other.
    void openSerialPort();

    // The raw pointer is kept after ownership of the backend moved into usbHid::useBackend.
    VirtualHidBackend *backend = nullptr;
    // Only set while a serial port is open, so cleanup uses it to know there is a port to close.
    std::unique_ptr<VirtualSerialPort> virtualPort;
};

void TestAppDelegate::openSerialPort()
{
    // The board is unplugged first because the USB link and the serial link exclude each other.
    backend->unplug();
    virtualPort = std::make_unique<VirtualSerialPort>(backend->sharedBoard());
    SerialLinkController *link = delegate->vc()->serialLink();
    link->setSerialPort(VirtualSerialPort::kPortName);
    // openOrCloseSerialPort toggles the port, so it is only called while the port is closed.
    link->openOrCloseSerialPort();
    QVERIFY(link->isSerialPortOpen());
}

void TestAppDelegate::initTestCase()
{
    // Clears settings before the delegate exists, so stored state such as zoom does not leak in
    // from an earlier run.
    QSettings().clear();
    auto virtualBackend = std::make_unique<VirtualHidBackend>();
    backend = virtualBackend.get();
    // The virtual backend is installed before the delegate is created and launched.
    usbHid::useBackend(std::move(virtualBackend));
    delegate = std::make_unique<AppDelegate>();
    delegate->applicationDidFinishLaunching();
}

void TestAppDelegate::init()
{
    presenter = std::make_unique<ScriptedPresenter>();
}

void TestAppDelegate::cleanup()
{
    usbHid::sharedManager()->motorMode = false;
    if (virtualPort) {
        SerialLinkController *link = delegate->vc()->serialLink();
        if (link->isSerialPortOpen())
            link->openOrCloseSerialPort();
        link->setSerialPort(QString());
        virtualPort.reset();
        backend->plug();
    }
    usbHid::sharedManager()->download = false;
    // The bar's highlight and the shown screen are set separately, so both are reset.
    delegate->viewTop()->setIndex(0);
    delegate->tabView()->setCurrentIndex(0);
    presenter.reset();
}

// Start-up builds only the shown screen; the others follow the first frame,
// behind it, and measure as their stand-ins did.
void TestAppDelegate::hiddenScreensAreBuiltOnceTheWindowIsOnScreen()
{
    KvTabView *tabs = delegate->tabView();
    QVERIFY(tabs->isBuilt(0));
    QVERIFY(!tabs->isBuilt(1));
    QVERIFY(!tabs->isBuilt(2));
    // Measured before the hidden screens are built, to show that building them does not change the
    // window's minimum size.
    const QSize least = delegate->window()->minimumSizeHint();

    delegate->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(delegate->window()));
    // The hidden screens are built after the first frame, so the check polls.
    QTRY_VERIFY(tabs->isBuilt(1) && tabs->isBuilt(2));
    QCOMPARE(tabs->widget(1), delegate->vc1());
    QCOMPARE(tabs->widget(2), delegate->vc2());
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(!delegate->vc1()->isVisible());
    QVERIFY(!delegate->vc2()->isVisible());
    QCOMPARE(delegate->window()->minimumSizeHint(), least);
    // The robot tab keeps a fixed label, while the tool's label is localised.
    QCOMPARE(tabs->tabText(1), QStringLiteral("Ravik"));
    QCOMPARE(tabs->tabText(2), KvLocalized("servo_adjust"));
    delegate->window()->hide();
}

void TestAppDelegate::windowSizeRule_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("fixedAt"); // empty: resizable
    // Screens up to 1280 wide fix the window at 1260 by the smaller of 800 and the available
    // height. For example, 1280×720 with 672 available gives 1260×672. A screen 1281 wide is
    // already resizable.
    QTest::newRow("no screen") << QSize() << QSize() << QSize(1260, 800);
    QTest::newRow("1280 x 1024") << QSize(1280, 1024) << QSize(1280, 976) << QSize(1260, 800);
    QTest::newRow("1280 x 720 with a panel")
        << QSize(1280, 720) << QSize(1280, 672) << QSize(1260, 672);
    QTest::newRow("1281 wide") << QSize(1281, 1024) << QSize(1281, 976) << QSize();
    QTest::newRow("1366 x 768 with a panel") << QSize(1366, 768) << QSize(1366, 720) << QSize();
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QSize(1920, 1032) << QSize();
}

void TestAppDelegate::windowSizeRule()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, available);
    QFETCH(QSize, fixedAt);
    delegate->applyWindowSizeRule(screen, available);
    KvWindow *window = delegate->window();
    if (fixedAt.isValid()) {
        QCOMPARE(window->minimumSize(), fixedAt);
        QCOMPARE(window->maximumSize(), fixedAt);
        return;
    }
    // What the screens need, within what the desktop leaves.
    QCOMPARE(window->minimumSize(), window->minimumSizeHint().boundedTo(available));
    // The maximum height is not capped at the available height.
    QVERIFY(window->maximumSize().height() > available.height());
    QVERIFY(available.width() >= window->width() && available.height() >= window->height());
    QVERIFY(window->width() >= window->minimumWidth() &&
            window->height() >= window->minimumHeight());
    // Where the screen has the room, the window opens large enough for the
    // screens' roomy arrangements.
    const QSize roomy = AppDelegate::roomyWindowSize(screen.width());
    // The roomy size is checked only when the available area covers it in both directions, that
    // is, when expanding to it leaves the area unchanged.
    if (available.expandedTo(roomy) == available)
        QVERIFY(window->height() >= roomy.height() && window->width() >= roomy.width());
}

// Wide screens get taller controls: the window must still show the whole
// of every screen, down to the table's bottom edge.
void TestAppDelegate::windowIsNeverSmallerThanItsScreens()
{
    QWidget *console = delegate->tabView()->widget(0);
    // Forces a tall console so the size rule must grow the window's minimum to fit it; 900 fits
    // within the 1032 available.
    console->setMinimumHeight(900);
    delegate->applyWindowSizeRule(QSize(1920, 1080), QSize(1920, 1032));
    KvWindow *window = delegate->window();
    window->show();
    QVERIFY(window->minimumHeight() >= 900);
    QVERIFY(window->height() >= window->minimumHeight());
    // The layout applies after showing, so the check polls.
    QTRY_VERIFY(console->height() >= 900);
    // Restored so later tests see the console's own minimum.
    console->setMinimumHeight(0);
}

void TestAppDelegate::switchesWithoutQuestionOutsideMotorMode()
{
    // The loop ends on screen 0; without motor mode, no switch asks anything.
    for (const int tab : {2, 1, 0}) {
        delegate->selectTitleIndex(tab);
        QCOMPARE(delegate->tabView()->currentIndex(), tab);
    }
    QVERIFY(presenter->questions.isEmpty());
}

// Each console keeps its own list and selection while the other is shown;
// switching reloads neither table, and only the shown console hears the link.
void TestAppDelegate::consolesLiveSideBySide()
{
    KvMainViewController *normal = delegate->vc();
    KvRavikViewController *robot = delegate->vc1();
    delegate->window()->show();
    usbHid *hid = usbHid::sharedManager();
    // The HID manager talks to the shown console's logic.
    QTRY_COMPARE(hid->delegate(), &normal->logic());
    QTRY_VERIFY(robot->logic().isSetUp()); // behind the normal console
    QCOMPARE(hid->delegate(), &normal->logic());

    for (int i = 0; i < 3; ++i)
        normal->controlWithTag(KvTags::kTagAddAction)->click();
    settle();
    // The selection index 1 is checked after the switches.
    normal->logic().play(1);
    // A model reset would mean a table was reloaded by a switch.
    QSignalSpy normalResets(normal->tableView()->tableModel(), &QAbstractItemModel::modelReset);
    QSignalSpy robotResets(robot->tableView()->tableModel(), &QAbstractItemModel::modelReset);

    // Switching hands the link to the shown console.
    delegate->selectTitleIndex(1);
    QCOMPARE(hid->delegate(), &robot->logic());
    robot->controlWithTag(KvTags::kTagAddAction)->click();
    settle();
    delegate->selectTitleIndex(2);
    delegate->selectTitleIndex(0);

    QCOMPARE(hid->delegate(), &normal->logic());
    QCOMPARE(normal->logic().actionCount(), 3);
    QCOMPARE(normal->logic().listEditor().selectIndex(), 1);
    QCOMPARE(normal->tableView()->tableModel()->rowCount(), 3);
    QCOMPARE(robot->logic().actionCount(), 1);
    QCOMPARE(robot->tableView()->tableModel()->rowCount(), 1);
    QCOMPARE(normalResets.size(), 0);
    QCOMPARE(robotResets.size(), 0);

    // Each console's undo history came through the switches.
    normal->undoHistory().undoAction()->trigger();
    settle();
    QCOMPARE(normal->logic().actionCount(), 2);
    QCOMPARE(robot->logic().actionCount(), 1);
    delegate->window()->hide();
}

void TestAppDelegate::motorModeAsksBeforeLeavingTheTool_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("answer");
    QTest::newRow("to the console, declined") << 0 << false;
    QTest::newRow("to the robot console, declined") << 1 << false;
    QTest::newRow("to the console, confirmed") << 0 << true;
    QTest::newRow("to the robot console, confirmed") << 1 << true;
}

void TestAppDelegate::motorModeAsksBeforeLeavingTheTool()
{
    QFETCH(int, target);
    QFETCH(bool, answer);
    KvSteerDebuggingTool *tool = delegate->vc2();
    delegate->selectTitleIndex(2);
    delegate->viewTop()->setIndex(2);
    // A speed is set with motor 3 in the motor mode, which leaving the tool must stop.
    tool->logic().idTextEdited(QStringLiteral("3"));
    QVERIFY(tool->logic().motion().selectMode(1));
    tool->logic().motion().speedChanged(-500);
    tool->logic().idTextEdited(QStringLiteral("7")); // locked while the motor turns
    // Only frames sent from here on are counted, so only the stop sent on leaving is seen.
    backend->board().clearFrames();
    presenter->answers = {answer};

    delegate->viewTop()->setIndex(target); // the bar moves its highlight before it asks
    delegate->selectTitleIndex(target);

    // Asked once the press has returned; the tool stays shown meanwhile.
    QVERIFY(presenter->questions.isEmpty());
    QCOMPARE(delegate->tabView()->currentIndex(), 2);
    QTRY_COMPARE(presenter->questions, QStringList{KvLocalized("motor_mode_comfire")});
    if (answer)
        QTRY_COMPARE(delegate->tabView()->currentIndex(), target);
    QList<QByteArray> sent;
    for (const auto &frame : backend->board().frames())
        sent.append(frame.bytes);
    if (answer) {
        QCOMPARE(delegate->viewTop()->index(), target);
        QCOMPARE(tool->sege()->index(), 0);
        // Exactly one frame is sent: a speed of 0 for motor 3, not 7, because the id was locked.
        QCOMPARE(sent, QList{BoardFrames::motorSpeed(QStringLiteral("3"), QStringLiteral("0"), 0)});
        QVERIFY(!usbHid::sharedManager()->motorMode);
    } else {
        QCOMPARE(delegate->tabView()->currentIndex(), 2);
        QCOMPARE(delegate->viewTop()->index(), 2);
        QVERIFY(sent.isEmpty());
        QVERIFY(usbHid::sharedManager()->motorMode);
        // When the switch is declined, the motor mode stays on and the tool can still stop the
        // motor.
        QVERIFY(tool->logic().motion().stopMotor());
    }
}

// With the board unplugged the user may still leave, warned that the servo
// may turn on; the stop is the first frame the board gets when it is back.
void TestAppDelegate::leavingMotorModeWithoutTheBoard()
{
    KvSteerDebuggingTool *tool = delegate->vc2();
    delegate->selectTitleIndex(2);
    delegate->viewTop()->setIndex(2);
    tool->logic().idTextEdited(QStringLiteral("6"));
    QVERIFY(tool->logic().motion().selectMode(1));
    tool->logic().motion().speedChanged(400);
    // The scope guard below replugs only if the board is still missing.
    backend->unplug();
    // The board comes back for the tests after this one, whatever happens here.
    const auto replug = qScopeGuard([this] {
        if (!usbHid::sharedManager()->connection())
            backend->plug();
    });
    // The check waits until the manager has seen the unplug before the switch.
    QTRY_VERIFY(!usbHid::sharedManager()->connection());
    backend->board().clearFrames();
    presenter->answers = {true};

    delegate->viewTop()->setIndex(0);
    delegate->selectTitleIndex(0);

    QTRY_COMPARE(delegate->tabView()->currentIndex(), 0);
    QCOMPARE(presenter->questions, QStringList{KvLocalized("motor_mode_comfire")});
    // (The tool's first-appearance advice may come meanwhile on a slow machine.)
    QVERIFY(presenter->tips.contains(KvLocalized("motor_stop_pending")));
    QCOMPARE(delegate->viewTop()->index(), 0);
    QCOMPARE(tool->sege()->index(), 0);
    QVERIFY(!usbHid::sharedManager()->motorMode);

    backend->plug();
    // The first frame sent once the board is back stops motor 6.
    QTRY_VERIFY(!backend->board().frames().isEmpty());
    QCOMPARE(backend->board().frames().first().bytes,
             BoardFrames::motorSpeed(QStringLiteral("6"), QStringLiteral("0"), 0));
}

void TestAppDelegate::quittingInMotorModeStopsTheMotor()
{
    KvSteerDebuggingTool *tool = delegate->vc2();
    // No switch is needed: terminating in motor mode sends exactly one stop frame, for motor 4.
    tool->logic().idTextEdited(QStringLiteral("4"));
    QVERIFY(tool->logic().motion().selectMode(1));
    tool->logic().motion().speedChanged(300);
    backend->board().clearFrames();

    delegate->applicationWillTerminate();

    QTRY_COMPARE(backend->board().frames().size(), 1);
    QCOMPARE(backend->board().frames().first().bytes,
             BoardFrames::motorSpeed(QStringLiteral("4"), QStringLiteral("0"), 0));
    QVERIFY(!usbHid::sharedManager()->motorMode);
}

// While the batch runs every screen is refused; once the board stopped
// answering and the batch ended, the consoles work again.
void TestAppDelegate::aFailedBatchFreesTheOtherScreens()
{
    // A short timeout makes the silent board fail the batch quickly; the default is restored at
    // the end.
    ActionGroupDownload::setAcknowledgementTimeoutMs(300);
    KvSteerDebuggingTool *tool = delegate->vc2();
    delegate->selectTitleIndex(2);
    delegate->viewTop()->setIndex(2);
    QTemporaryDir folder;
    // The open dialog is answered with a file of four actions.
    presenter->openAnswers = {{ActionFileWriter::write(folder, QStringLiteral("3号a.rob"),
                                                       ActionFileWriter::actions(4))}};
    tool->logic().batch().openClicked();
    backend->board().dropReplies(BoardFrames::Download, -1, 4); // silent after the first action
    tool->logic().batch().downloadClicked();
    QVERIFY(usbHid::sharedManager()->download);
    KvTopBlackView *bar = delegate->viewTop();
    // A redraw makes paths() hold the outlines the click is tested against.
    bar->grab();
    const QPointF consoleTab = bar->paths()[0].boundingRect().center();
    bar->clickAt(consoleTab);
    settle();
    // While the download runs, even the console tab is refused, with the progress tip.
    QCOMPARE(delegate->tabView()->currentIndex(), 2);
    // The tool greets its first showing with a delayed tip of its own, which
    // may land after the refusal on a slow machine.
    QVERIFY(presenter->tips.contains(KvLocalized(KV_KEY("progress"))));

    QTRY_VERIFY(!tool->logic().batch().isRunning());
    // The failure tip quotes the file name in curly quotes.
    QVERIFY(presenter->tips.contains(
        KvLocalized(KV_KEY("mass_download_failed")).arg(QStringLiteral("“3号a.rob”")).arg(3)));
    QVERIFY(!usbHid::sharedManager()->download);
    // Once the faults are cleared the board answers again, so the console can be used.
    backend->board().clearFaults();
    bar->clickAt(consoleTab);
    settle();
    QCOMPARE(delegate->tabView()->currentIndex(), 0);
    KvMainViewController *normal = delegate->vc();
    // The action count is taken relative to before, because earlier tests left actions in the
    // shared console.
    const qsizetype before = normal->logic().actionCount();
    normal->controlWithTag(KvTags::kTagAddAction)->click();
    settle();
    QCOMPARE(normal->logic().actionCount(), before + 1);
    ActionGroupDownload::setAcknowledgementTimeoutMs(
        ActionGroupDownload::kDefaultAcknowledgementTimeoutMs);
}

void TestAppDelegate::tabLabelsFollowTheLanguage()
{
    QObject screen;
    LanguageSelection selection(&screen);
    selection.applyStoredChoice();
    selection.setLanguage(LanguageSelection::kTraditional);
    KvTabView *tabs = delegate->tabView();
    QCOMPARE(tabs->tabText(0), KvLocalized("normal_mode"));
    QCOMPARE(tabs->tabText(2), KvLocalized("servo_adjust"));
    // The robot tab keeps its fixed label in every language.
    QCOMPARE(tabs->tabText(1), QStringLiteral("Ravik"));
    const QString traditional = tabs->tabText(0);
    selection.setLanguage(LanguageSelection::kEnglish);
    // After the switch back to English, the label changes from the Traditional text.
    QVERIFY(tabs->tabText(0) != traditional);
    QCOMPARE(tabs->tabText(0), KvLocalized("normal_mode"));
}

void TestAppDelegate::zoomedWindowIsNotMovableByBackground()
{
    KvWindow *window = delegate->window();
    // The wide-screen rule leaves the window resizable, so it can zoom.
    delegate->applyWindowSizeRule(QSize(1920, 1080), QSize(1920, 1032));
    window->show();
    window->zoom();
    QTRY_VERIFY(window->isZoomed());
    // A zoomed window cannot be dragged by its background, and unzooming allows it again.
    QVERIFY(!window->isMovableByWindowBackground());
    window->zoom();
    QTRY_VERIFY(!window->isZoomed());
    QVERIFY(window->isMovableByWindowBackground());
}

namespace {

// The window, shown and active, as a user has it in front of them.
KvWindow *activeWindow(AppDelegate &delegate)
{
    KvWindow *window = delegate.window();
    delegate.applyWindowSizeRule(QSize(1920, 1080), QSize(1920, 1032));
    window->showNormal();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // Returns null if the window does not become active in time, so callers must check the result.
    return QTest::qWaitForWindowActive(window) ? window : nullptr;
}

// A point on the bar away from the tabs, the title and the icons.
QPoint besideTheTabs(const KvTopBlackView *bar)
{
    // y=6 is above the tab tops, which start near y=10 on the bar.
    return {bar->width() / 3, 6};
}

} // namespace

void TestAppDelegate::tabsRefusedWhileTheLinkIsBusy_data()
{
    QTest::addColumn<bool>("serial");
    QTest::addColumn<bool>("download");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("message");
    QTest::newRow("serial port open, other tab") << true << false << 1 << "operation_fail";
    QTest::newRow("serial port open, highlighted tab") << true << false << 0 << "operation_fail";
    QTest::newRow("download, other tab") << false << true << 2 << "progress";
    // A download refuses every tab, but a press on the highlighted tab shows no tip; an open
    // serial port refuses even the highlighted tab with operation_fail.
    QTest::newRow("download, highlighted tab") << false << true << 0 << "";
}

void TestAppDelegate::tabsRefusedWhileTheLinkIsBusy()
{
    QFETCH(bool, serial);
    QFETCH(bool, download);
    QFETCH(int, tab);
    QFETCH(QString, message);
    if (serial)
        openSerialPort();
    // The download flag is set directly, with no batch running.
    usbHid::sharedManager()->download = download;
    KvTopBlackView *bar = delegate->viewTop();
    bar->grab();
    const QPolygonF outline = bar->paths()[tab];
    bar->clickAt(outline.boundingRect().center());
    settle();
    // The refusal leaves both the highlight and the shown screen on 0.
    QCOMPARE(bar->index(), 0);
    QCOMPARE(delegate->tabView()->currentIndex(), 0);
    QCOMPARE(presenter->tips,
             message.isEmpty() ? QStringList{} : QStringList{KvLocalized(message)});
}

void TestAppDelegate::keysSwitchScreens_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<int>("to");
    QTest::newRow("Ctrl+Tab") << 0 << (Qt::CTRL | Qt::Key_Tab) << 1;
    // Moving forward from the last screen wraps to the first, and moving back from the first wraps
    // to the last.
    QTest::newRow("Ctrl+Tab wraps") << 2 << (Qt::CTRL | Qt::Key_Tab) << 0;
    QTest::newRow("Ctrl+PageDown") << 1 << (Qt::CTRL | Qt::Key_PageDown) << 2;
    // Qt reports Shift+Tab as Key_Backtab, so that is the key sent.
    QTest::newRow("Ctrl+Shift+Tab wraps") << 0 << (Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab) << 2;
    QTest::newRow("Ctrl+PageUp") << 2 << (Qt::CTRL | Qt::Key_PageUp) << 1;
    QTest::newRow("Ctrl+3") << 0 << (Qt::CTRL | Qt::Key_3) << 2;
    QTest::newRow("Ctrl+1") << 2 << (Qt::CTRL | Qt::Key_1) << 0;
}

void TestAppDelegate::keysSwitchScreens()
{
    QFETCH(int, from);
    QFETCH(QKeyCombination, keys);
    QFETCH(int, to);
    KvWindow *window = activeWindow(*delegate);
    QVERIFY(window);
    delegate->viewTop()->setIndex(from);
    delegate->tabView()->setCurrentIndex(from);
    // The keys go to the focused widget, as a user's keys would, falling back to the window.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, keys.key(),
                    keys.keyboardModifiers());
    settle();
    QCOMPARE(delegate->tabView()->currentIndex(), to);
    // The key switch moves the bar's highlight as well as the shown screen.
    QCOMPARE(delegate->viewTop()->index(), to);
}

void TestAppDelegate::topBarIsReachedAndOperatedByKeyboard()
{
    KvWindow *window = activeWindow(*delegate);
    QVERIFY(window);
    KvTopBlackView *bar = delegate->viewTop();
    window->setFocus();
    bool reached = false;
    // The loop is capped at 200 presses so a focus chain that never reaches the bar ends the test
    // instead of looping forever.
    for (int press = 0; press < 200 && !reached; ++press) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                        Qt::Key_Tab);
        reached = QApplication::focusWidget() == bar;
    }
    QVERIFY2(reached, "Tab never reaches the top bar");
    QCOMPARE(bar->drawnItemFocused(), 0); // the shown screen's tab
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(bar);
    QVERIFY(face->focusChild());
    QCOMPARE(face->focusChild()->text(QAccessible::Name), bar->tabTitle(0));
    QVERIFY(face->child(0)->state().focused);

    // Arrow keys move only the focus between items; Space or Return selects the focused tab.
    QTest::keyClick(bar, Qt::Key_Right);
    settle();
    QTest::keyClick(bar, Qt::Key_Right);
    settle();
    QCOMPARE(bar->drawnItemFocused(), 2);
    QTest::keyClick(bar, Qt::Key_Space);
    settle();
    QCOMPARE(delegate->tabView()->currentIndex(), 2);
    QTest::keyClick(bar, Qt::Key_Left);
    settle();
    QTest::keyClick(bar, Qt::Key_Return);
    settle();
    QCOMPARE(delegate->tabView()->currentIndex(), 1);

    // Past the tabs come the icons as drawn: minimise, zoom, close.
    QTest::keyClick(bar, Qt::Key_End);
    settle();
    QCOMPARE(face->focusChild()->text(QAccessible::Name), KvLocalized("close_window"));
    QTest::keyClick(bar, Qt::Key_Left);
    settle();
    QCOMPARE(face->focusChild()->text(QAccessible::Name), KvLocalized("zoom_window"));
    // Keypad Enter and Space each toggle zoom on the zoom icon.
    QTest::keyClick(bar, Qt::Key_Enter, Qt::KeypadModifier);
    settle();
    QTRY_VERIFY(window->isZoomed());
    QTest::keyClick(bar, Qt::Key_Space);
    settle();
    QTRY_VERIFY(!window->isZoomed());

    // Tab goes on round the window instead of staying anywhere.
    QTest::keyClick(bar, Qt::Key_Tab);
    settle();
    QVERIFY(QApplication::focusWidget() != bar);
    QVERIFY(QApplication::focusWidget() != window);
}

void TestAppDelegate::doubleClickBesideTheTabsTogglesZoom()
{
    KvWindow *window = activeWindow(*delegate);
    QVERIFY(window);
    KvTopBlackView *bar = delegate->viewTop();
    QSignalSpy moves(window, &KvWindow::windowWillMove);
    // A single click, then a double click, on the same spot beside the tabs.
    QTest::mouseClick(bar, Qt::LeftButton, {}, besideTheTabs(bar));
    settle();
    QTest::mouseDClick(bar, Qt::LeftButton, {}, besideTheTabs(bar));
    QTRY_VERIFY(window->isZoomed());
    // The clicks never handed the pointer to the window system.
    QCOMPARE(moves.count(), 0);
    // The same gesture again toggles zoom off; the shown screen stays 0.
    QTest::mouseClick(bar, Qt::LeftButton, {}, besideTheTabs(bar));
    settle();
    QTest::mouseDClick(bar, Qt::LeftButton, {}, besideTheTabs(bar));
    QTRY_VERIFY(!window->isZoomed());
    QCOMPARE(delegate->tabView()->currentIndex(), 0);
}

void TestAppDelegate::onlyADragOnTheBarMovesTheWindow()
{
    KvWindow *window = activeWindow(*delegate);
    QVERIFY(window);
    KvTopBlackView *bar = delegate->viewTop();
    QSignalSpy moves(window, &KvWindow::windowWillMove);
    const QPoint start = besideTheTabs(bar);
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    // A 1-point move is below the drag distance, so no move starts.
    QTest::mouseMove(bar, start + QPoint(1, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, start + QPoint(1, 0));
    settle();
    QCOMPARE(moves.count(), 0);

    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    // A move past the drag distance with the left button held starts exactly one window move.
    QMouseEvent drag(QEvent::MouseMove, start + QPoint(QApplication::startDragDistance() + 5, 0),
                     bar->mapToGlobal(start), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &drag);
    QCOMPARE(moves.count(), 1);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, start);
    settle();
}

void TestAppDelegate::zoomIsRememberedForTheNextStart()
{
    KvWindow *window = activeWindow(*delegate);
    QVERIFY(window);
    window->zoom();
    QTRY_VERIFY(window->isZoomed());
    // Closing the window keeps the zoom in settings for the next start.
    window->close();

    // Started again: a new process builds a new window.
    AppDelegate next;
    next.showWindow();
    QVERIFY(next.window()->isZoomed());
    next.window()->close();

    // And the same process, reopened, brings the zoomed window back zoomed.
    delegate->applicationShouldHandleReopen();
    QVERIFY(window->isVisible());
    QVERIFY(window->isZoomed());
    // Unzooming is stored too, so the next new window starts unzoomed.
    window->zoom();
    QTRY_VERIFY(!window->isZoomed());

    AppDelegate unzoomed;
    unzoomed.showWindow();
    QVERIFY(!unzoomed.window()->isZoomed());
    unzoomed.window()->close();
}

void TestAppDelegate::reopenBringsTheSameWindowBack()
{
    KvWindow *window = delegate->window();
    window->show();
    // Reopening keeps screen 1, the screen shown before the close.
    delegate->selectTitleIndex(1);
    window->close();
    QVERIFY(!window->isVisible());
    delegate->applicationShouldHandleReopen();
    QVERIFY(window->isVisible());
    QCOMPARE(delegate->window(), window);
    QCOMPARE(delegate->tabView()->currentIndex(), 1);
}

void TestAppDelegate::secondStartHandsOverToTheFirst()
{
    // The name, which includes the process id, is set before either instance is built, so neither
    // meets another running copy.
    qputenv("CALYXOR_INSTANCE_NAME", QByteArrayLiteral("calyxor-test-") +
                                         QByteArray::number(QCoreApplication::applicationPid()));
    SingleInstance first;
    int reopened = 0;
    // With no instance listening, handing over fails, so this instance becomes the first.
    QVERIFY(!first.handOverToRunningInstance());
    QVERIFY(first.listen([&reopened] { ++reopened; }));
    SingleInstance second;
    // The second start finds the listener, and the first instance's callback counts one reopen
    // once events are processed.
    QVERIFY(second.handOverToRunningInstance());
    QTRY_COMPARE(reopened, 1);
}

QTEST_MAIN(TestAppDelegate)
#include "tst_appdelegate.moc"
