/*
 * Tests undo and redo of the action list on the shown main console and on the robot console. init
 * fills the list with three actions, selects the middle one, and then clears both the undo stack
 * and the sent frames. Each test therefore starts with nothing to undo and nothing sent. state()
 * captures what a user sees: rows, selection, shown path and shown servo rows. It returns them as
 * a ListState, whose default equality and QTest::toString let QCOMPARE print both states on a
 * mismatch. Edits go through the controls a user clicks, and undo and redo go through key
 * sequences or the history's action.
 */
#include "ActionFileWriter.h"
#include "Api/usbHid.h"
#include "Barrier.h"
#include "Base/BundleEx.h"
#include "Classes/Logic/console/KvConsoleLogicOf.h"
#include "Classes/Logic/list/KvActionListEditor.h"
#include "Classes/VC/KvScreen.h"
#include "Classes/VC/console/KvActionTimeField.h"
#include "Classes/VC/console/KvConsoleUndo.h"
#include "Classes/VC/console/KvMainViewController.h"
#include "Classes/VC/robot/KvRavikViewController.h"
#include "Classes/View/slider/KvSliderTextFieldView.h"
#include "Classes/View/table/KvActionTableModel.h"
#include "Classes/View/table/KvActionTableView.h"
#include "Classes/View/text/UILabel.h"
#include "ScriptedPresenter.h"
#include "Settle.h"
#include "ShownConsole.h"
#include "VirtualLink.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// What a user sees of a list: each row's number, time and action, and the selection.
// Beside it what an opening changes too: the path shown and the servo rows shown.
struct ListState
{
    QStringList rows;
    qint64 selection = -2;
    QString path;
    QList<int> shownServos;
    // The defaulted comparison covers all four fields, so a step that restores the rows but not
    // the path or the shown servos still fails.
    friend bool operator==(const ListState &, const ListState &) = default;
};

// Builds the one-line text used in failure messages: selection, rows joined by '|', the quoted
// path and servo ids joined by ','.
QString describe(const ListState &state)
{
    QStringList servos;
    for (const int id : state.shownServos)
        servos.append(QString::number(id));
    return QStringLiteral("selected %1: %2; path \"%3\"; servos %4")
        .arg(state.selection)
        .arg(state.rows.join(u'|'), state.path, servos.join(u','));
}

} // namespace

namespace QTest {
// Lets QCOMPARE print a ListState. QTest frees the returned buffer, which is why it is a qstrdup
// copy and not the temporary string's data.
template <> inline char *toString(const ListState &state)
{
    return qstrdup(qPrintable(describe(state)));
}
} // namespace QTest

// Undo and redo in both consoles: every kind of change to the list is one
// step that puts back exactly the list and the selection, by every key, and
// nothing of it reaches the board.
class TestConsoleUndo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void everyEditIsUndoneAndRedone_data();
    void everyEditIsUndoneAndRedone();
    void aTextFieldKeepsItsOwnUndo();
    void refusedDuringADownload();
    void theRobotConsoleUndoesToo();

private:
    ListState state() const;
    void press(const QKeySequence &keys);

    VirtualLink link;
    std::unique_ptr<ScriptedPresenter> presenter;
    std::unique_ptr<KvMainViewController> screen;
    QTemporaryDir folder;
};

void TestConsoleUndo::initTestCase()
{
    KvScreen::setDeferredSetUpMs(0);
    // The virtual link is installed once for the whole test case and reused by every test.
    link = VirtualLink::install();
}

void TestConsoleUndo::init()
{
    link.setLink(true);
    presenter = std::make_unique<ScriptedPresenter>();
    showConsole(screen);
    // Three actions of 300, 400 and 500 ms, the middle one selected.
    for (const char *time : {"300", "400", "500"}) {
        screen->texttime()->setText(QString::fromLatin1(time));
        screen->controlWithTag(KvTags::kTagAddAction)->click();
        settle();
    }
    // Index 1 selects the middle action, the 400 ms one.
    screen->logic().listEditor().tableSelectionDidChange(1);
    // Clearing the stack after the set-up adds leaves the test's own edit as the only undoable
    // step. Taking the frames drops what those adds sent, so later frame checks see only the
    // test's own sends.
    screen->undoHistory().stack().clear();
    link.takeFrames();
}

void TestConsoleUndo::cleanup()
{
    screen.reset();
    presenter.reset();
    usbHid::sharedManager()->download = false;
}

ListState TestConsoleUndo::state() const
{
    ListState seen;
    const KvConsoleLogic &logic = screen->logic();
    for (qsizetype i = 0; i < logic.actionCount(); ++i) {
        const KvActionRecord &record = logic.recordAt(i);
        // Each row reads "ID time action", so renumbering after an insert or delete shows up as a
        // changed row.
        seen.rows.append(
            QStringLiteral("%1 %2 %3").arg(record.ID).arg(record.time).arg(record.action));
    }
    seen.selection = logic.listEditor().selectIndex();
    // The path label and the shown servo rows belong to the state because opening a file changes
    // both, and undoing the open must put them back too.
    seen.path = screen->lableFilePath()->text();
    for (const KvSliderTextFieldView *row : screen->servoRows()) {
        if (!row->isHidden())
            seen.shownServos.append(row->servoId());
    }
    return seen;
}

void TestConsoleUndo::press(const QKeySequence &keys)
{
    // Focus goes to the table first, so the keys reach the list's undo and not a text field's own
    // undo.
    screen->tableView()->setFocus();
    QTest::keySequence(screen.get(), keys);
    settle();
}

void TestConsoleUndo::everyEditIsUndoneAndRedone_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QKeySequence>("redoKeys");
    // Redo is tried with Ctrl+Shift+Z and Ctrl+Y in turn across rows, so both bindings are
    // covered.
    const QKeySequence shiftZ(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    const QKeySequence ctrlY(Qt::CTRL | Qt::Key_Y);
    QTest::newRow("add") << "add" << shiftZ;
    QTest::newRow("insert") << "insert" << ctrlY;
    QTest::newRow("update") << "update" << shiftZ;
    QTest::newRow("delete") << "delete" << ctrlY;
    QTest::newRow("paste") << "paste" << shiftZ;
    QTest::newRow("time edited in its cell") << "cell" << ctrlY;
    QTest::newRow("open replaces the list") << "open" << shiftZ;
    QTest::newRow("merge appends a file") << "merge" << ctrlY;
    QTest::newRow("read-back adds an action") << "read" << shiftZ;
}

void TestConsoleUndo::everyEditIsUndoneAndRedone()
{
    QFETCH(QString, edit);
    QFETCH(QKeySequence, redoKeys);
    const ListState before = state();
    KvConsoleLogic &logic = screen->logic();
    // The helper settles after each click, so the logic has handled the tag before the next step
    // runs.
    const auto click = [this](int tag) {
        screen->controlWithTag(tag)->click();
        settle();
    };
    // 900 differs from the set-up's 300, 400 and 500, so a new or changed row is easy to tell
    // apart.
    screen->texttime()->setText(QStringLiteral("900"));
    if (edit == QStringLiteral("add")) {
        click(KvTags::kTagAddAction);
    } else if (edit == QStringLiteral("insert")) {
        click(KvTags::kTagInsertAction);
    } else if (edit == QStringLiteral("update")) {
        click(KvTags::kTagUpdateAction);
    } else if (edit == QStringLiteral("delete")) {
        click(KvTags::kTagDeleteAction);
    } else if (edit == QStringLiteral("paste")) {
        // The paste edit is made of two menu commands, copy and then copy-down, yet must still
        // count as a single undo step (checked below).
        logic.menuclick(KvTags::kMenuCopy);
        logic.menuclick(KvTags::kMenuCopyDown);
    } else if (edit == QStringLiteral("cell")) {
        KvActionTableModel *model = screen->tableView()->tableModel();
        // Row 2 is the 500 ms action. Its time is changed through the model the way a table cell
        // edit is; setData must accept "2500".
        QVERIFY(model->setData(model->index(2, KvActionTableModel::Time), QStringLiteral("2500")));
    } else if (edit == QStringLiteral("open") || edit == QStringLiteral("merge")) {
        // A file of two servos: the other rows go, and come back with the undo.
        presenter->openAnswers = {{ActionFileWriter::write(folder, QStringLiteral("two.rob"),
                                                           ActionFileWriter::actions(2, 2))}};
        // Open replaces the list and merge appends to it. Both read the two-servo file the
        // presenter answers with.
        click(edit == QStringLiteral("open") ? KvTags::kTagOpenAction
                                             : KvTags::kTagIntegrateAction);
        QCOMPARE(state().shownServos, (QList<int>{1, 2}));
        // A merged list is saved nowhere yet.
        QCOMPARE(screen->labelsave_file_tips()->move(), edit == QStringLiteral("merge"));
    } else if (edit == QStringLiteral("read")) {
        click(KvTags::kTagReadAngle);
        // A read-back arrives over the link, so the count is polled until a fourth action appears.
        QTRY_COMPARE(logic.actionCount(), 4);
    }
    const ListState after = state();
    // Every edit must change what is seen; otherwise the undo comparison below would pass
    // trivially.
    QVERIFY2(after != before, qPrintable(describe(after)));
    // Exactly one step per edit, including the two-command paste and the file opens.
    QCOMPARE(screen->undoHistory().stack().count(), 1);
    // Frames sent by the edit itself, such as the read-back, are dropped here, so the marker check
    // below covers only undo and redo.
    link.takeFrames();

    press(QKeySequence::Undo);
    QCOMPARE(state(), before);
    // The table model's row count must follow the undo as well, not only the logic's list.
    QCOMPARE(screen->tableView()->tableModel()->rowCount(), before.rows.size());
    press(redoKeys);
    QCOMPARE(state(), after);
    // A second undo after the redo shows the step can be undone again, not only once.
    press(QKeySequence::Undo);
    QCOMPARE(state(), before);
    QVERIFY(Barrier::sendMarker(*link.hid));
    QCOMPARE(link.takeFrames(), QList<QByteArray>{Barrier::marker()}); // undo and redo only edit
}

void TestConsoleUndo::aTextFieldKeepsItsOwnUndo()
{
    screen->controlWithTag(KvTags::kTagAddAction)->click();
    settle();
    const ListState withFour = state();
    KvActionTimeField *field = screen->texttime();
    field->setFocus();
    // The typed 7 and its undo stay in the field's own undo history, so the list still matches
    // withFour.
    QTest::keyClicks(field, QStringLiteral("7"));
    QTest::keySequence(field, QKeySequence::Undo);
    settle();
    QCOMPARE(state(), withFour);

    // The same keys on the screen's other controls undo the list, and so
    // does the table's context menu action.
    screen->undoHistory().undoAction()->trigger();
    settle();
    QCOMPARE(state().rows.size(), 3);
}

void TestConsoleUndo::refusedDuringADownload()
{
    screen->controlWithTag(KvTags::kTagAddAction)->click();
    settle();
    usbHid::sharedManager()->download = true;
    const ListState during = state();
    // With a download in progress the undo is refused with one progress tip and the list
    // unchanged.
    press(QKeySequence::Undo);
    QCOMPARE(state(), during);
    QCOMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("progress"))});
    // Index 1 shows the step was not used up, so the undo after the download ends still takes the
    // list back to three rows.
    QCOMPARE(screen->undoHistory().stack().index(), 1); // still undoable afterwards
    usbHid::sharedManager()->download = false;
    press(QKeySequence::Undo);
    QCOMPARE(state().rows.size(), 3);
}

void TestConsoleUndo::theRobotConsoleUndoesToo()
{
    // The main console is destroyed first, so the robot console is the only one shown; cleanup
    // then finds screen already empty.
    screen.reset();
    KvRavikViewController robot;
    robot.resize(1260, 762);
    robot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&robot));
    robot.controlWithTag(KvTags::kTagAddAction)->click();
    robot.controlWithTag(KvTags::kTagAddAction)->click();
    settle();
    QCOMPARE(robot.logic().actionCount(), 2);
    robot.tableView()->setFocus();
    QTest::keySequence(&robot, QKeySequence::Undo);
    settle();
    QCOMPARE(robot.logic().actionCount(), 1);
    // Redo by Ctrl+Y brings the second action back with ID 2, so redo restores the numbering as
    // well as the count.
    QTest::keySequence(&robot, QKeySequence(Qt::CTRL | Qt::Key_Y));
    settle();
    QCOMPARE(robot.logic().actionCount(), 2);
    QCOMPARE(robot.logic().dataArray().last().ID, 2);
}

QTEST_MAIN(TestConsoleUndo)
#include "tst_consoleundo.moc"
