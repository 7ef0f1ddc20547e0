/*
 * Checks KvConsoleLogic over ConsoleFixture's recording view, scripted presenter and virtual link:
 * the command gate through checkState, the download limit, list editing by buttons and menu, cell
 * edits, time and group field filtering, the total time text, and opening, merging, saving and
 * dropping action files. init makes a fresh normal console and cleanup drops it, so no list
 * carries over; tests that need a robot console build one over their own panel. Results are read
 * back from the console's data array, its list editor and the recorded view and tips.
 */
#include "Api/usbHid.h"
#include "Base/BundleEx.h"
#include "Classes/Logic/console/KvConsoleLogicOf.h"
#include "Classes/Logic/console/KvConsoleView.h"
#include "Classes/Logic/list/KvActionListEditor.h"
#include "Classes/Model/KvToolsFiles.h"
#include "ConsoleFixture.h"
#include "KvConsoleLogicTestAccess.h"
#include "RecordingConsoleView.h"
#include "ScriptedPresenter.h"
#include "VirtualHidBackend.h"
#include "VirtualLink.h"

#include <QFile>
#include <QTemporaryDir>

#include <QTest>

#include <deque>
#include <map>
#include <memory>

namespace {

using RavikLogic = KvConsoleLogicOf<KvRavikPwmModel>;

// Collects the time of each record in list order, so a whole list compares in one QCOMPARE.
template <class Record> QList<int> timesOf(const QList<Record> &records)
{
    QList<int> times;
    for (const Record &record : records)
        times.append(record.time);
    return times;
}

// True when IDs run 1, 2, 3… in list order, so every edit must renumber; an empty list passes.
template <class Record> bool numberedByPlace(const QList<Record> &records)
{
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (records[i].ID != i + 1)
            return false;
    }
    return true;
}

} // namespace

class TestConsoleLogic : public QObject, private ConsoleFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void openReplacesTheListAndLaysOutTheRows();
    void mergeKeepsTheFirstFilesActions();
    void saveOfAnEmptyListOnlyTells();
    void saveWritesTheRowPlacesIntoTheLastAction();
    void robotConsoleRefusesAFileThatLeavesServosOut_data();
    void robotConsoleRefusesAFileThatLeavesServosOut();
    void robotConsoleTakesAFileOfWholeActions();
    void dropReplacesTheList();

    void gate_data();
    void gate();
    void downloadLimit_data();
    void downloadLimit();

    void insertIntoEmptyListSelectsIt();
    void addKeepsSelectionAndSetsReminder();
    void deleteMovesSelection_data();
    void deleteMovesSelection();
    void updateReplacesSelected();
    void insertGoesBeforeSelected();
    void editsNeedASelection();
    void paste_data();
    void paste();
    void pasteTakesInPlaceEditsAndSurvivesDelete();
    void menuDoesNothingWhileBusy();
    void overLimitWarns_data();
    void overLimitWarns();
    void aCellEditReachesOnlyItsOwnConsole();

    void totalTimeText_data();
    void totalTimeText();
    void totalTimeOfList();
    void groupBoxFiltering_data();
    void groupBoxFiltering();
    void timeFieldFiltering_data();
    void timeFieldFiltering();

private:
    // The console of either kind over the recording view.
    std::unique_ptr<KvConsoleLogic> consoleOfKind(bool robot, RecordingConsoleView &panel)
    {
        if (robot)
            return std::make_unique<RavikLogic>(panel, *hid);
        return std::make_unique<NormalLogic>(panel, *hid);
    }

    // Adds one action per time, each made with that time in the field.
    void addActions(const QList<int> &times);
};

void TestConsoleLogic::initTestCase()
{
    installLink();
}

void TestConsoleLogic::init()
{
    makeConsole();
}

void TestConsoleLogic::cleanup()
{
    dropConsole();
}

void TestConsoleLogic::addActions(const QList<int> &times)
{
    // Each add reads the time field as it stands at that click.
    for (const int time : times) {
        view->timeText = QString::number(time);
        logic->buttonClick(KvConsoleLogic::kTagAddAction);
    }
}

// timeAfter shows the shortest time being enforced on every checkState call: a typed 20 or an
// empty field becomes 50 whether the command is accepted, refused with a tip or refused silently.
void TestConsoleLogic::gate_data()
{
    QTest::addColumn<bool>("linkUp");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("downloading");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("timeText");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("tipKey");
    QTest::addColumn<QString>("timeAfter");

    const QString none;
    // clang-format off
    QTest::newRow("link down: download") << false << false << false << 4005 << "1000" << false << "connect_robot" << "1000";
    QTest::newRow("link down: add works") << false << false << false << 5002 << "1000" << true << none << "1000";
    QTest::newRow("link up: run_action") << true << false << false << 4001 << "1000" << true << none << "1000";
    QTest::newRow("running: delete silent") << true << true << false << 5003 << "1000" << false << none << "1000";
    QTest::newRow("running: stop the run") << true << true << false << 7002 << "1000" << true << none << "1000";
    QTest::newRow("download: add") << true << false << true << 5002 << "1000" << false << "progress" << "1000";
    QTest::newRow("time 20 set by an accepted command") << true << false << false << 5002 << "20" << true << none << "50";
    QTest::newRow("time 20 set by a refused command") << false << false << false << 4005 << "20" << false << "connect_robot" << "50";
    QTest::newRow("time 20 set by a silent refusal") << true << true << false << 5003 << "20" << false << none << "50";
    QTest::newRow("empty time set") << false << false << false << 4001 << "" << false << "connect_robot" << "50";
    QTest::newRow("time 50 kept") << true << false << false << 6001 << "50" << true << none << "50";
    // clang-format on
}

// The console asks the gate with the link's, the run's and the download's
// state of the moment, shows the refusal's message, and enforces the
// shortest action time whatever the answer.
void TestConsoleLogic::gate()
{
    QFETCH(bool, linkUp);
    QFETCH(bool, running);
    QFETCH(bool, downloading);
    QFETCH(int, tag);
    QFETCH(QString, timeText);
    QFETCH(bool, accepted);
    QFETCH(QString, tipKey);
    QFETCH(QString, timeAfter);

    // Sets the three conditions the gate reads; setRunStopped takes the inverse of running.
    link.setLink(linkUp);
    hid->download = downloading;
    KvConsoleLogicTestAccess::setRunStopped(*logic, !running);
    view->timeText = timeText;

    QCOMPARE(logic->checkState(tag), accepted);
    // Expects either no tip or exactly one localized tip.
    QCOMPARE(presenter->tips, tipKey.isEmpty() ? QStringList{} : QStringList{KvLocalized(tipKey)});
    QCOMPARE(view->timeText, timeAfter);
}

void TestConsoleLogic::downloadLimit_data()
{
    QTest::addColumn<bool>("robot");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("tipKey");

    // The normal console allows 510 actions and the robot console 1020. One more is refused with
    // the limit key, but silently while running.
    QTest::newRow("510 actions") << false << 510 << false << true << QString();
    QTest::newRow("511 actions") << false << 511 << false << false << "actions_max_tips";
    QTest::newRow("511 actions while running") << false << 511 << true << false << QString();
    QTest::newRow("robot 1020 actions") << true << 1020 << false << true << QString();
    QTest::newRow("robot 1021 actions")
        << true << 1021 << false << false << "actions_max_ravik_tips";
}

void TestConsoleLogic::downloadLimit()
{
    QFETCH(bool, robot);
    QFETCH(int, count);
    QFETCH(bool, running);
    QFETCH(bool, accepted);
    QFETCH(QString, tipKey);

    const KvConsoleConfig config = robot ? KvConsoleConfig::ravik() : KvConsoleConfig::normal();
    RecordingConsoleView panel(config.servoCount);
    const std::unique_ptr<KvConsoleLogic> console = consoleOfKind(robot, panel);
    // Adding past the limit still adds, as overLimitWarns shows, but posts a warning, so the tips
    // are cleared before the check.
    for (int i = 0; i < count; ++i)
        console->buttonClick(KvConsoleLogic::kTagAddAction);
    QCOMPARE(console->actionCount(), count);
    presenter->tips.clear();

    KvConsoleLogicTestAccess::setRunStopped(*console, !running);
    QCOMPARE(console->checkState(KvConsoleLogic::kTagDownload), accepted);
    QCOMPARE(presenter->tips, tipKey.isEmpty() ? QStringList{} : QStringList{KvLocalized(tipKey)});
}

void TestConsoleLogic::insertIntoEmptyListSelectsIt()
{
    // -1 means no selection on the new list.
    QCOMPARE(logic->listEditor().selectIndex(), -1);
    logic->buttonClick(KvConsoleLogic::kTagInsertAction);

    // The first insert gets ID 1 and the default time 1000, and becomes the selected row, the play
    // row and the reminder.
    QCOMPARE(logic->actionCount(), 1);
    QCOMPARE(logic->dataArray()[0].ID, 1);
    QCOMPARE(logic->dataArray()[0].time, 1000);
    QVERIFY(logic->dataArray()[0].action.startsWith(QStringLiteral("#1 P500 ")));
    QCOMPARE(logic->listEditor().selectIndex(), 0);
    QCOMPARE(view->selectedRow, 0);
    QCOMPARE(view->playRow, 0);
    QVERIFY(view->reminderMove);
}

void TestConsoleLogic::addKeepsSelectionAndSetsReminder()
{
    addActions({1000, 2000, 3000});
    // Adds keep the selection where the first add put it. The total is 1000+2000+3000 ms, shown as
    // "6s".
    QCOMPARE(logic->listEditor().selectIndex(), 0); // the first action of the empty list
    QCOMPARE(timesOf(logic->dataArray()), (QList<int>{1000, 2000, 3000}));
    QVERIFY(numberedByPlace(logic->dataArray()));
    QCOMPARE(view->scrolledRow, 0);
    QCOMPARE(view->reminderCount, 3);
    QVERIFY(view->reminderMove);
    QCOMPARE(view->totalText, QStringLiteral("6s"));
}

void TestConsoleLogic::deleteMovesSelection_data()
{
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QList<int>>("timesAfter");
    QTest::addColumn<int>("selectedAfter");

    // The selection keeps its index unless it was on the last row, which moves it to the new last;
    // deleting the only row leaves -1 and a total of "0s".
    QTest::newRow("last") << QList<int>{1000, 2000, 3000} << 2 << QList<int>{1000, 2000} << 1;
    QTest::newRow("first") << QList<int>{1000, 2000, 3000} << 0 << QList<int>{2000, 3000} << 0;
    QTest::newRow("middle") << QList<int>{1000, 2000, 3000} << 1 << QList<int>{1000, 3000} << 1;
    QTest::newRow("only") << QList<int>{1000} << 0 << QList<int>{} << -1;
}

void TestConsoleLogic::deleteMovesSelection()
{
    QFETCH(QList<int>, times);
    QFETCH(int, selected);
    QFETCH(QList<int>, timesAfter);
    QFETCH(int, selectedAfter);

    addActions(times);
    logic->listEditor().tableSelectionDidChange(selected);
    logic->buttonClick(KvConsoleLogic::kTagDeleteAction);

    QCOMPARE(timesOf(logic->dataArray()), timesAfter);
    QVERIFY(numberedByPlace(logic->dataArray()));
    QCOMPARE(logic->listEditor().selectIndex(), selectedAfter);
    QCOMPARE(view->playRow, selectedAfter);
    QCOMPARE(view->reminderCount, timesAfter.size());
    if (timesAfter.isEmpty())
        QCOMPARE(view->totalText, QStringLiteral("0s"));
}

void TestConsoleLogic::updateReplacesSelected()
{
    addActions({1000, 2000, 3000});
    // Update rewrites the selected action with the field's time: 2000 becomes 777 at index 1.
    logic->listEditor().tableSelectionDidChange(1);
    view->timeText = QStringLiteral("777");
    logic->buttonClick(KvConsoleLogic::kTagUpdateAction);

    QCOMPARE(timesOf(logic->dataArray()), (QList<int>{1000, 777, 3000}));
    QVERIFY(numberedByPlace(logic->dataArray()));
    QCOMPARE(logic->listEditor().selectIndex(), 1);
}

void TestConsoleLogic::insertGoesBeforeSelected()
{
    addActions({1000, 2000, 3000});
    // Insert puts the new action before the selected one, so index 1 now holds the new 777 and
    // stays selected.
    logic->listEditor().tableSelectionDidChange(1);
    view->timeText = QStringLiteral("777");
    logic->buttonClick(KvConsoleLogic::kTagInsertAction);

    QCOMPARE(timesOf(logic->dataArray()), (QList<int>{1000, 777, 2000, 3000}));
    QVERIFY(numberedByPlace(logic->dataArray()));
    QCOMPARE(logic->listEditor().selectIndex(), 1);
    QCOMPARE(view->selectedRow, 1);
}

void TestConsoleLogic::editsNeedASelection()
{
    // With nothing selected, delete, update and copy do nothing and post no tip.
    logic->buttonClick(KvConsoleLogic::kTagDeleteAction);
    logic->buttonClick(KvConsoleLogic::kTagUpdateAction);
    logic->menuclick(KvConsoleLogic::kMenuCopy);
    QCOMPARE(logic->actionCount(), 0);
    QCOMPARE(logic->listEditor().selectIndex(), -1);
    QVERIFY(!logic->hasModelCopy());
    QVERIFY(presenter->tips.isEmpty());
}

void TestConsoleLogic::paste_data()
{
    QTest::addColumn<int>("copied");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QList<int>>("timesAfter");
    QTest::addColumn<int>("selectedAfter");

    // A row copies the action at copied, then pastes relative to selected: down inserts after it,
    // up inserts before it, update overwrites it. The selection keeps its index. For example,
    // copying index 1 (2000) and pasting down at index 2 gives {1000, 2000, 3000, 2000}.
    const int up = KvConsoleLogic::kMenuCopyUp;
    const int down = KvConsoleLogic::kMenuCopyDown;
    const int update = KvConsoleLogic::kMenuCopyUpdate;
    QTest::newRow("down after the last")
        << 1 << 2 << down << QList<int>{1000, 2000, 3000, 2000} << 2;
    QTest::newRow("down after the first")
        << 1 << 0 << down << QList<int>{1000, 2000, 2000, 3000} << 0;
    QTest::newRow("up before the first") << 2 << 0 << up << QList<int>{3000, 1000, 2000, 3000} << 0;
    QTest::newRow("update the first") << 2 << 0 << update << QList<int>{3000, 2000, 3000} << 0;
    QTest::newRow("update itself") << 1 << 1 << update << QList<int>{1000, 2000, 3000} << 1;
}

void TestConsoleLogic::paste()
{
    QFETCH(int, copied);
    QFETCH(int, selected);
    QFETCH(int, tag);
    QFETCH(QList<int>, timesAfter);
    QFETCH(int, selectedAfter);

    addActions({1000, 2000, 3000});
    logic->listEditor().tableSelectionDidChange(copied);
    logic->menuclick(KvConsoleLogic::kMenuCopy);
    logic->listEditor().tableSelectionDidChange(selected);
    logic->menuclick(tag);

    QCOMPARE(timesOf(logic->dataArray()), timesAfter);
    QVERIFY(numberedByPlace(logic->dataArray()));
    QCOMPARE(logic->listEditor().selectIndex(), selectedAfter);
    QCOMPARE(logic->dataArray()[selected].action, logic->dataArray()[copied].action);
}

void TestConsoleLogic::pasteTakesInPlaceEditsAndSurvivesDelete()
{
    addActions({1000, 2000, 3000});
    logic->listEditor().tableSelectionDidChange(1);
    logic->menuclick(KvConsoleLogic::kMenuCopy);
    // The copy picks up an in-place edit made after copying: 2000 becomes 4321 in both the row and
    // the pasted copy.
    logic->setValueAt(1, 4321, QStringLiteral("time"));
    logic->listEditor().tableSelectionDidChange(2);
    logic->menuclick(KvConsoleLogic::kMenuCopyDown);
    QCOMPARE(timesOf(logic->dataArray()), (QList<int>{1000, 4321, 3000, 4321}));

    // The remembered action is deleted: it can still be pasted as it was.
    logic->listEditor().tableSelectionDidChange(1);
    logic->buttonClick(KvConsoleLogic::kTagDeleteAction);
    logic->listEditor().tableSelectionDidChange(0);
    logic->menuclick(KvConsoleLogic::kMenuCopyUp);
    QCOMPARE(timesOf(logic->dataArray()), (QList<int>{4321, 1000, 3000, 4321}));
    QVERIFY(numberedByPlace(logic->dataArray()));
}

void TestConsoleLogic::menuDoesNothingWhileBusy()
{
    addActions({1000, 2000});
    logic->menuclick(KvConsoleLogic::kMenuCopy);
    // Pasting is ignored both while running and while downloading, with no tip.
    KvConsoleLogicTestAccess::setRunStopped(*logic, false);
    logic->menuclick(KvConsoleLogic::kMenuCopyDown);
    KvConsoleLogicTestAccess::setRunStopped(*logic, true);
    hid->download = true;
    logic->menuclick(KvConsoleLogic::kMenuCopyUp);
    QCOMPARE(logic->actionCount(), 2);
    QVERIFY(presenter->tips.isEmpty());
}

void TestConsoleLogic::overLimitWarns_data()
{
    QTest::addColumn<bool>("robot");
    QTest::addColumn<int>("tag");
    QTest::newRow("add 511th") << false << int(KvConsoleLogic::kTagAddAction);
    QTest::newRow("insert 511th") << false << int(KvConsoleLogic::kTagInsertAction);
    QTest::newRow("robot add 1021st") << true << int(KvConsoleLogic::kTagAddAction);
}

void TestConsoleLogic::overLimitWarns()
{
    QFETCH(bool, robot);
    QFETCH(int, tag);

    const KvConsoleConfig config = robot ? KvConsoleConfig::ravik() : KvConsoleConfig::normal();
    RecordingConsoleView panel(config.servoCount);
    const std::unique_ptr<KvConsoleLogic> console = consoleOfKind(robot, panel);
    // Fills the list exactly to the limit; no tip is posted yet.
    for (qsizetype i = 0; i < config.actionLimit; ++i)
        console->buttonClick(KvConsoleLogic::kTagAddAction);
    QVERIFY(presenter->tips.isEmpty());

    // The action past the limit is still added (limit + 1 in the list), with the limit warning.
    console->buttonClick(tag);
    QCOMPARE(console->actionCount(), config.actionLimit + 1);
    QCOMPARE(presenter->tips, QStringList{KvLocalized(config.actionsMaxKey)});
}

// Records post their refresh without a sender; the other console must not
// reload its table for an edit that is not its own.
void TestConsoleLogic::aCellEditReachesOnlyItsOwnConsole()
{
    addActions({100, 200});
    RecordingConsoleView otherPanel(KvConsoleConfig::ravik().servoCount);
    // A robot console over its own panel. Its reload count is taken after its own add, so only the
    // later edit is measured.
    const std::unique_ptr<KvConsoleLogic> other = consoleOfKind(true, otherPanel);
    other->buttonClick(KvConsoleLogic::kTagAddAction);
    const int otherReloads = otherPanel.reloads;
    const int reloads = view->reloads;

    // The string is parsed as a time. The total becomes 100 + 700 = 800 ms, shown as "0.8s".
    logic->setValueAt(1, QStringLiteral("700"), QStringLiteral("time"));

    QCOMPARE(logic->dataArray()[1].time, 700);
    QCOMPARE(view->totalText, QStringLiteral("0.8s"));
    QVERIFY(view->reloads > reloads);
    QCOMPARE(otherPanel.reloads, otherReloads);
}

void TestConsoleLogic::totalTimeText_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("shown");
    // Rounds to two decimals and drops trailing zeros: 0.125 gives "0.13", 2.001 gives "2", and
    // 1000000 stays plain rather than in exponent form.
    QTest::newRow("two decimals") << 1.25 << "1.25";
    QTest::newRow("whole") << 12.0 << "12";
    QTest::newRow("one decimal") << 1.5 << "1.5";
    QTest::newRow("hundredths") << 0.05 << "0.05";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("half rounds up") << 0.125 << "0.13";
    QTest::newRow("thousandths dropped") << 2.001 << "2";
    QTest::newRow("large stays plain") << 1000000.0 << "1000000";
}

void TestConsoleLogic::totalTimeText()
{
    QFETCH(double, seconds);
    QFETCH(QString, shown);
    QCOMPARE(KvActionListEditor::FloatKeepTwoBitsAndRemoveAllZero(seconds), shown);
}

void TestConsoleLogic::totalTimeOfList()
{
    // 1000 + 250 = 1250 ms, shown as "1.25s".
    addActions({1000, 250});
    logic->listEditor().tableSelectionDidChange(1);
    QCOMPARE(logic->listEditor().totalTimeMs(), 1250);
    QCOMPARE(view->totalText, QStringLiteral("1.25s"));

    // Setting the first action to 2000 gives 2000 + 250 = 2250 ms, or "2.25s".
    logic->setValueAt(0, 2000, QStringLiteral("time")); // posts the refresh
    QCOMPARE(view->totalText, QStringLiteral("2.25s"));
}

void TestConsoleLogic::groupBoxFiltering_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Non-digits are dropped and the value is capped at 230. An empty or digit-free field shows
    // "0", and a thirty-digit string is capped too.
    QTest::newRow("letters dropped") << "12a5"
                                     << "125";
    QTest::newRow("above 230") << "999"
                               << "230";
    QTest::newRow("230 kept") << "230"
                              << "230";
    QTest::newRow("emptied") << ""
                             << "0";
    QTest::newRow("no digits") << "ab"
                               << "0";
    QTest::newRow("very long") << "123456789012345678901234567890"
                               << "230";
}

void TestConsoleLogic::groupBoxFiltering()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(logic->groupTextDidChange(typed), shown);
    QCOMPARE(view->groupText, shown);
    QCOMPARE(logic->groupText(), shown);
}

void TestConsoleLogic::timeFieldFiltering_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("afterEditing");
    // Letters are dropped and values above 30000 are capped. Values under 50 are kept while typing
    // and raised to 50 only by enforceMinimumActionTime; an empty field shows 50 at once. 1500 is
    // above the group cap of 230 but is a valid time.
    QTest::newRow("letters dropped") << "1x0y00"
                                     << "1000"
                                     << "1000";
    QTest::newRow("small kept while typing") << "20"
                                             << "20"
                                             << "50";
    QTest::newRow("emptied") << ""
                             << "50"
                             << "50";
    QTest::newRow("above the largest time") << "99999"
                                            << "30000"
                                            << "30000";
    QTest::newRow("above 230 is a time") << "1500"
                                         << "1500"
                                         << "1500";
}

void TestConsoleLogic::timeFieldFiltering()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, afterEditing);
    QCOMPARE(logic->listEditor().actionTimeTextDidChange(typed), shown);
    QCOMPARE(view->timeText, shown);
    logic->listEditor().enforceMinimumActionTime();
    QCOMPARE(view->timeText, afterEditing);
}

namespace {

// count actions made on a panel of 40 rows, rows in hidden left out, times 100, 200, ...
QList<KvPwmModel> panelActions(int count, const QList<int> &hidden = {})
{
    // A deque keeps each row's address fixed as rows are added, so the pointers stored in controls
    // stay valid. Servo id gets value 300 + id and origin (10·id, 20).
    std::deque<PlainServoControl> rows;
    KvTools::ServoControls controls;
    for (int id = 1; id <= 40; ++id) {
        rows.emplace_back(300 + id, QPointF(10.0 * id, 20.0), hidden.contains(id));
        controls.append(&rows.back());
    }
    QList<KvPwmModel> actions;
    for (int i = 0; i < count; ++i)
        actions.append(KvTools::returnCurrentData(controls, QString::number(100 * (i + 1)), i));
    return actions;
}

QString writeFile(const QTemporaryDir &folder, const QString &name,
                  const QList<KvPwmModel> &actions)
{
    // The path is returned whether or not the write succeeded.
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(KvTools::changeToData(actions));
    return path;
}

} // namespace

void TestConsoleLogic::openReplacesTheListAndLaysOutTheRows()
{
    QTemporaryDir folder;
    const QString path = writeFile(folder, QStringLiteral("walk.rob"), panelActions(3, {7, 8}));
    // The single action added here must be replaced, not kept, by the three from the file.
    logic->buttonClick(KvConsoleLogic::kTagAddAction);
    presenter->openAnswers = {{path}};

    logic->buttonClick(KvConsoleLogic::kTagOpenAction);
    // After opening, the last action is selected, the file path is shown and the reminder is
    // cleared. Rows hidden in the file come back hidden.
    QCOMPARE(logic->actionCount(), 3);
    QCOMPARE(logic->dataArray().first().time, 100);
    QCOMPARE(logic->listEditor().selectIndex(), 2);
    QCOMPARE(view->filePath, path);
    QVERIFY(!view->reminderMove);
    QCOMPARE(view->restoredRows.size(), std::size_t(40));
    QCOMPARE(view->restoredRows[7].first, false);
    QCOMPARE(view->restoredRows[8].first, false);
    QCOMPARE(view->restoredRows[2], std::make_pair(true, QPoint(20, 20)));
}

void TestConsoleLogic::mergeKeepsTheFirstFilesActions()
{
    QTemporaryDir folder;
    // Two queued answers: the first opens a.rob and the second merges b.rob.
    presenter->openAnswers = {{writeFile(folder, QStringLiteral("a.rob"), panelActions(2))},
                              {writeFile(folder, QStringLiteral("b.rob"), panelActions(3, {5}))}};
    logic->buttonClick(KvConsoleLogic::kTagOpenAction);
    logic->buttonClick(KvConsoleLogic::kTagIntegrateAction);

    // Merge appends after the first file's actions and renumbers through 5. The times are 100,
    // 200, then 100, 200, 300, while the row layout and the path come from the second file.
    QCOMPARE(logic->actionCount(), 5);
    QList<int> times;
    for (const KvPwmModel &action : logic->dataArray())
        times.append(action.time);
    QCOMPARE(times, (QList<int>{100, 200, 100, 200, 300}));
    QCOMPARE(logic->dataArray().last().ID, 5);
    QCOMPARE(view->restoredRows[5].first, false); // the second file's layout
    QCOMPARE(view->filePath, folder.filePath(QStringLiteral("b.rob")));
}

void TestConsoleLogic::saveOfAnEmptyListOnlyTells()
{
    // Saving an empty list posts only the add_action_tips tip and opens no panel.
    logic->buttonClick(KvConsoleLogic::kTagSaveAction);
    QCOMPARE(presenter->tips, QStringList{KvLocalized("add_action_tips")});
    QVERIFY(presenter->panels.isEmpty());
}

void TestConsoleLogic::saveWritesTheRowPlacesIntoTheLastAction()
{
    QTemporaryDir folder;
    presenter->openAnswers = {{writeFile(folder, QStringLiteral("in.rob"), panelActions(2))}};
    logic->buttonClick(KvConsoleLogic::kTagOpenAction);
    view->rows[3].origin = QPointF(333.9, 444.2); // the row of servo 4 was dragged
    const QString saved = folder.filePath(QStringLiteral("out.rob"));
    presenter->saveAnswers = {saved};
    view->reminderMove = true;

    logic->buttonClick(KvConsoleLogic::kTagSaveAction);
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A 16-byte header and two actions of 248 bytes each give 512 bytes. word reads a
    // little-endian 16-bit value at an offset, and last is the start of the second action.
    QCOMPARE(bytes.size(), 16 + 2 * 248);
    const auto word = [&bytes](int at) { return quint8(bytes[at]) | (quint8(bytes[at + 1]) << 8); };
    const int last = 16 + 248;
    // The servo-4 row's dragged origin (333.9, 444.2) is written as 333 and 444 into the last
    // action only. The first action keeps its own x of 40 (10·4), and saving clears the reminder.
    QCOMPARE(word(last + 10 + 6 * 3), 333); // cut, not rounded
    QCOMPARE(word(last + 12 + 6 * 3), 444);
    QCOMPARE(word(16 + 10 + 6 * 3), 40); // the first action keeps its own places
    QVERIFY(!view->reminderMove);
}

void TestConsoleLogic::robotConsoleRefusesAFileThatLeavesServosOut_data()
{
    QTest::addColumn<QList<KvPwmModel>>("actions");
    // Every set hides servos 17 to 40, which the robot does not have. Each row also leaves out a
    // servo from 1 to 16: all but 1–6, servo 3 in the first action, or servo 16 in a middle one.
    QList<int> allButSix;
    for (int id = 7; id <= 40; ++id)
        allButSix.append(id);
    QList<int> beyondTheRobot;
    for (int id = 17; id <= 40; ++id)
        beyondTheRobot.append(id);
    const QList<KvPwmModel> whole = panelActions(2, beyondTheRobot);
    QTest::newRow("servos 1 to 6 only") << panelActions(2, allButSix);
    QTest::newRow("the first action lacks servo 3")
        << (panelActions(1, beyondTheRobot + QList<int>{3}) + whole);
    QTest::newRow("a middle action lacks servo 16")
        << (whole + panelActions(1, beyondTheRobot + QList<int>{16}) + whole);
}

void TestConsoleLogic::robotConsoleRefusesAFileThatLeavesServosOut()
{
    QFETCH(QList<KvPwmModel>, actions);
    QTemporaryDir folder;
    presenter->openAnswers = {{writeFile(folder, QStringLiteral("partial.rob"), actions)}};
    RecordingConsoleView robotView(KvConsoleConfig::ravik().servoCount);
    RavikLogic robot(robotView, *hid);
    robot.buttonClick(KvConsoleLogic::kTagAddAction);
    // The bytes of the one existing action, to prove the refused open leaves the list as it was.
    const QByteArray before = robot.dataArray().first().bytes;

    robot.buttonClick(KvConsoleLogic::kTagOpenAction);
    // A refused file posts is_file_ravik and changes nothing: one action, same bytes, no path and
    // no rows restored.
    QCOMPARE(presenter->tips, QStringList{KvLocalized("is_file_ravik")});
    QCOMPARE(robot.actionCount(), 1);
    QCOMPARE(robot.dataArray().first().bytes, before);
    QVERIFY(robotView.filePath.isEmpty());
    QVERIFY(robotView.restoredRows.empty());
}

void TestConsoleLogic::robotConsoleTakesAFileOfWholeActions()
{
    QTemporaryDir folder;
    QList<int> beyondTheRobot;
    // Hiding 17 to 40 leaves every action with all of servos 1 to 16, which the robot console
    // accepts.
    for (int id = 17; id <= 40; ++id)
        beyondTheRobot.append(id);
    const QString path =
        writeFile(folder, QStringLiteral("robot.rob"), panelActions(3, beyondTheRobot));
    presenter->openAnswers = {{path}};
    RecordingConsoleView robotView(KvConsoleConfig::ravik().servoCount);
    RavikLogic robot(robotView, *hid);

    robot.buttonClick(KvConsoleLogic::kTagOpenAction);
    QVERIFY(presenter->tips.isEmpty());
    QCOMPARE(robot.actionCount(), 3);
    QCOMPARE(robot.listEditor().selectIndex(), 2);
    QCOMPARE(robotView.filePath, path);
    // Servo 16 was made with value 300 + 16.
    QCOMPARE(robot.dataArray().last().servoPosition(16), 316);
}

void TestConsoleLogic::dropReplacesTheList()
{
    logic->buttonClick(KvConsoleLogic::kTagAddAction);
    // Handing over a list directly replaces it as opening does: four actions, the given path, and
    // the last one selected.
    logic->returnDataArray(panelActions(4), QStringLiteral("/tmp/dropped.rob"));
    QCOMPARE(logic->actionCount(), 4);
    QCOMPARE(view->filePath, QStringLiteral("/tmp/dropped.rob"));
    QCOMPARE(logic->listEditor().selectIndex(), 3);
}

QTEST_MAIN(TestConsoleLogic)
#include "tst_consolelogic.moc"
