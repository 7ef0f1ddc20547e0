// Quitting never throws work away: every way of ending the program asks
// about unsaved actions first, and a closed window shows that the program
// still runs where the desktop has a status area.
#include "Api/usbHid.h"
#include "AppDelegate.h"
#include "AppQuit.h"
#include "AppStatusIcon.h"
#include "Base/BundleEx.h"
#include "Base/LanguageSelection.h"
#include "Classes/Logic/console/KvConsoleLogic.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/Logic/list/KvActionListEditor.h"
#include "Classes/Model/KvToolsFiles.h"
#include "Classes/VC/console/KvConsoleUndo.h"
#include "Classes/VC/console/KvMainViewController.h"
#include "Classes/VC/robot/KvRavikViewController.h"
#include "Classes/View/topbar/KvTopBlackView.h"
#include "Classes/View/window/KvTabView.h"
#include "Classes/View/window/KvWindow.h"
#include "KvConsoleLogicTestAccess.h"
#include "ScriptedPresenter.h"
#include "SessionShutdown.h"
#include "Settle.h"
#include "SingleInstance.h"
#include "VirtualHidBackend.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

// The session manager's side of a session that ends, as a script.
struct ScriptedSession : SessionShutdown
{
    // Counts every time the quit handling asks for a turn to interact, then answers with the
    // scripted flag. A count of zero shows the session manager was never kept waiting.
    bool allowsInteraction() override
    {
        ++interactionRequests;
        return interaction;
    }
    // A count of one means the session was asked not to end, whether the user cancelled or no
    // question could be asked.
    void cancel() override { ++cancels; }

    // True by default. aSessionThatCannotAskIsAskedToWait sets it to false to script a session
    // that forbids questions.
    bool interaction = true;
    int interactionRequests = 0;
    int cancels = 0;
};

// Keeps the application's own handling of a quit from running in a test
// (it would end the test's event loops): whoever watched it saw it first.
struct QuitStopper : QObject
{
    // Returning true swallows only a Quit event aimed at the application object; every other event
    // passes on. Qt activates the filter installed last first, so a watcher installed after this
    // one still sees the Quit.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return watched == qApp && event->type() == QEvent::Quit;
    }
};

// The five routes into a quit that quitBy can drive; the data tables pick rows by these values.
enum class Way
{
    CtrlQ,
    Session,
    SecondInstance,
    WindowSystemClose,
    CloseIcon,
};

// What the action file at path holds, read back as the console would open it.
template <class Logic> bool fileHoldsTheList(const QString &path, const Logic &logic)
{
    // The file is parsed with the same reader the console uses to open a list, so a match means
    // reopening it gives back the same list.
    const KvTools::FileBytes file = KvTools::readFileBytes(path);
    const auto read = KvTools::readActions(file.bytes);
    // A different count fails at once. A list of zero records and a file read as zero records
    // count as equal.
    if (read.size() != logic.actionCount())
        return false;
    for (qsizetype i = 0; i < read.size(); ++i) {
        // Records must match in order, index by index, on both time and action; the first
        // difference stops the comparison.
        if (read[i].time != logic.recordAt(i).time || read[i].action != logic.recordAt(i).action)
            return false;
    }
    return true;
}

} // namespace

// The delegate, and with it the window and both consoles, lives across all tests. The presenter,
// folder, AppQuit and single-instance listener are rebuilt in init for each test.
class TestAppQuit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void unsavedActionsAreAskedAbout_data();
    void unsavedActionsAreAskedAbout();
    void nothingUnsavedEndsWithoutAQuestion_data();
    void nothingUnsavedEndsWithoutAQuestion();
    void everyChangeToAnOpenedListIsAskedAbout_data();
    void everyChangeToAnOpenedListIsAskedAbout();
    void bothConsolesAreNamedAndSavedInTurn();
    void anUnfinishedSaveKeepsTheProgram_data();
    void anUnfinishedSaveKeepsTheProgram();
    void aRunningListIsNotSavedAndSaysWhy();
    void onlyOneQuestionAtATime();
    void aSessionThatCannotAskIsAskedToWait();
    void theApplicationsOwnQuitClosesTheWindowUnasked();
    void aClosedWindowShowsTheProgramRuns_data();
    void aClosedWindowShowsTheProgramRuns();
    void statusIconQuitAsksFirst();
    void statusIconSpeaksTheChosenLanguage();

private:
    // Performs the way of quitting; the session is used only by its own way.
    void quitBy(Way way, ScriptedSession &session);
    void addActions(KvConsoleScreen *console, int count);
    void emptyList(KvConsoleScreen *console);

    // Created once in initTestCase and shared, so cleanup must return both consoles to an empty,
    // stopped state and select the first tab again.
    std::unique_ptr<AppDelegate> delegate;
    // Scripted answers for questions, save and open panels; it records the questions, panels and
    // tips it was shown, which the tests compare.
    std::unique_ptr<ScriptedPresenter> presenter;
    std::unique_ptr<AppQuit> quit;
    // Listener for handovers from a second start. A quit handed over counts in channelQuits and
    // goes to quit->requestQuit().
    std::unique_ptr<SingleInstance> running;
    // Save targets live here, so every test starts with no files and they are removed in cleanup.
    std::unique_ptr<QTemporaryDir> folder;
    int channelQuits = 0; // quit requests the running instance was handed
};

void TestAppQuit::initTestCase()
{
    // Starts from default settings, so nothing stored by an earlier run carries into these tests.
    QSettings().clear();
    // Set before the delegate launches, so anything the launch does through usbHid goes to the
    // virtual backend.
    usbHid::useBackend(std::make_unique<VirtualHidBackend>());
    delegate = std::make_unique<AppDelegate>();
    delegate->applicationDidFinishLaunching();
    // Gives the window size rule fixed screen sizes instead of the machine's own.
    delegate->applyWindowSizeRule(QSize(1920, 1080), QSize(1920, 1032));
    // The name carries this process id, so two runs of the test at the same time get different
    // instance names.
    qputenv("CALYXOR_INSTANCE_NAME", QByteArrayLiteral("calyxor-tst-appquit-") +
                                         QByteArray::number(QCoreApplication::applicationPid()));
}

void TestAppQuit::init()
{
    presenter = std::make_unique<ScriptedPresenter>();
    folder = std::make_unique<QTemporaryDir>();
    // Each test gets a new AppQuit bound to the shared delegate, so state from a question in one
    // test cannot leak into the next.
    quit = std::make_unique<AppQuit>(*delegate);
    // With no status area, closing the window is a quit request. Tests that need the status icon
    // override this to return true.
    quit->setStatusAreaCheck([] { return false; });
    running = std::make_unique<SingleInstance>();
    channelQuits = 0;
    // Only the quit callback does anything here. QVERIFY fails the test if the listener cannot
    // start.
    QVERIFY(running->listen([] {},
                            [this] {
                                ++channelQuits;
                                quit->requestQuit();
                            }));
    // The window must be shown and active because Ctrl+Q and mouse clicks go to it. Tests that
    // hide it are undone here by the next init.
    KvWindow *window = delegate->window();
    window->showNormal();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void TestAppQuit::cleanup()
{
    // The listener goes first and queued handovers are settled before quit is destroyed, because
    // the listener's callback calls into quit.
    running.reset();
    settle();
    quit.reset();
    // Both consoles are reset: the run is marked stopped (aRunningListIsNotSavedAndSaysWhy clears
    // that flag) and every action is deleted.
    for (KvConsoleScreen *console : {static_cast<KvConsoleScreen *>(delegate->vc()),
                                     static_cast<KvConsoleScreen *>(delegate->vc1())}) {
        KvConsoleLogicTestAccess::setRunStopped(console->consoleLogic(), true);
        emptyList(console);
    }
    // Some tests switch to the second tab; the next test expects the first one.
    delegate->selectTitleIndex(0);
    presenter.reset();
    folder.reset();
}

void TestAppQuit::addActions(KvConsoleScreen *console, int count)
{
    // One click of the add control adds one action; settling once after all clicks lets queued
    // updates reach the unsaved state.
    for (int i = 0; i < count; ++i)
        console->controlWithTag(KvTags::kTagAddAction)->click();
    settle();
}

void TestAppQuit::emptyList(KvConsoleScreen *console)
{
    KvConsoleLogic &logic = console->consoleLogic();
    // Deletes until the count reaches zero, so an already empty list gets no clicks.
    while (logic.actionCount() > 0)
        logic.buttonClick(KvTags::kTagDeleteAction);
    settle();
}

// Each case only starts the quit. The question is expected later from the event loop, which
// callers wait for with QTRY.
void TestAppQuit::quitBy(Way way, ScriptedSession &session)
{
    KvWindow *window = delegate->window();
    switch (way) {
    case Way::CtrlQ:
        QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
        break;
    case Way::Session:
        // commitData is called directly with the scripted session; it returns before the final
        // check, since that check is only for input events.
        quit->commitData(session);
        return; // the session manager waits for the answer
    case Way::SecondInstance:
        // A second SingleInstance object acts as the new start and hands the quit to the listener
        // set up in init.
        QVERIFY(SingleInstance().handOverToRunningInstance(SingleInstance::Request::Quit));
        break;
    case Way::WindowSystemClose:
        // Without a status area the close becomes a quit request, so the window must stay visible
        // while the question is pending.
        window->windowHandle()->close();
        QVERIFY(window->isVisible());
        break;
    case Way::CloseIcon: {
        KvTopBlackView *bar = delegate->viewTop();
        // The first rectangle of the top bar is clicked at its centre, the close icon here; the
        // window stays open just as with the system's close.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->rects()[0].center().toPoint());
        QVERIFY(window->isVisible());
        break;
    }
    }
    // Never inside the input that asked.
    QVERIFY(presenter->questions.isEmpty());
}

// Five ways times three choices make fifteen rows, named like "Ctrl+Q, save".
void TestAppQuit::unsavedActionsAreAskedAbout_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<SaveChoice>("choice");
    const QList<std::pair<const char *, Way>> ways{
        {"Ctrl+Q", Way::CtrlQ},
        {"session ends", Way::Session},
        {"calyxor --quit", Way::SecondInstance},
        {"window system's close, no status area", Way::WindowSystemClose},
        {"close icon, no status area", Way::CloseIcon},
    };
    const QList<std::pair<const char *, SaveChoice>> choices{
        {"save", SaveChoice::Save},
        {"discard", SaveChoice::Discard},
        {"cancel", SaveChoice::Cancel},
    };
    for (const auto &[wayName, way] : ways) {
        for (const auto &[choiceName, choice] : choices)
            QTest::addRow("%s, %s", wayName, choiceName) << way << choice;
    }
}

// For every way and every answer, three new actions give exactly one question naming the normal
// console.
void TestAppQuit::unsavedActionsAreAskedAbout()
{
    QFETCH(Way, way);
    QFETCH(SaveChoice, choice);
    KvMainViewController *console = delegate->vc();
    addActions(console, 3);
    const KvConsoleLogic &logic = console->consoleLogic();
    QVERIFY(logic.listEditor().hasUnsavedActions());
    const QString path = folder->filePath(QStringLiteral("walk.rob"));
    // The scripted choice answers the question; the path answers the save panel, used only when
    // Save is chosen.
    presenter->choices = {choice};
    presenter->saveAnswers = {path};
    QSignalSpy quits(quit.get(), &AppQuit::quitConfirmed);
    ScriptedSession session;

    quitBy(way, session);

    // QTRY waits because the question comes after quitBy has returned.
    QTRY_COMPARE(presenter->questions,
                 QStringList{KvLocalized(QStringLiteral("quit_unsaved_one"))
                                 .arg(KvLocalized(QStringLiteral("normal_mode")))});
    QVERIFY(!quit->isAsking());
    const bool ends = choice != SaveChoice::Cancel;
    // On the session route AppQuit never confirms the quit itself; a refusal shows only as a
    // cancel to the session manager.
    if (way == Way::Session) {
        // The session manager ends the program once it may.
        QCOMPARE(session.cancels, ends ? 0 : 1);
        QCOMPARE(quits.size(), 0);
    } else {
        QCOMPARE(quits.size(), ends ? 1 : 0);
    }
    // Even Discard keeps the three actions in memory; only the save state and the file differ by
    // choice.
    QCOMPARE(logic.actionCount(), 3);
    QCOMPARE(logic.listEditor().hasUnsavedActions(), choice != SaveChoice::Save);
    QCOMPARE(QFileInfo::exists(path), choice == SaveChoice::Save);
    if (choice == SaveChoice::Save)
        QVERIFY(fileHoldsTheList(path, logic));
    // The window is still shown in every case, including a confirmed quit.
    QVERIFY(delegate->window()->isVisible());
}

// The list column tells how the console reaches a state with nothing unsaved: saved to a file,
// emptied, or opened from a file.
void TestAppQuit::nothingUnsavedEndsWithoutAQuestion_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("list");
    QTest::newRow("Ctrl+Q, saved list") << Way::CtrlQ << "saved";
    QTest::newRow("Ctrl+Q, list emptied") << Way::CtrlQ << "emptied";
    QTest::newRow("Ctrl+Q, list opened") << Way::CtrlQ << "opened";
    QTest::newRow("session ends, saved list") << Way::Session << "saved";
    QTest::newRow("calyxor --quit, saved list") << Way::SecondInstance << "saved";
    QTest::newRow("window system's close, saved list") << Way::WindowSystemClose << "saved";
    QTest::newRow("close icon, list emptied") << Way::CloseIcon << "emptied";
}

void TestAppQuit::nothingUnsavedEndsWithoutAQuestion()
{
    QFETCH(Way, way);
    QFETCH(QString, list);
    KvMainViewController *console = delegate->vc();
    // Two actions are saved to a.rob, the list is emptied, and the same file is opened again, so
    // the console holds two actions loaded from a file.
    if (list == QStringLiteral("opened")) {
        const QString path = folder->filePath(QStringLiteral("a.rob"));
        addActions(console, 2);
        presenter->saveAnswers = {path};
        console->consoleLogic().buttonClick(KvTags::kTagSaveAction);
        emptyList(console);
        presenter->openAnswers = {{path}};
        console->consoleLogic().buttonClick(KvTags::kTagOpenAction);
        QCOMPARE(console->consoleLogic().actionCount(), 2);
    } else {
        addActions(console, 2);
        if (list == QStringLiteral("saved")) {
            presenter->saveAnswers = {folder->filePath(QStringLiteral("a.rob"))};
            console->consoleLogic().buttonClick(KvTags::kTagSaveAction);
        } else {
            // Adding two actions and deleting both leaves nothing unsaved, even though the list
            // was changed.
            emptyList(console);
        }
    }
    QVERIFY(!console->consoleLogic().listEditor().hasUnsavedActions());
    // The panel count is taken after the setup's own panels, so the final compare shows the quit
    // opened none.
    const qsizetype panels = presenter->panels.size();
    QSignalSpy quits(quit.get(), &AppQuit::quitConfirmed);
    ScriptedSession session;

    quitBy(way, session);

    // On the session route nothing is cancelled and no turn to interact is even requested.
    if (way == Way::Session) {
        QCOMPARE(session.cancels, 0);
        // The session manager is not kept waiting for a turn to ask.
        QCOMPARE(session.interactionRequests, 0);
    } else {
        QTRY_COMPARE(quits.size(), 1);
    }
    QVERIFY(presenter->questions.isEmpty());
    QCOMPARE(presenter->panels.size(), panels);
}

// Four kinds of change to a list just opened from a file, each of which must make it unsaved
// again.
void TestAppQuit::everyChangeToAnOpenedListIsAskedAbout_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("add") << "add";
    QTest::newRow("a time typed into its cell") << "cell";
    QTest::newRow("a paste from the table's menu") << "menu paste";
    QTest::newRow("undo") << "undo";
}

void TestAppQuit::everyChangeToAnOpenedListIsAskedAbout()
{
    QFETCH(QString, change);
    KvMainViewController *console = delegate->vc();
    KvConsoleLogic &logic = console->consoleLogic();
    const QString path = folder->filePath(QStringLiteral("a.rob"));
    // Saving two actions and reopening the file gives a clean, opened list to change.
    addActions(console, 2);
    presenter->saveAnswers = {path};
    logic.buttonClick(KvTags::kTagSaveAction);
    presenter->openAnswers = {{path}};
    logic.buttonClick(KvTags::kTagOpenAction);
    QVERIFY(!logic.listEditor().hasUnsavedActions());

    if (change == QStringLiteral("add")) {
        addActions(console, 1);
    } else if (change == QStringLiteral("cell")) {
        // Types 1500 into the time cell of the first row; the record's time must then read 1500.
        logic.setValueAt(0, QStringLiteral("1500"), QStringLiteral("time"));
        QCOMPARE(logic.recordAt(0).time, 1500);
    } else if (change == QStringLiteral("menu paste")) {
        // Copy then copy down adds one row, so the two opened actions become three.
        logic.menuclick(KvTags::kMenuCopy);
        logic.menuclick(KvTags::kMenuCopyDown);
        QCOMPARE(logic.actionCount(), 3);
    } else {
        // The undo step leaves two actions, yet it must still count as a change.
        console->undoHistory().undoAction()->trigger();
        settle();
        QCOMPARE(logic.actionCount(), 2);
    }
    settle();
    QVERIFY(logic.listEditor().hasUnsavedActions());
    QSignalSpy quits(quit.get(), &AppQuit::quitConfirmed);

    // The quit is requested directly; only the question matters here, so no choice is scripted and
    // no quit may follow yet.
    quit->requestQuit();

    QTRY_COMPARE(presenter->questions.size(), 1);
    QCOMPARE(quits.size(), 0);
}

// The normal console gets two actions and, after switching to its tab, the Ravik console gets one.
// A single question names both.
void TestAppQuit::bothConsolesAreNamedAndSavedInTurn()
{
    KvMainViewController *console = delegate->vc();
    KvRavikViewController *robot = delegate->vc1();
    addActions(console, 2);
    delegate->selectTitleIndex(1);
    addActions(robot, 1);
    const QString first = folder->filePath(QStringLiteral("normal.rob"));
    const QString second = folder->filePath(QStringLiteral("ravik.rob"));
    presenter->choices = {SaveChoice::Save};
    // One Save answer saves both consoles in turn, so the panel answers are consumed in that
    // order: the normal list first, the Ravik list second.
    presenter->saveAnswers = {first, second};
    QSignalSpy quits(quit.get(), &AppQuit::quitConfirmed);

    quit->requestQuit();

    QTRY_COMPARE(quits.size(), 1);
    QCOMPARE(presenter->questions, QStringList{KvLocalized(QStringLiteral("quit_unsaved_both"))
                                                   .arg(KvLocalized(QStringLiteral("normal_mode")),
                                                        KvLocalized(QStringLiteral("Ravik")))});
    QVERIFY(fileHoldsTheList(first, console->consoleLogic()));
    // The Ravik file is read with its own reader. It must hold the one action the robot console
    // has.
    const auto robotActions = KvTools::readRavikActions(KvTools::readFileBytes(second).bytes);
    QCOMPARE(robotActions.size(), 1);
    QCOMPARE(robotActions.first().action, robot->consoleLogic().recordAt(0).action);
    QVERIFY(quit->unsavedConsoles().isEmpty());
}

// An empty answer cancels a panel; "folder" answers with the folder itself, which cannot be
// written as a file.
void TestAppQuit::anUnfinishedSaveKeepsTheProgram_data()
{
    QTest::addColumn<QStringList>("saveAnswers"); // "" cancels a panel; "folder": a folder
    QTest::addColumn<int>("unsavedLeft");
    QTest::addColumn<QString>("tip");
    // Cancelling the first panel leaves both consoles unsaved; cancelling the second leaves only
    // the Ravik console unsaved, since the normal one was saved.
    QTest::newRow("first panel cancelled") << QStringList{""} << 2 << "";
    QTest::newRow("second panel cancelled") << QStringList{"normal.rob", ""} << 1 << "";
    QTest::newRow("first file not written") << QStringList{"folder"} << 2 << "file_not_saved";
}

void TestAppQuit::anUnfinishedSaveKeepsTheProgram()
{
    QFETCH(QStringList, saveAnswers);
    QFETCH(int, unsavedLeft);
    QFETCH(QString, tip);
    addActions(delegate->vc(), 2);
    delegate->selectTitleIndex(1);
    addActions(delegate->vc1(), 1);
    presenter->choices = {SaveChoice::Save};
    // Maps each scripted answer to a path: the folder, a null string to cancel, or a file name
    // inside the folder.
    for (const QString &answer : saveAnswers) {
        if (answer == QStringLiteral("folder"))
            presenter->saveAnswers.append(folder->path());
        else
            presenter->saveAnswers.append(answer.isEmpty() ? QString() : folder->filePath(answer));
    }
    QSignalSpy quits(quit.get(), &AppQuit::quitConfirmed);

    quit->requestQuit();

    QTRY_VERIFY(!quit->isAsking());
    QCOMPARE(presenter->questions.size(), 1);
    QCOMPARE(quits.size(), 0);
    QCOMPARE(quit->unsavedConsoles().size(), unsavedLeft);
    // As many panels as answers shows the save stopped at the failed one and opened no further
    // panel.
    QCOMPARE(presenter->panels.size(), saveAnswers.size()); // no panel after the one that failed
    QCOMPARE(presenter->tips.size(), tip.isEmpty() ? 0 : 1);
    if (!tip.isEmpty())
        QVERIFY(presenter->tips.first().startsWith(
            KvLocalized(tip).section(QStringLiteral("%1"), 0, 0)));
    // A save that does not finish drops nothing: both consoles keep their actions.
    QCOMPARE(delegate->vc()->consoleLogic().actionCount(), 2);
    QCOMPARE(delegate->vc1()->consoleLogic().actionCount(), 1);
}

// While a list runs, Save on the question opens no panel; a tip naming the console explains why,
// and the quit stops.
void TestAppQuit::aRunningListIsNotSavedAndSaysWhy()
{
    KvMainViewController *console = delegate->vc();
    addActions(console, 2);
    // Marks the console's run as not stopped; cleanup sets it back for later tests.
    KvConsoleLogicTestAccess::setRunStopped(console->consoleLogic(), false);
    presenter->choices = {SaveChoice::Save};
    presenter->saveAnswers = {folder->filePath(QStringLiteral("walk.rob"))};
    QSignalSpy quits(quit.get(), &AppQuit::quitConfirmed);

    quit->requestQuit();

    QTRY_VERIFY(!quit->isAsking());
    QCOMPARE(presenter->tips, QStringList{KvLocalized(QStringLiteral("quit_save_during_run"))
                                              .arg(KvLocalized(QStringLiteral("normal_mode")))});
    QVERIFY(presenter->panels.isEmpty());
    QCOMPARE(quits.size(), 0);
    QVERIFY(console->consoleLogic().listEditor().hasUnsavedActions());
}

// Requests that come while the question is on its way or open (the keys
// twice, another start, a close, the session) add no second question; once
// it is answered, the next request asks again.
void TestAppQuit::onlyOneQuestionAtATime()
{
    // whileShown runs while the question is open and fires every other kind of request. The lambda
    // captures window and session by reference, and both outlive it.
    addActions(delegate->vc(), 1);
    KvWindow *window = delegate->window();
    ScriptedSession session;
    presenter->whileShown = [&] {
        quit->requestQuit();
        QVERIFY(SingleInstance().handOverToRunningInstance(SingleInstance::Request::Quit));
        // A close that returns false was refused, not turned into a second question.
        QVERIFY(!window->close());
        quit->commitData(session);
        // QTRY runs the event loop, so the handed-over quit reaches the listener while the
        // question is still open.
        QTRY_COMPARE(channelQuits, 1);
    };
    QSignalSpy quits(quit.get(), &AppQuit::quitConfirmed);

    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);

    // Two Ctrl+Q presses and four requests inside whileShown still give one question, and
    // mostShownAtOnce confirms one was never stacked on another.
    QTRY_COMPARE(presenter->questions.size(), 1);
    QTRY_VERIFY(!quit->isAsking());
    settle();
    QCOMPARE(presenter->questions.size(), 1);
    QCOMPARE(presenter->mostShownAtOnce, 1);
    // The session did not end under the open question.
    QCOMPARE(session.cancels, 1);
    QCOMPARE(quits.size(), 0);

    // With whileShown cleared and Discard scripted, the next request asks a fresh question and
    // ends with a confirmed quit.
    presenter->whileShown = {};
    presenter->choices = {SaveChoice::Discard};
    quit->requestQuit();
    QTRY_COMPARE(quits.size(), 1);
    QCOMPARE(presenter->questions.size(), 2);
}

// Without leave to ask, the work is neither saved nor dropped: the session
// is asked to wait.
void TestAppQuit::aSessionThatCannotAskIsAskedToWait()
{
    // Two unsaved actions and a session that forbids interaction: commitData must answer at once
    // with a cancel.
    addActions(delegate->vc(), 2);
    ScriptedSession session;
    session.interaction = false;

    quit->commitData(session);

    QCOMPARE(session.cancels, 1);
    QVERIFY(presenter->questions.isEmpty());
    QVERIFY(presenter->panels.isEmpty());
    QVERIFY(delegate->vc()->consoleLogic().listEditor().hasUnsavedActions());
    QCOMPARE(delegate->vc()->consoleLogic().actionCount(), 2);
}

// The application quitting (as the session manager ends it once the
// session's question was answered) closes its windows: the window closes
// without another question even where closing it would quit. A quit that
// did not end the program leaves the next close a quit request again.
void TestAppQuit::theApplicationsOwnQuitClosesTheWindowUnasked()
{
    // Swallows the Quit event so the test's own event loops keep running.
    QuitStopper stopper;
    qApp->installEventFilter(&stopper);
    // A new AppQuit is made after the stopper is installed, so it sees the Quit before the stopper
    // swallows it.
    quit = std::make_unique<AppQuit>(*delegate); // watches before the stopper
    // The new object does not inherit init's setting, so closing the window would quit unless the
    // Quit event changed that.
    quit->setStatusAreaCheck([] { return false; });
    addActions(delegate->vc(), 1);
    KvWindow *window = delegate->window();

    QEvent quitting(QEvent::Quit);
    // Sent synchronously, so the close that follows already sees the application quitting and is
    // accepted without a question.
    QCoreApplication::sendEvent(qApp, &quitting);
    QVERIFY(window->close());

    settle();
    QVERIFY(presenter->questions.isEmpty());
    // Once the stopper is gone, the quit counts as one that did not end the program: the shown
    // window's next close is refused and asks again.
    qApp->removeEventFilter(&stopper);
    window->show();
    QVERIFY(!window->close());
    QTRY_COMPARE(presenter->questions.size(), 1);
}

// The four ways to bring a closed window back while the program keeps running behind the status
// icon.
void TestAppQuit::aClosedWindowShowsTheProgramRuns_data()
{
    QTest::addColumn<QString>("back"); // how the window is brought back
    QTest::newRow("click on the icon") << "click";
    QTest::newRow("double click on the icon") << "double click";
    QTest::newRow("the icon's Open") << "open";
    QTest::newRow("a new start") << "start";
}

void TestAppQuit::aClosedWindowShowsTheProgramRuns()
{
    QFETCH(QString, back);
    // With a status area, closing the window hides it behind the icon instead of asking, even with
    // two unsaved actions.
    quit->setStatusAreaCheck([] { return true; });
    addActions(delegate->vc(), 2);
    // The second tab is selected before the close, so the check after restoring shows the window
    // comes back as it was left.
    delegate->selectTitleIndex(1);
    KvWindow *window = delegate->window();
    AppStatusIcon &icon = quit->statusIcon();
    QVERIFY(!icon.isShown());
    QSignalSpy quits(quit.get(), &AppQuit::quitConfirmed);

    KvTopBlackView *bar = delegate->viewTop();
    // The close icon hides the window: no question, no quit, and the icon appears.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->rects()[0].center().toPoint());

    QVERIFY(!window->isVisible());
    QVERIFY(icon.isShown());
    settle();
    QVERIFY(presenter->questions.isEmpty());
    QCOMPARE(quits.size(), 0);

    if (back == QStringLiteral("click"))
        icon.activate(QSystemTrayIcon::Trigger);
    else if (back == QStringLiteral("double click"))
        icon.activate(QSystemTrayIcon::DoubleClick);
    else if (back == QStringLiteral("open"))
        icon.openAction()->trigger();
    else
        delegate->applicationShouldHandleReopen();

    // Restoring shows the window, hides the icon again, and keeps both the selected tab and the
    // two actions.
    QVERIFY(window->isVisible());
    QVERIFY(!icon.isShown());
    QCOMPARE(delegate->tabView()->currentIndex(), 1);
    QCOMPARE(delegate->vc()->consoleLogic().actionCount(), 2);
    QVERIFY(presenter->questions.isEmpty());
}

// With a status area, closing through the window system only hides the window, so the icon's Quit
// is the way to end.
void TestAppQuit::statusIconQuitAsksFirst()
{
    quit->setStatusAreaCheck([] { return true; });
    addActions(delegate->vc(), 1);
    KvWindow *window = delegate->window();
    window->windowHandle()->close();
    QVERIFY(quit->statusIcon().isShown());
    QSignalSpy quits(quit.get(), &AppQuit::quitConfirmed);
    // Choices are used in order: Cancel answers the first question, Discard the second.
    presenter->choices = {SaveChoice::Cancel, SaveChoice::Discard};

    QAction *quitItem = quit->statusIcon().quitAction();
    quitItem->trigger();
    // Triggering Quit asks later, not inside the trigger, so no question exists yet.
    QVERIFY(presenter->questions.isEmpty());
    QTRY_VERIFY(!quit->isAsking());
    QCOMPARE(presenter->questions.size(), 1);
    // Cancelled: still running, still shown as running.
    QCOMPARE(quits.size(), 0);
    QVERIFY(!window->isVisible());
    QVERIFY(quit->statusIcon().isShown());

    // The second trigger asks again; with Discard the quit is confirmed and two questions have
    // been shown in all.
    quitItem->trigger();
    QTRY_COMPARE(quits.size(), 1);
    QCOMPARE(presenter->questions.size(), 2);
}

void TestAppQuit::statusIconSpeaksTheChosenLanguage()
{
    const AppStatusIcon &icon = quit->statusIcon();
    QCOMPARE(icon.openAction()->text(), KvLocalized(QStringLiteral("status_icon_open")));
    QCOMPARE(icon.quitAction()->text(), KvLocalized(QStringLiteral("status_icon_quit")));
    const QList<QAction *> items = icon.menu()->actions();
    // The menu holds exactly Open and Quit, in that order.
    QCOMPARE(items, (QList<QAction *>{icon.openAction(), icon.quitAction()}));
    const QString english = icon.quitAction()->text();
    // The QObject only serves as the selection's parent for the length of this test.
    QObject screen;
    LanguageSelection selection(&screen);
    selection.applyStoredChoice();
    // Switching language must retranslate the icon's texts right away; KvLocalized then gives the
    // new language's strings for the comparison.
    selection.setLanguage(LanguageSelection::kSimplified);
    QVERIFY(icon.quitAction()->text() != english);
    QCOMPARE(icon.quitAction()->text(), KvLocalized(QStringLiteral("status_icon_quit")));
    QCOMPARE(icon.openAction()->text(), KvLocalized(QStringLiteral("status_icon_open")));
    // Switching back must give the same quit text captured before the change.
    selection.setLanguage(LanguageSelection::kEnglish);
    QCOMPARE(icon.quitAction()->text(), english);
}

// QTEST_MAIN builds the QApplication that the window and status icon need, then runs each private
// slot in declaration order with init and cleanup around it.
QTEST_MAIN(TestAppQuit)
#include "tst_appquit.moc"
