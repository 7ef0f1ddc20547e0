/*
 * Drives the normal and robot consoles by keyboard over a virtual link and reads back the frames
 * the link records. Before each test a fresh scripted presenter is made, the console is shown with
 * the link on, and the frames sent while showing it are taken, so each later takeFrames holds only
 * frames that test caused. The slider test compares frames, the command-key tests compare the
 * logic's action count, run state and presenter panels, and the tooltip test compares text with
 * KvConsoleShortcuts.
 */
#include "Api/usbHid.h"
#include "Classes/Logic/KvConsoleLogicOf.h"
#include "Classes/VC/KvMainViewController.h"
#include "Classes/VC/KvRavikViewController.h"
#include "Classes/VC/KvScreen.h"
#include "Classes/VC/console/KvActionTimeField.h"
#include "Classes/VC/console/KvConsoleShortcuts.h"
#include "Classes/View/ravik/KvRavikPanView.h"
#include "Classes/View/ravik/KvRavikSliderView.h"
#include "Classes/View/slider/KvSlider.h"
#include "Classes/View/slider/KvSliderTextFieldView.h"
#include "Classes/View/table/KvActionTableView.h"
#include "KvConsoleLogicTestAccess.h"
#include "ScriptedPresenter.h"
#include "Settle.h"
#include "ShownConsole.h"
#include "VirtualLink.h"

#include <QAbstractButton>
#include <QTest>

#include <memory>

// The consoles by keyboard: a focused servo control moves by keys exactly
// as a drag would move it, and the list and run commands have keys that
// click their buttons, never while a text field takes the keys.
class TestConsoleKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void keysPoseLikeADrag_data();
    void keysPoseLikeADrag();
    void commandKeysClickTheirButtons_data();
    void commandKeysClickTheirButtons();
    void noCommandKeyWhileATextFieldHasFocus();
    void toolTipsNameTheKeys();

private:
    VirtualLink link;
    std::unique_ptr<ScriptedPresenter> presenter;
    std::unique_ptr<KvMainViewController> screen;
};

// Runs once: the link installed here stays in the link member for every test, which only turns it
// on and drains it.
void TestConsoleKeys::initTestCase()
{
    KvScreen::setDeferredSetUpMs(0);
    link = VirtualLink::install();
}

void TestConsoleKeys::init()
{
    link.setLink(true);
    presenter = std::make_unique<ScriptedPresenter>();
    showConsole(screen);
    // Drops the frames sent while the console was shown, so a test's first takeFrames holds only
    // its own.
    link.takeFrames();
}

void TestConsoleKeys::cleanup()
{
    // The screen is destroyed before the presenter, the reverse of the order init creates them in.
    screen.reset();
    presenter.reset();
}

void TestConsoleKeys::keysPoseLikeADrag_data()
{
    QTest::addColumn<QString>("console");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("target"); // -1: the slider's minimum, -2: its maximum
    // Every target assumes the slider starts at 500, as both halves of keysPoseLikeADrag set it:
    // arrows move by 1 and Page keys by 10, so Right gives 501 and Page Down 490.
    const QList<std::tuple<const char *, Qt::Key, int>> keys{
        {"Right", Qt::Key_Right, 501},    {"Left", Qt::Key_Left, 499},
        {"Page Up", Qt::Key_PageUp, 510}, {"Page Down", Qt::Key_PageDown, 490},
        {"Home", Qt::Key_Home, -1},       {"End", Qt::Key_End, -2}};
    // Each key is added for both consoles, giving 12 rows such as "robot, Page Up".
    for (const QString &console : {QStringLiteral("normal"), QStringLiteral("robot")}) {
        for (const auto &[name, key, target] : keys)
            QTest::addRow("%s, %s", qPrintable(console), name) << console << int(key) << target;
    }
}

// The frame a key sends is the frame a drag to the same value sends.
void TestConsoleKeys::keysPoseLikeADrag()
{
    QFETCH(QString, console);
    QFETCH(int, key);
    QFETCH(int, target);
    std::unique_ptr<KvRavikViewController> robot;
    KvSlider *slider = nullptr;
    // On the robot console the normal screen is hidden first; both consoles use their slider at
    // index 6.
    if (console == QStringLiteral("robot")) {
        screen->hide();
        showConsole(robot);
        slider = robot->viewImageRavikBack()->sliders()[6]->slider;
    } else {
        slider = screen->arraySliderTextViews()[6]->slider;
    }
    slider->setValue(500);
    // Resolves the row's target: -1 becomes slider->minimum(), -2 becomes slider->maximum(), and
    // 501 for Right stays 501.
    const int value = target == -1 ? slider->minimum() : target == -2 ? slider->maximum() : target;
    // The move made as by the user stands in for the drag and must send exactly one frame, kept as
    // the reference.
    slider->setValueByUser(value);
    settle();
    const QList<QByteArray> dragged = link.takeFrames();
    QCOMPARE(dragged.size(), 1);

    // Back to 500 so the key starts where the drag did; since the key's frames must equal the one
    // drag frame, this reset must send none.
    slider->setValue(500);
    slider->setFocus(Qt::TabFocusReason);
    QTest::keyClick(slider, Qt::Key(key));
    settle();
    QCOMPARE(slider->value(), value);
    QCOMPARE(link.takeFrames(), dragged);
}

void TestConsoleKeys::commandKeysClickTheirButtons_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("countAfter"); // of the two actions there; -1: the run starts
    QTest::newRow("Ctrl+Return adds") << QKeySequence(Qt::CTRL | Qt::Key_Return) << 3;
    QTest::newRow("Insert inserts") << QKeySequence(Qt::Key_Insert) << 3;
    QTest::newRow("Ctrl+U updates") << QKeySequence(Qt::CTRL | Qt::Key_U) << 2;
    QTest::newRow("Delete deletes") << QKeySequence(Qt::Key_Delete) << 1;
    QTest::newRow("F5 runs") << QKeySequence(Qt::Key_F5) << -1;
    QTest::newRow("Ctrl+S saves") << QKeySequence(QKeySequence::Save) << 2;
}

void TestConsoleKeys::commandKeysClickTheirButtons()
{
    QFETCH(QKeySequence, keys);
    QFETCH(int, countAfter);
    // Two actions first, so each command shows in the count: adding or inserting gives 3, updating
    // keeps 2, deleting leaves 1.
    screen->controlWithTag(KvTags::kTagAddAction)->click();
    screen->controlWithTag(KvTags::kTagAddAction)->click();
    screen->tableView()->setFocus();
    QTest::keySequence(screen->tableView(), keys);
    settle();
    KvConsoleLogic &logic = screen->logic();
    // A run key must start the run and the same keys again must stop it; QTRY_VERIFY waits for the
    // stop to be reported.
    if (countAfter < 0) {
        QVERIFY(!logic.runStopped());
        QTest::keySequence(screen->tableView(), keys);
        QTRY_VERIFY(logic.runStopped());
    } else {
        QCOMPARE(logic.actionCount(), countAfter);
    }
    if (keys == QKeySequence(QKeySequence::Save))
        QCOMPARE(presenter->panels.size(), 1); // the save panel, answered with a cancel
}

void TestConsoleKeys::noCommandKeyWhileATextFieldHasFocus()
{
    // With one action and focus in the time field, none of these keys may add, insert, delete, run
    // or save, so the count stays 1, the run stays stopped and no panel opens.
    screen->controlWithTag(KvTags::kTagAddAction)->click();
    KvActionTimeField *field = screen->texttime();
    field->setFocus();
    for (const QKeySequence &keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::Key_Insert),
          QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_F5), QKeySequence(QKeySequence::Save)})
        QTest::keySequence(field, keys);
    settle();
    QCOMPARE(screen->logic().actionCount(), 1);
    QVERIFY(screen->logic().runStopped());
    QVERIFY(presenter->panels.isEmpty());
}

void TestConsoleKeys::toolTipsNameTheKeys()
{
    for (const int tag : {KvTags::kTagAddAction, KvTags::kTagDeleteAction, KvTags::kTagRunOnline,
                          KvTags::kTagSaveAction}) {
        // The key in the platform's native text is what each tooltip must contain.
        const QString key = KvConsoleShortcuts::keyOf(tag).toString(QKeySequence::NativeText);
        QVERIFY2(screen->controlWithTag(tag)->toolTip().contains(key),
                 qPrintable(screen->controlWithTag(tag)->toolTip()));
    }
}

QTEST_MAIN(TestConsoleKeys)
#include "tst_consolekeys.moc"
