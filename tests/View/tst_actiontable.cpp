/*
 * Checks the action table (KvActionTableView over KvActionTableModel, with its play-button
 * delegate) bound to a real console logic for KvPwmModel records over a virtual HID backend.
 * TableScreen stands in for the console screen: its rows' texts and timeText are what the logic
 * reads when an action is added. The logic's table calls reach the real table, and its other calls
 * are recorded. init builds presenter, screen, logic and table in that order and points the screen
 * at the table; cleanup takes them down table first and waits for queued messages before the
 * presenter goes. Each test changes the list through setData, a cell editor, accessibility
 * interfaces, menus or the logic's buttonClick. It then compares the logic's dataArray, the
 * model's data, and what the table paints or tells assistive tools.
 */
#include "Api/usbHid.h"
#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/Logic/console/KvConsoleLogicOf.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/Logic/list/KvActionListEditor.h"
#include "Classes/Logic/run/KvSoftStart.h"
#include "Classes/Model/KvToolsRecords.h"
#include "Classes/View/table/KvActionTableModel.h"
#include "Classes/View/table/KvActionTableView.h"
#include "Classes/View/table/KvPlayButtonDelegate.h"
#include "RecordingConsoleView.h"
#include "ScriptedPresenter.h"
#include "TableForwardingView.h"
#include "VirtualHidBackend.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// With three servo rows shown, an added action reads "#1 P500 #2 P501 #3 P502 ", the text most
// expectations below are built on.
constexpr int kShownServos = 3; // the rest of the 40 rows are hidden: short action texts

// The console's screen as far as the table goes: the table calls reach the
// real table, the rest is only remembered.
class TableScreen : public TableForwardingView<RecordingConsoleView>
{
public:
    // Sized to the normal console's servo count; rows from kShownServos on are hidden, so actions
    // mention only servos 1 to 3.
    TableScreen() : TableForwardingView(KvConsoleConfig::normal().servoCount)
    {
        for (std::size_t i = kShownServos; i < rows.size(); ++i)
            rows[i].hidden = true;
    }
};

using NormalLogic = KvConsoleLogicOf<KvPwmModel>;

// The time of each record in list order, so a whole list can be compared at once, e.g. {100, 200,
// 300}.
QList<int> timesOf(const QList<KvPwmModel> &records)
{
    QList<int> times;
    for (const KvPwmModel &record : records)
        times.append(record.time);
    return times;
}

// The colour of the play picture's disc.
bool isPlayDiscColour(QRgb pixel)
{
    // Each channel must lie within 11 either side of the disc's colour; red, for instance, must be
    // from 0x2f to 0x45.
    return qAbs(qRed(pixel) - 0x3a) < 12 && qAbs(qGreen(pixel) - 0x3f) < 12 &&
           qAbs(qBlue(pixel) - 0x47) < 12;
}

// The first interface down the tree from face with this role and name, as a
// screen reader walking the tree finds it.
QAccessibleInterface *findInTree(QAccessibleInterface *face, QAccessible::Role role,
                                 const QString &name)
{
    // A depth-first walk in child order, parent before children, that returns the first match. A
    // null interface, including a null child, ends its branch.
    if (!face)
        return nullptr;
    if (face->role() == role && face->text(QAccessible::Name) == name)
        return face;
    for (int i = 0; i < face->childCount(); ++i)
        if (QAccessibleInterface *found = findInTree(face->child(i), role, name))
            return found;
    return nullptr;
}

} // namespace

class TestActionTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void showsEachRecord();
    void timeEdit_data();
    void timeEdit();
    void actionEdit_data();
    void actionEdit();
    void editInTheCell_data();
    void editInTheCell();
    void reloadOfTheSameCountKeepsAnOpenEditor();

    void playButtonIsDrawnOnTheShownRowOnly();
    void playButtonPlaysItsRow_data();
    void playButtonPlaysItsRow();

    void accessibleTableAgreesWithTheView();
    void programmaticSelectionIsNotReported();
    void userSelectionReachesTheLogic_data();
    void userSelectionReachesTheLogic();

    void pasteItemsNeedACopy();
    void menuItemsEditTheList_data();
    void menuItemsEditTheList();
    void rightClick_data();
    void rightClick();
    void languageChangeRetitles();

    void reloadFollowsTheList_data();
    void reloadFollowsTheList();
    void longFileFillsTheTable();
    void cellsShowTheirOwnTextThroughEveryChange();
    void pasteAtTheEndComesWhollyIntoView();
    void scrollBarShowsWhereTheViewIs();
    void robotActionTextIsReadOnly();
    void changesOnlyShowsWhatEachActionChanges();
    void softStartMenuKeepsTheChosenSpeed();

private:
    void addActions(const QList<int> &times);
    QModelIndex cell(int row, int column) const { return table->model()->index(row, column); }
    QPoint centreOf(int row, int column) const
    {
        return table->visualRect(cell(row, column)).center();
    }
    QPoint playButtonCentre(int row) const
    {
        return KvPlayButtonDelegate::buttonRect(
                   table->visualRect(cell(row, KvActionTableModel::Play)))
            .center();
    }

    // The shared HID manager, taken in initTestCase and kept for the run; the test does not own
    // it.
    usbHid *hid = nullptr;
    std::unique_ptr<ScriptedPresenter> presenter;
    // TableScreen's timeText and rows are the input fields the logic reads; tests set them before
    // pressing a console button.
    std::unique_ptr<TableScreen> screen;
    // The logic reads the screen and the table reads the logic, which is why cleanup resets the
    // table, then the logic, then the screen.
    std::unique_ptr<NormalLogic> logic;
    std::unique_ptr<KvActionTableView> table;
};

void TestActionTable::initTestCase()
{
    // The virtual backend is installed before the shared manager is taken for every test to use.
    usbHid::useBackend(std::make_unique<VirtualHidBackend>());
    hid = usbHid::sharedManager();
    // Messages are queued without delay; cleanup still waits until none is pending.
    KvActionRecord::setMessageDelayMs(0);
    // English, so the localized texts compared below match those in the menus and headers.
    BundleEx::setLanguage(QStringLiteral("en"));
}

void TestActionTable::init()
{
    presenter = std::make_unique<ScriptedPresenter>();
    screen = std::make_unique<TableScreen>();
    // The logic takes the screen and the HID manager, and the table takes the logic. Only then
    // does the screen get its table pointer, so the logic's table calls reach the table from here
    // on.
    logic = std::make_unique<NormalLogic>(*screen, *hid);
    table = std::make_unique<KvActionTableView>(*logic);
    screen->table = table.get();
    table->resize(600, 300);
    table->show();
    QVERIFY(QTest::qWaitForWindowExposed(table.get()));
}

void TestActionTable::cleanup()
{
    table.reset(); // it reads the logic's list
    logic.reset();
    screen.reset();
    // Complaints reach the presenter as tips after a queue, so it is kept until every pending
    // message has gone out.
    QTRY_COMPARE(KvActionRecord::pendingMessageCount(), 0);
    presenter.reset();
    // Language back to English for the next test, after languageChangeRetitles switched it.
    BundleEx::setLanguage(QStringLiteral("en"));
}

// The pixels of one action cell as the table paints it now.
static QImage cellPicture(KvActionTableView &table, int row)
{
    // Without the keyboard's focus frame, which one cell carries.
    table.selectionModel()->clearCurrentIndex();
    // The repaint after losing the current index is let through before the grab.
    QCoreApplication::processEvents();
    // The action cell's rectangle in viewport coordinates, grabbed from the viewport so the
    // picture holds just that cell.
    const QRect area = table.visualRect(table.model()->index(row, KvActionTableModel::Action));
    return table.viewport()->grab(area).toImage();
}

void TestActionTable::addActions(const QList<int> &times)
{
    for (const int time : times) {
        // The logic reads the time field's text when add is pressed; the positions come from the
        // screen's rows.
        screen->timeText = QString::number(time);
        logic->buttonClick(KvConsoleLogic::kTagAddAction);
    }
}

void TestActionTable::showsEachRecord()
{
    addActions({100, 2000, 30000});
    const QAbstractItemModel &model = *table->model();
    // Three records give three rows and four columns: ID, action, time and play.
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 4);
    for (int row = 0; row < 3; ++row) {
        const KvPwmModel &record = logic->dataArray().at(row);
        // The ID is the 1-based row number, not a stored field.
        QCOMPARE(model.data(cell(row, KvActionTableModel::ID)).toInt(), row + 1);
        QCOMPARE(model.data(cell(row, KvActionTableModel::Action)).toString(), record.action);
        QCOMPARE(model.data(cell(row, KvActionTableModel::Time)).toInt(), record.time);
        // The play column has no data of its own; its button is drawn by the delegate.
        QVERIFY(model.data(cell(row, KvActionTableModel::Play)).isNull());
    }
    // Untouched rows give servos 1 and 2 the positions 500 and 501.
    QVERIFY(logic->dataArray().at(0).action.startsWith(QStringLiteral("#1 P500 #2 P501 ")));
    QCOMPARE(model.data(cell(2, KvActionTableModel::Time)).toInt(), 30000);
    QCOMPARE(
        model.data(cell(0, KvActionTableModel::Time), Qt::TextAlignmentRole).value<Qt::Alignment>(),
        Qt::AlignCenter);

    QCOMPARE(model.headerData(KvActionTableModel::ID, Qt::Horizontal).toString(),
             KvLocalized(QStringLiteral("ID")));
    QCOMPARE(model.headerData(KvActionTableModel::Time, Qt::Horizontal).toString(),
             KvLocalized(QStringLiteral("time")));

    // Only the action and time cells are editable.
    QVERIFY(!(model.flags(cell(0, KvActionTableModel::ID)) & Qt::ItemIsEditable));
    QVERIFY(model.flags(cell(0, KvActionTableModel::Action)) & Qt::ItemIsEditable);
    QVERIFY(model.flags(cell(0, KvActionTableModel::Time)) & Qt::ItemIsEditable);
    QVERIFY(!(model.flags(cell(0, KvActionTableModel::Play)) & Qt::ItemIsEditable));
}

void TestActionTable::timeEdit_data()
{
    // Each row gives the value passed to setData for row 1's time, the time stored afterwards,
    // setData's result, and whether a complaint is queued.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("complains");

    QTest::newRow("2000") << QVariant(QStringLiteral("2000")) << 2000 << true << false;
    QTest::newRow("a number, not text") << QVariant(1500) << 1500 << true << false;
    // A group separator is accepted: "1,500" stores 1500.
    QTest::newRow("group separator") << QVariant(QStringLiteral("1,500")) << 1500 << true << false;
    // Times are kept between 50 and 30000: 20 is raised to 50 and 40000 lowered to 30000, and both
    // count as a change.
    QTest::newRow("below 50 is raised to 50")
        << QVariant(QStringLiteral("20")) << 50 << true << false;
    QTest::newRow("past the longest")
        << QVariant(QStringLiteral("40000")) << 30000 << true << false;
    // Setting the time already there returns false without a complaint.
    QTest::newRow("the same time") << QVariant(QStringLiteral("1000")) << 1000 << false << false;
    // Letters or a negative number are refused with a complaint; an empty string or an invalid
    // QVariant is refused silently.
    QTest::newRow("letters") << QVariant(QStringLiteral("abc")) << 1000 << false << true;
    QTest::newRow("negative") << QVariant(QStringLiteral("-5")) << 1000 << false << true;
    QTest::newRow("emptied") << QVariant(QString()) << 1000 << false << false;
    QTest::newRow("no value") << QVariant() << 1000 << false << false;
}

void TestActionTable::timeEdit()
{
    QFETCH(QVariant, value);
    QFETCH(int, stored);
    QFETCH(bool, changed);
    QFETCH(bool, complains);

    // Two records of 1000, so any change to row 1 can be told apart from row 0.
    addActions({1000, 1000});
    QSignalSpy rowChanged(table->model(), &QAbstractItemModel::dataChanged);
    QCOMPARE(table->model()->setData(cell(1, KvActionTableModel::Time), value), changed);
    QCOMPARE(logic->dataArray().at(1).time, stored);
    QCOMPARE(logic->dataArray().at(0).time, 1000);
    QCOMPARE(table->model()->data(cell(1, KvActionTableModel::Time)).toInt(), stored);
    // dataChanged comes in every case, refused ones too, so the view redraws the cell from the
    // stored value.
    QVERIFY(!rowChanged.isEmpty());
    // The complaint is only queued at this point; the tip reaches the presenter later, hence the
    // QTRY for it.
    QCOMPARE(KvActionRecord::pendingMessageCount() > 0, complains);
    if (complains)
        QTRY_COMPARE(presenter->tips, QStringList{KvLocalized(QStringLiteral("modify_erro"))});
}

void TestActionTable::actionEdit_data()
{
    QTest::addColumn<QString>("edited");
    QTest::addColumn<bool>("accepted");

    // Accepted here: servos 1, 2 and 3 in order with positions 600 or 0. Refused: position 1001,
    // servo 4 in place of 1, servo 3 dropped, or an empty text.
    QTest::newRow("a new position") << QStringLiteral("#1 P600 #2 P501 #3 P502 ") << true;
    QTest::newRow("position 0") << QStringLiteral("#1 P0 #2 P501 #3 P502 ") << true;
    QTest::newRow("past 1000") << QStringLiteral("#1 P1001 #2 P501 #3 P502 ") << false;
    QTest::newRow("another servo") << QStringLiteral("#4 P500 #2 P501 #3 P502 ") << false;
    QTest::newRow("a servo dropped") << QStringLiteral("#1 P500 #2 P501 ") << false;
    QTest::newRow("emptied") << QString() << false;
}

void TestActionTable::actionEdit()
{
    QFETCH(QString, edited);
    QFETCH(bool, accepted);

    addActions({1000});
    const QString before = logic->dataArray().at(0).action;
    // An add with untouched rows gives exactly this text.
    QCOMPARE(before, QStringLiteral("#1 P500 #2 P501 #3 P502 "));
    QCOMPARE(table->model()->setData(cell(0, KvActionTableModel::Action), edited), accepted);
    // A refused edit leaves both the record and the cell's text as they were.
    const QString expected = accepted ? edited : before;
    QCOMPARE(logic->dataArray().at(0).action, expected);
    QCOMPARE(table->model()->data(cell(0, KvActionTableModel::Action)).toString(), expected);
    // An emptied action cell complains too, unlike an emptied time.
    QCOMPARE(KvActionRecord::pendingMessageCount() > 0, !accepted);
}

void TestActionTable::editInTheCell_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("assistive"); // set as the cell's text by an assistive tool

    // The shown value is what the cell holds after the commit. A time of "20" becomes 50 by either
    // path, an emptied time keeps 1000, and an action naming only servo 1 is refused and keeps the
    // old text.
    QTest::newRow("time") << int(KvActionTableModel::Time) << QStringLiteral("2500")
                          << QStringLiteral("2500") << false;
    QTest::newRow("time, assistive")
        << int(KvActionTableModel::Time) << QStringLiteral("20") << QStringLiteral("50") << true;
    QTest::newRow("time below the least")
        << int(KvActionTableModel::Time) << QStringLiteral("20") << QStringLiteral("50") << false;
    QTest::newRow("time emptied") << int(KvActionTableModel::Time) << QString()
                                  << QStringLiteral("1000") << false;
    QTest::newRow("action") << int(KvActionTableModel::Action)
                            << QStringLiteral("#1 P10 #2 P501 #3 P502 ")
                            << QStringLiteral("#1 P10 #2 P501 #3 P502 ") << false;
    QTest::newRow("action refused") << int(KvActionTableModel::Action) << QStringLiteral("#1 P10 ")
                                    << QStringLiteral("#1 P500 #2 P501 #3 P502 ") << false;
    QTest::newRow("action refused, assistive")
        << int(KvActionTableModel::Action) << QStringLiteral("#1 P10 ")
        << QStringLiteral("#1 P500 #2 P501 #3 P502 ") << true;
}

// The whole way of an edit: the editor the table opens, typing, Return; or
// the cell's text set by an assistive tool, which must come to the same.
void TestActionTable::editInTheCell()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, assistive);

    addActions({1000, 1000});
    const QModelIndex index = cell(1, column);
    // The assistive path writes the value straight to the accessible cell at row 1, which must
    // report itself editable.
    if (assistive) {
        QAccessibleInterface *place =
            QAccessible::queryAccessibleInterface(table.get())->tableInterface()->cellAt(1, column);
        QVERIFY(place->state().editable);
        place->setText(QAccessible::Value, typed);
    } else {
        // The editor path opens the cell's own line edit, which starts from the EditRole text with
        // no group separator, e.g. "1000" rather than "1,000".
        table->setCurrentIndex(index);
        table->edit(index);
        auto *editor = qobject_cast<QLineEdit *>(table->indexWidget(index));
        QVERIFY(editor);
        QCOMPARE(editor->text(), table->model()->data(index, Qt::EditRole).toString());
        QVERIFY(!editor->text().contains(u','));
        // Select all and Backspace empty the field, so what is typed replaces the old value;
        // Return commits it.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    // Committing closes the editor; the wait allows for its removal coming after the key event.
    QTRY_VERIFY(!table->indexWidget(index));
    QCOMPARE(table->model()->data(index, Qt::EditRole).toString(), shown);
    // Row 0 must keep its 1000 or its untouched action text.
    QCOMPARE(table->model()->data(cell(0, column), Qt::EditRole).toString(),
             column == KvActionTableModel::Time ? QStringLiteral("1000")
                                                : QStringLiteral("#1 P500 #2 P501 #3 P502 "));
}

void TestActionTable::reloadOfTheSameCountKeepsAnOpenEditor()
{
    // A reload that keeps the row count leaves the open time editor in place: the same widget is
    // still at that cell.
    addActions({1000, 1000, 1000});
    const QModelIndex index = cell(1, KvActionTableModel::Time);
    table->edit(index);
    QWidget *editor = table->indexWidget(index);
    QVERIFY(editor);
    table->reloadTable();
    QCOMPARE(table->indexWidget(index), editor);
}

void TestActionTable::playButtonIsDrawnOnTheShownRowOnly()
{
    addActions({1000, 1000, 1000});
    // The first action of a list stays the selected one while others are added.
    QCOMPARE(table->playButtonDelegate()->shownRow(), 0);
    // The list editor's selection change moves the row the delegate draws the button on.
    logic->listEditor().tableSelectionDidChange(2);
    QCOMPARE(table->playButtonDelegate()->shownRow(), 2);

    // The top of the disc: clear of the white triangle in its middle.
    const auto discTop = [this](const QImage &image, int row) {
        const QRect button = KvPlayButtonDelegate::buttonRect(
            table->visualRect(cell(row, KvActionTableModel::Play)));
        // The grab covers the whole table, so the viewport point is mapped into table coordinates
        // before the pixel is read.
        const QPoint inViewport(button.center().x(), button.top() + button.height() / 6);
        return image.pixel(table->viewport()->mapTo(table.get(), inViewport));
    };
    QImage image = table->grab().toImage();
    QVERIFY(isPlayDiscColour(discTop(image, 2)));
    QVERIFY(!isPlayDiscColour(discTop(image, 0)));
    QVERIFY(!isPlayDiscColour(discTop(image, 1)));

    // -1 means no row, so none of the three rows shows the disc.
    table->showPlayButton(-1);
    image = table->grab().toImage();
    for (int row = 0; row < 3; ++row)
        QVERIFY(!isPlayDiscColour(discTop(image, row)));
}

void TestActionTable::playButtonPlaysItsRow_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("mouse") << "mouse";
    QTest::newRow("keyboard") << "keyboard";
    QTest::newRow("assistive tool") << "accessible";
}

// The play button is reached and pressed by every path a user has, and each
// plays the shown row exactly as a click does.
void TestActionTable::playButtonPlaysItsRow()
{
    QFETCH(QString, path);
    addActions({1000, 1000, 1000});
    QSignalSpy played(table.get(), &KvActionTableView::playClicked);
    // Clicking row 1's action cell selects that row, which brings the real button over it.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      centreOf(1, KvActionTableModel::Action));
    QToolButton *button = table->playButton();
    QVERIFY(button->isVisible());
    // QRect::center() of an 18-pixel square is its left and top plus 8. This rectangle therefore
    // puts the button's centre exactly on the drawn button's centre, as checked again after the
    // move below.
    QCOMPARE(button->geometry(), QRect(playButtonCentre(1) - QPoint(8, 8), QSize(18, 18)));
    // The accessible name carries the 1-based row: 2 for row 1.
    QCOMPARE(button->accessibleName(), KvLocalized(KV_KEY("play_action")).arg(2));

    if (path == QStringLiteral("mouse")) {
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (path == QStringLiteral("keyboard")) {
        table->setFocus();
        QTest::keyClick(table.get(), Qt::Key_Tab); // out of the table, onto its button
        QVERIFY(button->hasFocus());
        QTest::keyClick(button, Qt::Key_Space);
    } else {
        // Found as a screen reader finds it, walking down from the table.
        QAccessibleInterface *accessible =
            findInTree(QAccessible::queryAccessibleInterface(table.get()), QAccessible::Button,
                       button->accessibleName());
        QVERIFY(accessible && accessible->actionInterface());
        // The interface found must be the button's own.
        QCOMPARE(accessible->object(), button);
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    // Each path emits playClicked once, with the 0-based row 1.
    QTRY_COMPARE(played.size(), 1);
    QCOMPARE(played.takeFirst().at(0).value<qsizetype>(), qsizetype(1));

    // It follows the shown row, and goes when none is shown.
    table->showPlayButton(2);
    QCOMPARE(button->geometry().center(), playButtonCentre(2));
    table->showPlayButton(-1);
    QVERIFY(!button->isVisible());
}

// Assistive tools walk the table down and hear of it by place number: each
// place is found again at the number it was given, and the keyboard's cell
// has the focus only while the table has it.
void TestActionTable::accessibleTableAgreesWithTheView()
{
    addActions({100, 200, 300});
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(table.get());
    QAccessibleTableInterface *grid = face->tableInterface();
    QVERIFY(grid);
    // Three records give three rows, and the column count equals the model's ColumnCount.
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(grid->columnCount(), int(KvActionTableModel::ColumnCount));
    // Every child interface found by position must give that position back and name the table as
    // its parent.
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface *child = face->child(i);
        QVERIFY(child && child->isValid());
        QCOMPARE(face->indexOfChild(child), i);
        QCOMPARE(child->parent(), face);
    }
    // Row -1 gives the header cell, named by the model's header text.
    QCOMPARE(grid->cellAt(-1, KvActionTableModel::Time)->text(QAccessible::Name),
             table->model()->headerData(KvActionTableModel::Time, Qt::Horizontal).toString());
    QAccessibleInterface *time = grid->cellAt(1, KvActionTableModel::Time);
    QCOMPARE(time->text(QAccessible::Name), QStringLiteral("200"));
    QCOMPARE(time->tableCellInterface()->columnHeaderCells().value(0),
             grid->cellAt(-1, KvActionTableModel::Time));
    // childAt takes global screen coordinates, so the cell centre is mapped from the viewport.
    const QPoint atTime = table->viewport()->mapToGlobal(centreOf(1, KvActionTableModel::Time));
    QCOMPARE(face->childAt(atTime.x(), atTime.y()), time);

    // The current cell is taken before the table has focus; it reports focus only once the table
    // has it.
    const QModelIndex current = table->currentIndex();
    QAccessibleInterface *keyboardCell = grid->cellAt(current.row(), current.column());
    // The window is activated and focus is waited for, since focus arrives through the window
    // system.
    table->activateWindow();
    table->setFocus();
    QTRY_VERIFY(table->hasFocus());
    QVERIFY(keyboardCell->state().focused);
    QCOMPARE(face->focusChild(), keyboardCell);

    // Down moves the keyboard's cell one row, and the focus state moves with it.
    QTest::keyClick(table.get(), Qt::Key_Down);
    QVERIFY(!keyboardCell->state().focused);
    keyboardCell = grid->cellAt(current.row() + 1, current.column());
    QVERIFY(keyboardCell->state().focused);

    table->clearFocus();
    QVERIFY(!keyboardCell->state().focused);
    // A hidden table marks its cells invisible.
    table->hide();
    QVERIFY(keyboardCell->state().invisible);
}

void TestActionTable::programmaticSelectionIsNotReported()
{
    addActions({100, 200, 300});
    QCOMPARE(logic->listEditor().selectIndex(), 0);
    // A selection made from code shows in the view only: the logic keeps row 0 and the button
    // stays on row 0.
    table->selectRow(2);
    QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(table->selectionModel()->selectedRows().first().row(), 2);
    QCOMPARE(logic->listEditor().selectIndex(), 0);
    QCOMPARE(table->playButtonDelegate()->shownRow(), 0);

    // -1 empties the view's selection, and the logic still keeps 0.
    table->selectRow(-1);
    QVERIFY(table->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(logic->listEditor().selectIndex(), 0);
}

namespace {

// In place of a key: a click, or what an assistive tool does.
enum SelectionPath
{
    // 0 and the negative values lie outside Qt::Key, whose codes are all positive, so one int
    // column can hold either a key or a path.
    Click = 0,
    ToggleCell = -1,
    SelectTableRow = -2,
};

} // namespace

void TestActionTable::userSelectionReachesTheLogic_data()
{
    QTest::addColumn<int>("key"); // or a SelectionPath
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("selected");

    // With four records and row 0 selected at the start, a click, a cell toggle and a row select
    // each choose their row directly. Down moves to row 1, and Ctrl+End moves to the last row, 3.
    QTest::newRow("click") << int(Click) << Qt::KeyboardModifiers() << 2;
    QTest::newRow("assistive cell toggle") << int(ToggleCell) << Qt::KeyboardModifiers() << 2;
    QTest::newRow("assistive row select") << int(SelectTableRow) << Qt::KeyboardModifiers() << 3;
    QTest::newRow("down arrow") << int(Qt::Key_Down) << Qt::KeyboardModifiers() << 1;
    QTest::newRow("ctrl+end") << int(Qt::Key_End) << Qt::KeyboardModifiers(Qt::ControlModifier)
                              << 3;
}

void TestActionTable::userSelectionReachesTheLogic()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, selected);

    addActions({100, 200, 300, 400});
    QAccessibleTableInterface *grid =
        QAccessible::queryAccessibleInterface(table.get())->tableInterface();
    if (key == Click)
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          centreOf(selected, KvActionTableModel::Action));
    else if (key == ToggleCell)
        grid->cellAt(selected, KvActionTableModel::Action)
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::toggleAction());
    else if (key == SelectTableRow)
        QVERIFY(grid->selectRow(selected));
    else
        QTest::keyClick(table.get(), Qt::Key(key), modifiers);
    // Whatever the path, the logic, the play button and the view's single selected row all agree.
    QCOMPARE(logic->listEditor().selectIndex(), selected);
    QCOMPARE(table->playButtonDelegate()->shownRow(), selected);
    QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(table->selectionModel()->selectedRows().first().row(), selected);
}

void TestActionTable::pasteItemsNeedACopy()
{
    // Two records, so the first row is selected and copy has something to take.
    addActions({100, 200});
    // The copy items first; a separator and the view switch after them.
    QList<QAction *> items = table->menuTable()->actions().mid(0, 4);
    QVERIFY(table->menuTable()->actions().at(4)->isSeparator());
    const QStringList keys{QStringLiteral("copy_action"), QStringLiteral("copy_action_up"),
                           QStringLiteral("copy_action_down"),
                           QStringLiteral("copy_action_update")};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(items[i]->text(), KvLocalized(keys[i]));
        // Before anything is copied, only "copy_action" is enabled; the up, down and update pastes
        // need a copy.
        QCOMPARE(items[i]->data().toInt(), KvTags::kMenuCopy + i);
        QCOMPARE(items[i]->isEnabled(), i == 0);
    }
    // After a copy, every item in the menu is enabled, the separator and the view switch included.
    items[0]->trigger();
    items = table->menuTable()->actions();
    for (QAction *item : items)
        QVERIFY(item->isEnabled());
}

void TestActionTable::menuItemsEditTheList_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QList<int>>("times");

    // After copying row 0 (100) and selecting row 2 (300), item 1 pastes above the selection, item
    // 2 pastes below it, and item 3 replaces it.
    QTest::newRow("copy_action_up") << 1 << QList<int>{100, 200, 100, 300};
    QTest::newRow("copy_action_down") << 2 << QList<int>{100, 200, 300, 100};
    QTest::newRow("copy_action_update") << 3 << QList<int>{100, 200, 100};
}

void TestActionTable::menuItemsEditTheList()
{
    QFETCH(int, item);
    QFETCH(QList<int>, times);

    addActions({100, 200, 300});
    table->menuTable()->actions().at(0)->trigger(); // copies row 0, the selected one
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      centreOf(2, KvActionTableModel::Action));
    QCOMPARE(logic->listEditor().selectIndex(), 2);
    table->menuTable()->actions().at(item)->trigger();

    QCOMPARE(timesOf(logic->dataArray()), times);
    QCOMPARE(table->model()->rowCount(), times.size());
    for (int row = 0; row < times.size(); ++row) {
        // IDs are renumbered from 1 after the paste.
        QCOMPARE(table->model()->data(cell(row, KvActionTableModel::ID)).toInt(), row + 1);
        QCOMPARE(table->model()->data(cell(row, KvActionTableModel::Time)).toInt(), times[row]);
    }
}

void TestActionTable::rightClick_data()
{
    QTest::addColumn<int>("actions");
    QTest::addColumn<int>("row"); // -1: below the last row
    QTest::addColumn<bool>("menuShown");
    QTest::addColumn<int>("selected");

    // A right-click on a row selects it, and one below the rows leaves the selection on row 0.
    // With an empty list the menu still opens, copy is disabled and nothing is selected (-1).
    QTest::newRow("on a row") << 3 << 2 << true << 2;
    QTest::newRow("on the selected row") << 3 << 0 << true << 0;
    QTest::newRow("below the rows") << 3 << -1 << true << 0;
    // Text can still be pasted into an empty list; there is nothing to copy.
    QTest::newRow("empty list") << 0 << -1 << true << -1;
}

void TestActionTable::rightClick()
{
    QFETCH(int, actions);
    QFETCH(int, row);
    QFETCH(bool, menuShown);
    QFETCH(int, selected);

    // One record at a time, with times 100, 200, 300.
    for (int i = 0; i < actions; ++i)
        addActions({100 * (i + 1)});
    // Below the rows means 5 pixels above the viewport's bottom edge, halfway across.
    const QPoint at = row >= 0
                          ? centreOf(row, KvActionTableModel::Action)
                          : QPoint(table->viewport()->width() / 2, table->viewport()->height() - 5);
    // The context-menu event is sent straight to the viewport, as a mouse right-click would
    // produce it.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, table->viewport()->mapToGlobal(at));
    QApplication::sendEvent(table->viewport(), &event);

    QMenu *menu = table->menuTable();
    QCOMPARE(menu->isVisible(), menuShown);
    QCOMPARE(menu->actions().at(0)->isEnabled(), actions > 0); // "copy_action"
    QCOMPARE(logic->listEditor().selectIndex(), selected);
    if (selected >= 0)
        QCOMPARE(table->selectionModel()->selectedRows().first().row(), selected);
    // The menu is closed so it does not stay open over later tests.
    menu->close();
}

void TestActionTable::languageChangeRetitles()
{
    QSignalSpy headers(table->model(), &QAbstractItemModel::headerDataChanged);
    // The language is changed first and then announced; the table retitles on the notification.
    BundleEx::setLanguage(QStringLiteral("zh-Hans"));
    Q_EMIT KvNotificationCenter::defaultCenter()->KvChangeLanguageNotification(nullptr);

    const QString copy = KvLocalized(QStringLiteral("copy_action"));
    // The Chinese text must differ from the English one, or the checks below would prove nothing.
    QVERIFY(copy != QStringLiteral("Copy action"));
    QCOMPARE(table->menuTable()->actions().at(0)->text(), copy);
    QCOMPARE(table->menuTable()->actions().at(3)->text(),
             KvLocalized(QStringLiteral("copy_action_update")));
    // The headers are announced exactly once.
    QCOMPARE(headers.size(), 1);
    QCOMPARE(table->model()->headerData(KvActionTableModel::Time, Qt::Horizontal).toString(),
             KvLocalized(QStringLiteral("time")));
}

void TestActionTable::reloadFollowsTheList_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<int>("selectedAfter");

    // The list starts as 100, 200, 300; the field holds 900.
    QTest::newRow("add") << int(KvConsoleLogic::kTagAddAction) << 1
                         << QList<int>{100, 200, 300, 900} << 1;
    // With row 1 selected: add appends 900 and keeps the selection, insert puts 900 at row 1,
    // update replaces row 1, and delete removes it. Deleting the last row, 2, moves the selection
    // to the new last row, 1.
    QTest::newRow("insert") << int(KvConsoleLogic::kTagInsertAction) << 1
                            << QList<int>{100, 900, 200, 300} << 1;
    QTest::newRow("update") << int(KvConsoleLogic::kTagUpdateAction) << 1
                            << QList<int>{100, 900, 300} << 1;
    QTest::newRow("delete") << int(KvConsoleLogic::kTagDeleteAction) << 1 << QList<int>{100, 300}
                            << 1;
    QTest::newRow("delete the last")
        << int(KvConsoleLogic::kTagDeleteAction) << 2 << QList<int>{100, 200} << 1;
}

void TestActionTable::reloadFollowsTheList()
{
    QFETCH(int, tag);
    QFETCH(int, selectedBefore);
    QFETCH(QList<int>, times);
    QFETCH(int, selectedAfter);

    addActions({100, 200, 300});
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      centreOf(selectedBefore, KvActionTableModel::Action));
    // The time field holds 900 for whichever button the row presses.
    screen->timeText = QStringLiteral("900");
    // The accessible table is taken before the change, so the checks below see whether the
    // interface an assistive tool already holds keeps up.
    QAccessibleInterface *accessibleTable = QAccessible::queryAccessibleInterface(table.get());
    QVERIFY(accessibleTable && accessibleTable->tableInterface());
    QSignalSpy resets(table->model(), &QAbstractItemModel::modelReset);
    logic->buttonClick(tag);

    // Row by row: a reset rebuilds every row and cell an assistive tool knows.
    QCOMPARE(resets.size(), 0);
    QCOMPARE(accessibleTable->tableInterface()->rowCount(), times.size());
    QCOMPARE(timesOf(logic->dataArray()), times);
    QCOMPARE(table->model()->rowCount(), times.size());
    for (int row = 0; row < times.size(); ++row) {
        QCOMPARE(table->model()->data(cell(row, KvActionTableModel::ID)).toInt(), row + 1);
        QCOMPARE(table->model()->data(cell(row, KvActionTableModel::Time)).toInt(), times[row]);
    }
    // The logic, the view's single selected row and the play button all land on the same row.
    QCOMPARE(logic->listEditor().selectIndex(), selectedAfter);
    QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(table->selectionModel()->selectedRows().first().row(), selectedAfter);
    QCOMPARE(table->playButtonDelegate()->shownRow(), selectedAfter);
}

void TestActionTable::longFileFillsTheTable()
{
    addActions({100, 200});
    QList<KvPwmModel> loaded;
    // 1020 records, each with time "500", built from the screen's current controls.
    for (int i = 0; i < 1020; ++i)
        loaded.append(KvTools::returnCurrentData(screen->controls, QStringLiteral("500"), i));
    // Opening replaces the two records added before, leaving 1020 rows.
    QVERIFY(logic->openFile(loaded, false, QString()));

    QCOMPARE(table->model()->rowCount(), 1020);
    QCOMPARE(table->model()->data(cell(1019, KvActionTableModel::ID)).toInt(), 1020);
    QCOMPARE(table->model()->data(cell(1019, KvActionTableModel::Time)).toInt(), 500);
    // The last action is selected, its button shown, and it is scrolled into view.
    QCOMPARE(table->selectionModel()->selectedRows().first().row(), 1019);
    QCOMPARE(table->playButtonDelegate()->shownRow(), 1019);
    QVERIFY(table->viewport()->rect().contains(
        table->visualRect(cell(1019, KvActionTableModel::Action))));

    // A delete down there leaves the view where it was, on the new last row.
    logic->buttonClick(KvConsoleLogic::kTagDeleteAction);
    // The scroll that follows the delete is let through before the view is checked.
    QApplication::processEvents();
    QCOMPARE(table->model()->rowCount(), 1019);
    QCOMPARE(table->selectionModel()->selectedRows().first().row(), 1018);
    // The new last row only has to overlap the viewport, not be wholly shown.
    QVERIFY(table->viewport()->rect().intersects(
        table->visualRect(cell(1018, KvActionTableModel::Action))));
}

// The table keeps each drawn text: a row must still show its own text, in
// its own colours, after every way the list and the selection change.
void TestActionTable::cellsShowTheirOwnTextThroughEveryChange()
{
    // Rows 0, 1 and 3 say the same, row 2 something else; the table shows
    // the console's selection, kept on row 3 here.
    addActions({100, 100});
    // Servo 1's field is set to 900 for the third add and back to 500 for the fourth, so rows 0, 1
    // and 3 get one text and row 2 another.
    screen->rows[0].text = QStringLiteral("900");
    addActions({100});
    screen->rows[0].text = QStringLiteral("500");
    addActions({100});
    logic->listEditor().tableSelectionDidChange(3);
    // Pictures compare pixel by pixel, so equal images mean the same text in the same colours.
    const QImage same = cellPicture(*table, 0);
    QCOMPARE(cellPicture(*table, 1), same);
    const QImage other = cellPicture(*table, 2);
    QVERIFY(other != same);

    // Selected, the row shows the highlight; selected no more, as before.
    logic->listEditor().tableSelectionDidChange(2);
    QVERIFY(cellPicture(*table, 2) != other);
    logic->listEditor().tableSelectionDidChange(3);
    QCOMPARE(cellPicture(*table, 2), other);

    // Rows moved down by an insert show what they showed before.
    logic->listEditor().tableSelectionDidChange(0);
    screen->rows[0].text = QStringLiteral("100");
    // With row 0 selected, insert puts a new row with servo 1 at 100 at index 0 and moves every
    // row down one. The selection is then put on row 4, away from the rows compared.
    logic->buttonClick(KvConsoleLogic::kTagInsertAction);
    logic->listEditor().tableSelectionDidChange(4);
    QCOMPARE(cellPicture(*table, 3), other);
    QCOMPARE(cellPicture(*table, 2), same);
    QVERIFY(cellPicture(*table, 0) != same);

    // An edited text is drawn anew.
    QVERIFY(table->model()->setData(cell(1, KvActionTableModel::Action),
                                    QStringLiteral("#1 P200 #2 P501 #3 P502 ")));
    // The selection goes back to row 4 after the edit, so rows 1 and 2 are compared unselected.
    logic->listEditor().tableSelectionDidChange(4);
    QVERIFY(cellPicture(*table, 1) != same);
    QCOMPARE(cellPicture(*table, 2), same);
}

// The row pasted below the last one is scrolled to before the view has laid
// the new row out.
void TestActionTable::pasteAtTheEndComesWhollyIntoView()
{
    addActions(QList<int>(30, 1000));
    logic->listEditor().tableSelectionDidChange(29);
    QVERIFY(logic->pasteActionsText(logic->listEditor().selectedActionText()));

    // No events are processed before these checks, so the scroll to the new row 30 must already be
    // done when the paste returns.
    QCOMPARE(table->verticalScrollBar()->value(), table->verticalScrollBar()->maximum());
    QVERIFY(table->viewport()->rect().contains(
        table->visualRect(cell(30, KvActionTableModel::Action))));
}

// The scroll bar repaints only when its handle moves: what the window shows
// of it is what it draws for where the view is, through rows that come and
// go and scrolling from one end to the other.
void TestActionTable::scrollBarShowsWhereTheViewIs()
{
    QScrollBar *bar = table->verticalScrollBar();
    // What the window really shows: the scroll bar's area grabbed from the screen after pending
    // paints have run.
    const auto shown = [this, bar] {
        QCoreApplication::processEvents();
        const QRect area(bar->mapTo(table.get(), QPoint()), bar->size());
        return table->screen()
            ->grabWindow(table->winId(), area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // What the scroll bar draws when asked now.
    const auto expected = [bar] {
        return bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    addActions(QList<int>(40, 1000));
    QVERIFY(bar->isVisible());
    // Equal pictures mean the screen holds no outdated drawing of the handle.
    QCOMPARE(shown(), expected());

    // Deleting the last of 40 rows and scrolling to the new last row, then adding 20 and scrolling
    // to the top and to row 30, move the handle both ways.
    logic->listEditor().tableSelectionDidChange(39);
    logic->buttonClick(KvConsoleLogic::kTagDeleteAction);
    table->scrollToRow(38);
    QCOMPARE(shown(), expected());
    addActions(QList<int>(20, 1000));
    table->scrollToRow(0);
    QCOMPARE(shown(), expected());
    table->scrollToRow(30);
    QCOMPARE(shown(), expected());
}

// A robot action's positions are its fields; its text only shows them, so
// the table offers no edit of it that would be thrown away. Its time edits.
void TestActionTable::robotActionTextIsReadOnly()
{
    // A robot console with its own recording view, sized to KvRavikPwmModel's servo count, and a
    // model built on it without a table view.
    RecordingConsoleView robotView(KvRavikPwmModel::kServoCount);
    KvConsoleLogicOf<KvRavikPwmModel> robot(robotView, *hid);
    KvActionTableModel model(robot);
    robot.buttonClick(KvConsoleLogic::kTagAddAction);
    // The stand-alone model is reloaded by hand to pick up the added record.
    model.reload();
    const QModelIndex action = model.index(0, KvActionTableModel::Action);
    const QModelIndex time = model.index(0, KvActionTableModel::Time);
    QVERIFY(!(model.flags(action) & Qt::ItemIsEditable));
    QVERIFY(model.flags(time) & Qt::ItemIsEditable);
    const QString before = model.data(action).toString();
    // setData on the action text returns false and leaves it as it was, while a time of 700 is
    // stored in the robot's record.
    QVERIFY(!model.setData(action, QStringLiteral("#1 P100 "), Qt::EditRole));
    QCOMPARE(model.data(action).toString(), before);
    QVERIFY(model.setData(time, QStringLiteral("700"), Qt::EditRole));
    QCOMPARE(robot.dataArray().first().time, 700);

    // The normal console's table, by contrast, marks its action cells editable.
    addActions({1000}); // the normal console's text does edit
    QVERIFY(table->model()->flags(table->model()->index(0, KvActionTableModel::Action)) &
            Qt::ItemIsEditable);
}

// Servo 1 goes 900 → 900 → 650 over three actions; servos 2 and 3 stay.
void TestActionTable::changesOnlyShowsWhatEachActionChanges()
{
    // Servo 1's field holds 900 for the first two adds and 650 for the third.
    screen->rows[0].text = QStringLiteral("900");
    addActions({100, 200});
    screen->rows[0].text = QStringLiteral("650");
    addActions({300});
    const QAbstractItemModel &model = *table->model();
    QAction *changesOnly = table->changesOnlyAction();
    QVERIFY(table->menuTable()->actions().contains(changesOnly));
    QVERIFY(!changesOnly->isChecked());
    // With the switch off, the cell shows the whole action, and the tooltip ends with servo 1's
    // change from 900 to 650.
    QCOMPARE(model.data(cell(2, KvActionTableModel::Action)).toString(),
             logic->dataArray()[2].action);
    QVERIFY(model.data(cell(2, KvActionTableModel::Action), Qt::ToolTipRole)
                .toString()
                .endsWith(QStringLiteral("ID:1 900→650")));

    // Switched on, row 2 shows only that change and row 1 says there are none. Row 0 lists its
    // servos with nothing before the arrow, e.g. "ID:1 →900, ID:2 →".
    changesOnly->trigger();
    QCOMPARE(model.data(cell(2, KvActionTableModel::Action)).toString(),
             QStringLiteral("ID:1 900→650"));
    QCOMPARE(model.data(cell(1, KvActionTableModel::Action)).toString(),
             KvLocalized(KV_KEY("no_changes")));
    QVERIFY(model.data(cell(0, KvActionTableModel::Action))
                .toString()
                .startsWith(QStringLiteral("ID:1 →900, ID:2 →")));
    // The editor still gets the whole action.
    QCOMPARE(model.data(cell(2, KvActionTableModel::Action), Qt::EditRole).toString(),
             logic->dataArray()[2].action);

    // A time edit of row 1 tells the row after it too.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(table->model()->setData(cell(1, KvActionTableModel::Time), QStringLiteral("250")));
    // True when any dataChanged range starts at or above row 2 and ends at or below it, that is,
    // covers row 2.
    const auto reachesRow2 = [&changed] {
        for (const QList<QVariant> &signal : std::as_const(changed))
            if (signal[0].toModelIndex().row() <= 2 && signal[1].toModelIndex().row() >= 2)
                return true;
        return false;
    };
    // The signal may come later, so it is waited for.
    QTRY_VERIFY(reachesRow2());
    // Switched off again, the cell shows the whole action text.
    changesOnly->trigger();
    QCOMPARE(model.data(cell(2, KvActionTableModel::Action)).toString(),
             logic->dataArray()[2].action);
}

// The menu offers off and every speed, checks the kept one when it opens,
// and a choice (a click or an assistive tool's press) is kept.
void TestActionTable::softStartMenuKeepsTheChosenSpeed()
{
    // The kept speed is a global setting, so it starts from the default here and is put back at
    // the end.
    KvSoftStart::setMaxSpeed(KvSoftStart::kDefaultMaxSpeed);
    const QList<QAction *> items = table->softStartActions();
    QList<int> speeds;
    for (QAction *item : items)
        speeds.append(item->data().toInt());
    // Off first, then every speed; the default that the opening check marks is the third item,
    // 500.
    QCOMPARE(speeds, (QList<int>{0, 250, 500, 1000, 2000}));
    // The submenu is the items' parent.
    auto *menu = qobject_cast<QMenu *>(items.first()->parent()); // the "Soft start" submenu
    QVERIFY(menu);
    // aboutToShow is emitted by hand, since the menu is never opened; it checks the item of the
    // kept speed.
    Q_EMIT menu->aboutToShow();
    QVERIFY(items[2]->isChecked());

    // Triggering the 1000 item keeps 1000.
    items[3]->trigger();
    QCOMPARE(KvSoftStart::maxSpeed(), 1000);
    // The submenu's first accessible child is the off entry. Its press keeps 0, and the next
    // opening checks that entry.
    QAccessibleInterface *entry = QAccessible::queryAccessibleInterface(menu)->child(0);
    QVERIFY(entry && entry->actionInterface());
    entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(KvSoftStart::maxSpeed(), 0);
    Q_EMIT menu->aboutToShow();
    QVERIFY(items[0]->isChecked());
    KvSoftStart::setMaxSpeed(KvSoftStart::kDefaultMaxSpeed);
}

QTEST_MAIN(TestActionTable)
#include "tst_actiontable.moc"
