/*
 * Checks that a console's action list goes out to and comes back from the system clipboard as
 * tab-separated spreadsheet text, on the normal and robot consoles, by keys, by a click in the
 * table menu and by the menu item's accessibility press. Each test builds a fresh screen through
 * showScreen, puts text on the clipboard and triggers one clipboard action through operate. It
 * then reads back the console logic, the undo stack, the presenter's tips or the clipboard. init
 * switches the link on, makes a new ScriptedPresenter and empties the clipboard before every test
 * function.
 */
#include "Api/usbHid.h"
#include "Classes/Logic/console/KvConsoleLogicOf.h"
#include "Classes/Logic/list/KvActionListEditor.h"
#include "Classes/Model/KvActionSheet.h"
#include "Classes/VC/KvScreen.h"
#include "Classes/VC/console/KvActionTimeField.h"
#include "Classes/VC/console/KvConsoleClipboard.h"
#include "Classes/VC/console/KvConsoleUndo.h"
#include "Classes/VC/console/KvMainViewController.h"
#include "Classes/VC/robot/KvRavikViewController.h"
#include "Classes/View/table/KvActionTableView.h"
#include "ScriptedPresenter.h"
#include "Settle.h"
#include "SheetText.h"
#include "VirtualLink.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>

#include <memory>

using KvActionSheet::Problem;
using KvActionSheet::Reason;

// A console's actions through the system clipboard as a spreadsheet's text,
// in both consoles and by every path a user has: the table's keys, the
// table menu's items clicked, and the items' accessibility action.
class TestConsoleClipboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once for the whole test case: the link installed here is kept in the member for every
    // later test.
    void initTestCase();
    void init();
    void cleanup();

    void pastedTextCopiesBackTheSame_data();
    void pastedTextCopiesBackTheSame();
    void copySelectedGivesThatActionAlone();
    void pasteGoesAfterTheSelectionAsOneStep();
    void badTextPastesNothing_data();
    void badTextPastesNothing();
    void aTextFieldKeepsTheKeys();
    void nothingIsPastedDuringARun();

private:
    void showScreen(const QString &console);
    void operate(QAction *item, const QString &path);
    // The tests write an empty string through setClipboardText so that a stale clipboard cannot
    // satisfy a later comparison.
    QString clipboardText() const { return QGuiApplication::clipboard()->text(); }
    void setClipboardText(const QString &text) { QGuiApplication::clipboard()->setText(text); }

    VirtualLink link;
    // Made anew in init and destroyed in cleanup, after the screen.
    std::unique_ptr<ScriptedPresenter> presenter;
    // Filled only by showScreen, with the normal or the robot console by name.
    std::unique_ptr<KvConsoleScreen> screen;
};

namespace {

// Tab-separated, as spreadsheets put rows on the clipboard: servo 3 left
// out of the second action in the normal console's layout.
QString sheetOf(int servos)
{
    SheetText::Positions second = SheetText::allServos(servos, 5);
    // Only the normal layout's column count loses a cell, so the robot sheet has every servo in
    // all three rows.
    if (servos == KvActionSheet::kServoColumns<KvPwmModel>)
        second.remove(3);
    // Header, then three rows with times 300, 1250 and 50; the tests check these, e.g.
    // recordAt(1).time == 1250 after a paste.
    return SheetText::headerRow(servos, u'\t') +
           SheetText::row(1, 300, SheetText::allServos(servos), servos, u'\t') +
           SheetText::row(2, 1250, second, servos, u'\t') +
           SheetText::row(3, 50, SheetText::allServos(servos, 11), servos, u'\t');
}

int servosOf(const QString &console)
{
    // "robot" gives the Ravik column count; any other name, "normal" included, gives the normal
    // layout's.
    return console == QStringLiteral("robot") ? KvActionSheet::kServoColumns<KvRavikPwmModel>
                                              : KvActionSheet::kServoColumns<KvPwmModel>;
}

} // namespace

void TestConsoleClipboard::initTestCase()
{
    KvScreen::setDeferredSetUpMs(0);
    link = VirtualLink::install();
}

void TestConsoleClipboard::init()
{
    link.setLink(true);
    presenter = std::make_unique<ScriptedPresenter>();
    // An empty clipboard at the start means a paste can only see text that this test wrote.
    setClipboardText(QString());
}

void TestConsoleClipboard::cleanup()
{
    screen.reset();
    presenter.reset();
}

void TestConsoleClipboard::showScreen(const QString &console)
{
    if (console == QStringLiteral("robot"))
        screen = std::make_unique<KvRavikViewController>();
    else
        screen = std::make_unique<KvMainViewController>();
    screen->resize(1260, 762);
    screen->show();
    // A failed QVERIFY here returns from showScreen only; the calling test function goes on after
    // it.
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    // QTRY_COMPARE polls until the shared USB HID manager's delegate is this screen's console
    // logic, or fails on its timeout.
    QTRY_COMPARE(usbHid::sharedManager()->delegate(), &screen->consoleLogic());
    // Focus on the table, so the clipboard items' shortcuts sent later reach it.
    screen->tableView()->setFocus();
}

// "keys": the item's shortcut on the focused table; "mouse": the item clicked
// in the table's menu; "accessible": the press action of the menu's item.
void TestConsoleClipboard::operate(QAction *item, const QString &path)
{
    KvActionTableView *table = screen->tableView();
    if (path == QStringLiteral("keys")) {
        table->setFocus();
        // Sends whatever shortcut the item carries, so the test follows the item's own binding
        // rather than a fixed key.
        QTest::keySequence(table, item->shortcut());
        settle();
        return;
    }
    QMenu *menu = table->menuTable();
    menu->popup(table->mapToGlobal(QPoint(20, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // The item must be one of the menu's actions. The accessible path uses this index as the child
    // number of the menu's accessible interface.
    const qsizetype index = menu->actions().indexOf(item);
    QVERIFY(index >= 0);
    if (path == QStringLiteral("mouse")) {
        // Clicks the centre of the item's own rectangle in the open menu.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        settle();
    } else {
        QAccessibleInterface *entry =
            QAccessible::queryAccessibleInterface(menu)->child(int(index));
        QVERIFY(entry && entry->actionInterface());
        entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        settle();
        menu->close(); // an assistive tool's press leaves the menu to the tool
    }
    // Both menu paths must end with the menu closed before the test reads any result.
    QTRY_VERIFY(!menu->isVisible());
}

void TestConsoleClipboard::pastedTextCopiesBackTheSame_data()
{
    QTest::addColumn<QString>("console");
    QTest::addColumn<QString>("path");
    // Two consoles by three paths: six rows, named like "robot, mouse".
    for (const char *console : {"normal", "robot"}) {
        for (const char *path : {"keys", "mouse", "accessible"})
            QTest::addRow("%s, %s", console, path)
                << QString::fromLatin1(console) << QString::fromLatin1(path);
    }
}

// Every servo of the layout, an empty cell and the times survive the way
// in and out; the pasted rows are numbered as listed and the last selected.
void TestConsoleClipboard::pastedTextCopiesBackTheSame()
{
    QFETCH(QString, console);
    QFETCH(QString, path);
    showScreen(console);
    // The sheet is sized to the console's layout, so a robot row pastes 16-column text.
    const QString sheet = sheetOf(servosOf(console));
    setClipboardText(sheet);
    operate(screen->clipboardActions().pasteAction(), path);
    KvConsoleLogic &logic = screen->consoleLogic();
    QCOMPARE(logic.actionCount(), 3);
    // Three actions pasted into an empty list: the last of them has index 2.
    QCOMPARE(logic.listEditor().selectIndex(), 2);
    QCOMPARE(logic.recordAt(1).time, 1250);
    // The table view shows as many rows as the logic holds.
    QCOMPARE(screen->tableView()->model()->rowCount(), 3);
    // A successful paste shows no tip.
    QVERIFY(presenter->tips.isEmpty());

    // Cleared before the copy, so the comparison can only pass on text that the copy wrote.
    setClipboardText(QString());
    operate(screen->clipboardActions().copyAllAction(), path);
    // An exact match: header, tabs, the empty cell of servo 3 and every time must come back
    // unchanged.
    QCOMPARE(clipboardText(), sheet);
}

void TestConsoleClipboard::copySelectedGivesThatActionAlone()
{
    showScreen(QStringLiteral("normal"));
    // 40 is passed here as the normal layout's count; the expected row below drops servo 3 just as
    // sheetOf does for that layout.
    setClipboardText(sheetOf(40));
    operate(screen->clipboardActions().pasteAction(), QStringLiteral("keys"));
    // Selects the second pasted action, the one with time 1250.
    screen->consoleLogic().listEditor().tableSelectionDidChange(1);
    operate(screen->clipboardActions().copySelectedAction(), QStringLiteral("keys"));
    SheetText::Positions second = SheetText::allServos(40, 5);
    second.remove(3);
    // Only the header and the selected action, numbered 1 in the copied text.
    QCOMPARE(clipboardText(),
             SheetText::headerRow(40, u'\t') + SheetText::row(1, 1250, second, 40, u'\t'));
}

void TestConsoleClipboard::pasteGoesAfterTheSelectionAsOneStep()
{
    showScreen(QStringLiteral("normal"));
    KvConsoleLogic &logic = screen->consoleLogic();
    // Two actions with times 100 and 200, added through the time field and the add button.
    for (const char *time : {"100", "200"}) {
        screen->texttime()->setText(QString::fromLatin1(time));
        screen->controlWithTag(KvTags::kTagAddAction)->click();
        settle();
    }
    logic.listEditor().tableSelectionDidChange(0);
    // Cleared so that the count below counts the paste alone.
    screen->undoHistory().stack().clear();
    setClipboardText(sheetOf(40));
    operate(screen->clipboardActions().pasteAction(), QStringLiteral("keys"));

    QList<int> times;
    QList<int> numbers;
    for (qsizetype row = 0; row < logic.actionCount(); ++row) {
        times.append(logic.recordAt(row).time);
        numbers.append(logic.recordAt(row).ID);
    }
    // The three pasted actions land after the selected first row and before 200.
    QCOMPARE(times, (QList<int>{100, 300, 1250, 50, 200}));
    // Every action is renumbered in list order after the insert.
    QCOMPARE(numbers, (QList<int>{1, 2, 3, 4, 5}));
    // The selection moves to the last pasted row: 1 + 3 − 1 = index 3.
    QCOMPARE(logic.listEditor().selectIndex(), 3);
    QCOMPARE(screen->undoHistory().stack().count(), 1);
    screen->undoHistory().undoAction()->trigger();
    settle();
    QCOMPARE(logic.actionCount(), 2);
    // One undo removes all three pasted actions, leaving 100 and 200.
    QCOMPARE(logic.recordAt(1).time, 200);
}

void TestConsoleClipboard::badTextPastesNothing_data()
{
    QTest::addColumn<QString>("console");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString header = SheetText::headerRow(40, u'\t');
    const QString good = SheetText::row(1, 300, SheetText::allServos(40), 40, u'\t');
    QString badPosition = SheetText::row(2, 300, SheetText::allServos(40), 40, u'\t');
    // Changes one position of the row to 1001, the value the row named "position past 1000" must
    // refuse.
    badPosition.replace(QStringLiteral("\t74\t"), QStringLiteral("\t1001\t")); // servo 2
    // The expected tip is the whole localized refusal with the problem's message in it, so the
    // reason and every field of the Problem must match.
    const auto message = [](const Problem &problem) {
        return KvLocalized(QStringLiteral("paste_refused")).arg(KvActionSheet::message(problem));
    };

    QTest::newRow("position past 1000")
        << "normal" << header + good + badPosition
        << message({Reason::BadPosition, 3, 4, QStringLiteral("ID:2"), QStringLiteral("1001")});
    QTest::newRow("time not a number")
        << "normal" << QStringLiteral("1\tsoon\t500\n")
        << message({Reason::BadTime, 1, 2, QStringLiteral("time"), QStringLiteral("soon")});
    QTest::newRow("a robot action without servo 16")
        << "robot" << SheetText::row(1, 300, SheetText::allServos(15), 16, u'\t')
        << message({Reason::MissingPosition, 1, 18, QStringLiteral("ID:16"), QString()});
    QTest::newRow("the normal layout into the robot")
        << "robot" << header + good << message({Reason::WrongHeader, 1, 0, QString(), QString()});
    // These two rows expect the "paste_no_actions" key, which the test localizes instead of
    // building a refusal.
    QTest::newRow("an empty clipboard") << "normal" << QString() << "paste_no_actions";
    QTest::newRow("a header alone")
        << "robot" << SheetText::headerRow(16, u'\t') << "paste_no_actions";
}

// A bad cell is named and nothing of the text is pasted, nor is an undo step made.
void TestConsoleClipboard::badTextPastesNothing()
{
    QFETCH(QString, console);
    QFETCH(QString, text);
    QFETCH(QString, message);
    showScreen(console);
    // One action beforehand, so a count of 1 afterwards shows that nothing was added and nothing
    // was removed.
    screen->controlWithTag(KvTags::kTagAddAction)->click();
    settle();
    screen->undoHistory().stack().clear();
    setClipboardText(text);
    operate(screen->clipboardActions().pasteAction(), QStringLiteral("keys"));
    QCOMPARE(screen->consoleLogic().actionCount(), 1);
    QCOMPARE(screen->undoHistory().stack().count(), 0);
    const QString shown =
        message == QStringLiteral("paste_no_actions") ? KvLocalized(message) : message;
    QCOMPARE(presenter->tips, QStringList{shown});
}

void TestConsoleClipboard::aTextFieldKeepsTheKeys()
{
    showScreen(QStringLiteral("normal"));
    setClipboardText(QStringLiteral("777"));
    KvActionTimeField *field = screen->texttime();
    field->clear();
    field->setFocus();
    // The paste keys go to the focused time field, which must take the text itself instead of the
    // table pasting actions.
    QTest::keySequence(field, QKeySequence::Paste);
    settle();
    QCOMPARE(field->text(), QStringLiteral("777"));
    QCOMPARE(screen->consoleLogic().actionCount(), 0);
    QVERIFY(presenter->tips.isEmpty());
}

void TestConsoleClipboard::nothingIsPastedDuringARun()
{
    showScreen(QStringLiteral("normal"));
    screen->controlWithTag(KvTags::kTagAddAction)->click();
    settle();
    // Loop and run online are set, so the run is still going when the paste keys come.
    screen->controlWithTag(KvTags::kTagLoop)->click();
    settle();
    screen->controlWithTag(KvTags::kTagRunOnline)->click();
    settle();
    QVERIFY(!screen->consoleLogic().runStopped());
    setClipboardText(sheetOf(40));
    operate(screen->clipboardActions().pasteAction(), QStringLiteral("keys"));
    // The paste during the run leaves the single action alone.
    QCOMPARE(screen->consoleLogic().actionCount(), 1);
    // Clicks the run control again before cleanup destroys the screen.
    screen->controlWithTag(KvTags::kTagRunOnline)->click();
    settle();
}

// QTEST_MAIN and the .moc include are both needed for a Q_OBJECT class defined in a .cpp file.
QTEST_MAIN(TestConsoleClipboard)
#include "tst_consoleclipboard.moc"
