/*
 * Tests undo and redo of the console's action list. Setup builds a console over a RowFollowingView
 * with nine distinct actions, and records each listEdited signal as a before/after snapshot pair
 * in history, with done counting the steps in effect. Each test runs edits through edit(), then
 * undoes and redoes them by handing the stored snapshots back to restoreList. After every step it
 * compares each record's full text, the selection, the total time and the view's row count with
 * what it expects.
 */
#include "Classes/Logic/console/KvConsoleLogicOf.h"
#include "Classes/Logic/list/KvActionListEditor.h"
#include "Classes/Model/KvToolsRecords.h"
#include "ConsoleFixture.h"
#include "SheetText.h"

#include <QRegularExpression>
#include <QTest>

#include <vector>

namespace {

// Everything a record holds, so that a list put back differs in nothing.
QString fullText(const KvPwmModel &record)
{
    // Each point of xyValues becomes "x,y" and the points are joined by ';', so QPoint(3,4) then
    // QPoint(5,6) gives "3,4;5,6". Bytes and data are written as hex so that any binary difference
    // shows.
    QStringList places;
    for (const QPoint &place : record.xyValues)
        places.append(QStringLiteral("%1,%2").arg(place.x()).arg(place.y()));
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(record.ID)
        .arg(record.time)
        .arg(record.action, QString::fromLatin1(record.bytes.toHex()),
             QString::fromLatin1(record.data.toHex()), places.join(u';'));
}

// The defaulted == compares both the records and the selection, so one QCOMPARE of two states
// checks both.
struct ListState
{
    QStringList records;
    qint64 selection = -2;
    friend bool operator==(const ListState &, const ListState &) = default;
};

// A table that follows the list only by the rows it is told of.
class RowFollowingView : public RecordingConsoleView
{
public:
    using RecordingConsoleView::RecordingConsoleView;
    // This is the only place the count is taken from the list itself. Every other change to
    // tableRows comes from a notice, so a notice the logic leaves out shows up as a row count that
    // disagrees.
    void reloadTable() override { tableRows = logic ? logic->actionCount() : 0; }
    void actionsInserted(qsizetype first, qsizetype count) override
    {
        // An insert may start at tableRows, which appends: with 9 rows, first 9 and count 1 makes
        // 10.
        QVERIFY(first >= 0 && first <= tableRows && count > 0);
        tableRows += count;
    }
    void actionsRemoved(qsizetype first, qsizetype count) override
    {
        // The removed rows must lie within the rows the view already knows of.
        QVERIFY(first >= 0 && count > 0 && first + count <= tableRows);
        tableRows -= count;
    }
    void actionsChanged(qsizetype first, qsizetype last) override
    {
        // The changed range includes last, so last must be below the current row count.
        QVERIFY(first >= 0 && first <= last && last < tableRows);
    }

    // This stays null until init sets it, so a reload during construction counts 0 rows.
    const KvConsoleLogic *logic = nullptr;
    qsizetype tableRows = 0;
};

} // namespace

namespace QTest {
// QCOMPARE failures on ListState print the selection and the records joined by " / ". QTest frees
// the returned string with delete[], which is why qstrdup is used.
template <> inline char *toString(const ListState &state)
{
    return qstrdup(qPrintable(QStringLiteral("selected %1: %2")
                                  .arg(state.selection)
                                  .arg(state.records.join(QStringLiteral(" / ")))));
}
} // namespace QTest

// Undo and redo over the console logic, with the history kept as the screen
// keeps it (each edit's two neighbours, put back in order): every kind of
// edit, anywhere in the list and in any sequence, comes back exactly, and a
// table told only of the rows that changed keeps up.
class TestConsoleHistory : public QObject, private ConsoleFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void everyEditRoundTrips_data();
    void everyEditRoundTrips();
    void aChainOfEditsRoundTripsThroughEveryList();
    void anEditThatChangesNothingIsNoStep();

private:
    struct Step
    {
        KvActionListSnapshot before;
        KvActionListSnapshot after;
    };

    ListState state() const;
    void edit(const QString &kind, int row);
    // Each checks that the total time shown follows the list.
    void undo();
    void redo();
    qint64 listedTime() const;
    // The panel as a different pose each time, so that no two actions made from it are alike.
    void nextPose();
    QList<KvPwmModel> fileActions(int count);

    std::unique_ptr<RowFollowingView> table;
    // Steps at index done and above are redo steps; the next recorded edit discards them.
    std::vector<Step> history;
    std::size_t done = 0; // steps in effect
    int poses = 0;
};

void TestConsoleHistory::initTestCase()
{
    installLink();
}

void TestConsoleHistory::init()
{
    link.setLink(true);
    presenter = std::make_unique<ScriptedPresenter>();
    table = std::make_unique<RowFollowingView>(KvConsoleConfig::normal().servoCount);
    auto console = std::make_unique<NormalLogic>(*table, *hid);
    table->logic = console.get();
    connect(console.get(), &KvConsoleLogic::listEdited, this,
            [this](const KvActionListSnapshot &before, const KvActionListSnapshot &after) {
                // A new edit drops the redo tail first: with 3 steps and done 1, the resize keeps
                // 1 step and the push makes 2, with done then 2.
                history.resize(done);
                history.push_back({before, after});
                done = history.size();
            });
    // Each add uses a new pose, so rows 0 to 8 all differ, and the rows 0, 4 and 8 used by the
    // data are the first, middle and last.
    for (int i = 0; i < 9; ++i) {
        nextPose();
        console->buttonClick(KvConsoleLogic::kTagAddAction);
    }
    logic = std::move(console);
    // The adds made during setup are forgotten, so each test counts only its own steps.
    history.clear();
    done = 0;
}

void TestConsoleHistory::cleanup()
{
    // The console was built over table, so it is released before the view.
    logic.reset();
    table.reset();
    presenter.reset();
}

ListState TestConsoleHistory::state() const
{
    ListState seen;
    for (const KvPwmModel &record : logic->dataArray())
        seen.records.append(fullText(record));
    // The selection is part of the state, so an undo must also put back what was selected.
    seen.selection = logic->listEditor().selectIndex();
    return seen;
}

void TestConsoleHistory::nextPose()
{
    ++poses;
    // Every field gets a value from 0 to 1000 that shifts with each pose: pose 2, row 3 gives (74
    // + 33) % 1001 = 107.
    for (std::size_t i = 0; i < table->rows.size(); ++i)
        table->rows[i].text = QString::number((poses * 37 + int(i) * 11) % 1001);
    // The time also changes with each pose: pose 1 gives 110, pose 2 gives 120.
    table->timeText = QString::number(100 + 10 * poses);
}

QList<KvPwmModel> TestConsoleHistory::fileActions(int count)
{
    QList<KvPwmModel> actions;
    for (int i = 0; i < count; ++i) {
        nextPose();
        // Each action is built from a fresh pose, so no two file actions are alike.
        actions.append(KvTools::returnCurrentData(table->controls, table->timeText, i));
    }
    return actions;
}

void TestConsoleHistory::edit(const QString &kind, int row)
{
    nextPose();
    // The edit always acts at the row it is given, whatever was selected before.
    logic->listEditor().tableSelectionDidChange(row);
    if (kind == QStringLiteral("add")) {
        logic->buttonClick(KvConsoleLogic::kTagAddAction);
    } else if (kind == QStringLiteral("insert")) {
        logic->buttonClick(KvConsoleLogic::kTagInsertAction);
    } else if (kind == QStringLiteral("delete")) {
        logic->buttonClick(KvConsoleLogic::kTagDeleteAction);
    } else if (kind == QStringLiteral("update")) {
        logic->buttonClick(KvConsoleLogic::kTagUpdateAction);
    } else if (kind.startsWith(QStringLiteral("copy"))) {
        // The action after the selected one, pasted at the selected one.
        logic->listEditor().tableSelectionDidChange((row + 1) % logic->actionCount());
        logic->menuclick(KvConsoleLogic::kMenuCopy);
        logic->listEditor().tableSelectionDidChange(row);
        // The kind's name picks the paste menu entry; any other copy kind pastes over the selected
        // action.
        logic->menuclick(kind == QStringLiteral("copy up")     ? KvConsoleLogic::kMenuCopyUp
                         : kind == QStringLiteral("copy down") ? KvConsoleLogic::kMenuCopyDown
                                                               : KvConsoleLogic::kMenuCopyUpdate);
    } else if (kind == QStringLiteral("paste text")) {
        // The pasted text is a tab separated header and two rows, timed 700 and 800, built from
        // the current and the next pose number.
        const int servos = KvConsoleConfig::normal().servoCount;
        QVERIFY(logic->pasteActionsText(
            SheetText::headerRow(servos, u'\t') +
            SheetText::row(1, 700, SheetText::allServos(servos, poses), servos, u'\t') +
            SheetText::row(2, 800, SheetText::allServos(servos, poses + 1), servos, u'\t')));
    } else if (kind == QStringLiteral("cell time")) {
        logic->setValueAt(row, 4321, QStringLiteral("time"));
    } else if (kind == QStringLiteral("cell action")) {
        // The first servo's position moved, the rest kept.
        QString action = logic->dataArray().at(row).action;
        // Only the first P followed by digits is changed. Adding 1 wraps at 1001, so 1000 becomes
        // 0 and the action always differs.
        const QRegularExpressionMatch position =
            QRegularExpression(QStringLiteral("P(\\d+)")).match(action);
        QVERIFY(position.hasMatch());
        const int moved = (position.captured(1).toInt() + 1) % 1001;
        action.replace(position.capturedStart(1), position.capturedLength(1),
                       QString::number(moved));
        logic->setValueAt(row, action, QStringLiteral("action"));
    } else if (kind == QStringLiteral("open")) {
        // Opening replaces the list with four new actions, while merging (true) adds three to it.
        QVERIFY(logic->openFile(fileActions(4), false, QStringLiteral("/tmp/four.rob")));
    } else if (kind == QStringLiteral("merge")) {
        QVERIFY(logic->openFile(fileActions(3), true, QStringLiteral("/tmp/three.rob")));
    } else {
        QFAIL(qPrintable(kind));
    }
}

void TestConsoleHistory::undo()
{
    QVERIFY(done > 0);
    // The logic must allow a restore before the test hands it a snapshot.
    QVERIFY(logic->mayRestoreList());
    // done is lowered before indexing, so the step just below done is undone.
    logic->listEditor().restoreList(history[--done].before);
    // The total the editor reports must equal the sum of the times in the restored records.
    QCOMPARE(logic->listEditor().totalTimeMs(), listedTime());
}

void TestConsoleHistory::redo()
{
    QVERIFY(done < history.size());
    QVERIFY(logic->mayRestoreList());
    // The step at done is redone and then counted as in effect.
    logic->listEditor().restoreList(history[done++].after);
    QCOMPARE(logic->listEditor().totalTimeMs(), listedTime());
}

qint64 TestConsoleHistory::listedTime() const
{
    qint64 sum = 0;
    for (const KvPwmModel &record : logic->dataArray())
        sum += record.time;
    return sum;
}

void TestConsoleHistory::everyEditRoundTrips_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("row");
    const QStringList kinds{
        QStringLiteral("add"),         QStringLiteral("insert"),     QStringLiteral("delete"),
        QStringLiteral("update"),      QStringLiteral("copy up"),    QStringLiteral("copy down"),
        QStringLiteral("copy update"), QStringLiteral("paste text"), QStringLiteral("cell time"),
        QStringLiteral("cell action"), QStringLiteral("open"),       QStringLiteral("merge")};
    for (const QString &kind : kinds) {
        // These rows are the first, a middle and the last of the nine set up by init.
        for (const int row : {0, 4, 8}) {
            QTest::addRow("%s at row %d", qPrintable(kind), row) << kind << row;
        }
    }
}

void TestConsoleHistory::everyEditRoundTrips()
{
    QFETCH(QString, kind);
    QFETCH(int, row);
    logic->listEditor().tableSelectionDidChange(row);
    const ListState before = state();
    edit(kind, row);
    const ListState after = state();
    // An edit that left the records as they were would record no step, and the round trip would
    // prove nothing.
    QVERIFY(after.records != before.records);
    QCOMPARE(history.size(), std::size_t(1));

    undo();
    QCOMPARE(state(), before);
    // The view, told only of inserted, removed and changed rows, must agree with the list after
    // the restore.
    QCOMPARE(table->tableRows, logic->actionCount());
    redo();
    QCOMPARE(state(), after);
    QCOMPARE(table->tableRows, logic->actionCount());
    undo();
    QCOMPARE(state(), before);
}

void TestConsoleHistory::aChainOfEditsRoundTripsThroughEveryList()
{
    const std::vector<std::pair<QString, int>> chain{
        {QStringLiteral("insert"), 3},      {QStringLiteral("delete"), 0},
        {QStringLiteral("copy update"), 5}, {QStringLiteral("paste text"), 8},
        {QStringLiteral("open"), 2},        {QStringLiteral("add"), 1},
        {QStringLiteral("cell action"), 2}, {QStringLiteral("merge"), 0},
        {QStringLiteral("update"), 6},      {QStringLiteral("copy up"), 0},
        {QStringLiteral("delete"), 8},      {QStringLiteral("cell time"), 7},
    };
    // Selecting is no step: an undo selects what was selected as its edit began.
    std::vector<ListState> before;
    std::vector<ListState> after;
    for (const auto &[kind, row] : chain) {
        logic->listEditor().tableSelectionDidChange(row);
        before.push_back(state());
        edit(kind, row);
        after.push_back(state());
    }
    QCOMPARE(history.size(), chain.size());

    // Counting down with i-- > 0 visits the last edit through to 0 without the unsigned index
    // wrapping.
    for (std::size_t i = chain.size(); i-- > 0;) {
        undo();
        QCOMPARE(state(), before[i]);
        QCOMPARE(table->tableRows, logic->actionCount());
    }
    for (std::size_t i = 0; i < chain.size(); ++i) {
        redo();
        QCOMPARE(state(), after[i]);
        QCOMPARE(table->tableRows, logic->actionCount());
    }
}

void TestConsoleHistory::anEditThatChangesNothingIsNoStep()
{
    // The same pose again in place of the selected action.
    logic->listEditor().tableSelectionDidChange(8);
    // No new pose comes first, so this puts the pose the action already holds over itself.
    logic->buttonClick(KvConsoleLogic::kTagUpdateAction);
    // A time the record refuses, and the time the record already has.
    logic->setValueAt(2, QStringLiteral("soon"), QStringLiteral("time"));
    logic->setValueAt(2, logic->dataArray().at(2).time, QStringLiteral("time"));
    // An action pasted over itself.
    logic->listEditor().tableSelectionDidChange(4);
    logic->menuclick(KvConsoleLogic::kMenuCopy);
    // The copy and the paste both happen at row 4, so the action is pasted onto itself.
    logic->menuclick(KvConsoleLogic::kMenuCopyUpdate);
    // None of the edits above changed the list, so none was recorded.
    QCOMPARE(history.size(), std::size_t(0));
}

// QTEST_MAIN supplies main, which builds the application object and runs every test slot above.
QTEST_MAIN(TestConsoleHistory)
#include "tst_consolehistory.moc"
