/*
 * Checks the consoles by keyboard. A focused servo slider's keys send the same frame as a user
 * drag to the same value, and the language combo box changes only by a pick in its open list.
 * Command keys on the focused table click their buttons, but not while a text field has focus, and
 * every bound button's tool tip names its key in both languages. init shows the normal console and
 * drops the frames that showing sent; consoleOf hides it and shows the robot console for robot
 * rows. Frames are read from the virtual link, and panels from the ScriptedPresenter.
 */
#include "Api/usbHid.h"
#include "Base/BundleEx.h"
#include "Base/LanguageSelection.h"
#include "Classes/Logic/console/KvConsoleLogicOf.h"
#include "Classes/VC/KvScreen.h"
#include "Classes/VC/console/KvActionTimeField.h"
#include "Classes/VC/console/KvConsoleScreen.h"
#include "Classes/VC/console/KvConsoleShortcuts.h"
#include "Classes/VC/console/KvMainViewController.h"
#include "Classes/VC/robot/KvRavikViewController.h"
#include "Classes/View/language/KvLanguageBox.h"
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
#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <memory>

// The consoles by keyboard: a focused servo control moves by keys exactly
// as a drag would move it, and the list and run commands have keys that
// click their buttons, never while a text field takes the keys.
class TestConsoleKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once: deferred set-up at 0 ms and the virtual link installed for every test.
    void initTestCase();
    void init();
    void cleanup();

    void keysPoseLikeADrag_data();
    void keysPoseLikeADrag();
    void languageChangesOnlyByAPick_data();
    void languageChangesOnlyByAPick();
    void aPickInTheLanguageListSwitches();
    void commandKeysClickTheirButtons_data();
    void commandKeysClickTheirButtons();
    void noCommandKeyWhileATextFieldHasFocus();
    void toolTipsNameTheKeys_data();
    void toolTipsNameTheKeys();

private:
    // The console of a test row: the normal one, or the robot one shown in its place.
    KvConsoleScreen *consoleOf(const QString &console);

    // Installed once, switched on in each init; takeFrames empties what it has collected.
    VirtualLink link;
    std::unique_ptr<ScriptedPresenter> presenter;
    std::unique_ptr<KvMainViewController> screen;
    // Made only by consoleOf for robot rows; cleanup resets robot, then screen, then presenter.
    std::unique_ptr<KvRavikViewController> robot;
};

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
    // Drops the frames sent while showing, so each test compares only the frames of its own steps.
    link.takeFrames();
}

void TestConsoleKeys::cleanup()
{
    robot.reset();
    screen.reset();
    presenter.reset();
}

KvConsoleScreen *TestConsoleKeys::consoleOf(const QString &console)
{
    // Any name other than "robot" gives the normal console that init already shows.
    if (console != QStringLiteral("robot"))
        return screen.get();
    screen->hide();
    showConsole(robot);
    return robot.get();
}

namespace {

// Servo 7's position slider of a console.
KvSlider *servoSlider(KvConsoleScreen *console)
{
    // Servo 7 is index 6 in both arrays. Anything that is not the robot console is cast straight
    // to the main controller, so only these two classes may be passed.
    if (auto *robotConsole = qobject_cast<KvRavikViewController *>(console))
        return robotConsole->viewImageRavikBack()->sliders()[6]->slider;
    return static_cast<KvMainViewController *>(console)->arraySliderTextViews()[6]->slider;
}

} // namespace

void TestConsoleKeys::keysPoseLikeADrag_data()
{
    QTest::addColumn<QString>("console");
    QTest::addColumn<QString>("focusBy"); // "tab" or "click"
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("target"); // -1: the slider's minimum, -2: its maximum
    // Targets from a start of 500: an arrow key steps by 1 (501, 499), a page key by 10 (510,
    // 490).
    const QList<std::tuple<const char *, Qt::Key, int>> keys{
        {"Right", Qt::Key_Right, 501},    {"Left", Qt::Key_Left, 499},
        {"Page Up", Qt::Key_PageUp, 510}, {"Page Down", Qt::Key_PageDown, 490},
        {"Home", Qt::Key_Home, -1},       {"End", Qt::Key_End, -2}};
    // Two consoles by two focus ways by six keys: 24 rows.
    for (const QString &console : {QStringLiteral("normal"), QStringLiteral("robot")}) {
        for (const QString &focusBy : {QStringLiteral("tab"), QStringLiteral("click")}) {
            for (const auto &[name, key, target] : keys)
                QTest::addRow("%s, %s, %s", qPrintable(console), qPrintable(focusBy), name)
                    << console << focusBy << int(key) << target;
        }
    }
}

// The frame a key sends is the frame a drag to the same value sends. A
// press on the slider gives it the keys, also from the language box, which
// would otherwise switch the language on Page Up.
void TestConsoleKeys::keysPoseLikeADrag()
{
    QFETCH(QString, console);
    QFETCH(QString, focusBy);
    QFETCH(int, key);
    QFETCH(int, target);
    KvConsoleScreen *shown = consoleOf(console);
    KvSlider *slider = servoSlider(shown);
    // The start value for the drag; its targets are 500 plus or minus a step.
    slider->setValue(500);
    const int value = target == -1 ? slider->minimum() : target == -2 ? slider->maximum() : target;
    // The reference: one frame, as a user drag to the same value sends.
    slider->setValueByUser(value);
    settle();
    const QList<QByteArray> dragged = link.takeFrames();
    QCOMPARE(dragged.size(), 1);

    if (focusBy == QStringLiteral("click")) {
        // The language box has focus first, so the click must take the keys away from it.
        shown->languageBox()->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(slider, Qt::LeftButton, {}, slider->rect().center());
        QVERIFY(slider->hasFocus());
        settle();
        // The press moves the slider toward the pointer and sends its own frame, which is dropped
        // here.
        link.takeFrames(); // the press's own step toward the pointer
    } else {
        slider->setFocus(Qt::TabFocusReason);
    }
    // The test expects this setValue to send no frame, since the frames after the key must equal
    // the single dragged one.
    slider->setValue(500);
    const QString language = BundleEx::languageCode();
    // The key goes to whichever widget has focus, so a click that left focus on the language box
    // would send Page Up there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    settle();
    QCOMPARE(slider->value(), value);
    QCOMPARE(link.takeFrames(), dragged);
    QCOMPARE(BundleEx::languageCode(), language);
}

void TestConsoleKeys::languageChangesOnlyByAPick_data()
{
    QTest::addColumn<QString>("console");
    QTest::addColumn<QString>("input");
    for (const QString &console : {QStringLiteral("normal"), QStringLiteral("robot")}) {
        // Ten inputs for each console: 20 rows.
        for (const char *input : {"Page Up", "Page Down", "Home", "End", "Up", "Down", "typed",
                                  "wheel up", "wheel down", "click"})
            QTest::addRow("%s, %s", qPrintable(console), input)
                << console << QString::fromLatin1(input);
    }
}

// Keys and the wheel that step a closed combo box through its items leave
// the language alone; the arrows open the list, where a pick is made on
// purpose. A click opens the list without taking the keys from the slider.
void TestConsoleKeys::languageChangesOnlyByAPick()
{
    QFETCH(QString, console);
    QFETCH(QString, input);
    KvConsoleScreen *shown = consoleOf(console);
    KvLanguageBox *box = shown->languageBox();
    KvSlider *slider = servoSlider(shown);
    const QString language = BundleEx::languageCode();
    const int index = box->currentIndex();

    if (input == QStringLiteral("click")) {
        // The slider has focus before the click, and must have it back once the list is hidden.
        slider->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(box, Qt::LeftButton);
        QTRY_VERIFY(box->view()->isVisible());
        box->hidePopup();
        QTRY_VERIFY(slider->hasFocus());
    } else if (input.startsWith(QStringLiteral("wheel"))) {
        const QPointF centre = box->rect().center();
        // 120 is one wheel notch in Qt's angle delta, up or down.
        const int delta = input.endsWith(QStringLiteral("up")) ? 120 : -120;
        QWheelEvent wheel(centre, box->mapToGlobal(centre), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
    } else if (input == QStringLiteral("typed")) {
        // The start of another language's name would pick it.
        box->setFocus(Qt::TabFocusReason);
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("简"), {});
    } else {
        box->setFocus(Qt::TabFocusReason);
        const QMap<QString, Qt::Key> keys{{QStringLiteral("Page Up"), Qt::Key_PageUp},
                                          {QStringLiteral("Page Down"), Qt::Key_PageDown},
                                          {QStringLiteral("Home"), Qt::Key_Home},
                                          {QStringLiteral("End"), Qt::Key_End},
                                          {QStringLiteral("Up"), Qt::Key_Up},
                                          {QStringLiteral("Down"), Qt::Key_Down}};
        QTest::keyClick(box, keys.value(input), {});
        // The arrows open the list; it is hidden again without a pick.
        if (input == QStringLiteral("Up") || input == QStringLiteral("Down")) {
            QTRY_VERIFY(box->view()->isVisible());
            box->hidePopup();
        }
    }
    settle();
    // The box's index and the language code must both be unchanged.
    QCOMPARE(box->currentIndex(), index);
    QCOMPARE(BundleEx::languageCode(), language);
}

void TestConsoleKeys::aPickInTheLanguageListSwitches()
{
    KvLanguageBox *box = screen->languageBox();
    const QString language = BundleEx::languageCode();
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Down);
    QTRY_VERIFY(box->view()->isVisible());
    // The next item, wrapping round: with two items and index 1, other is (1 + 1) % 2 = 0.
    const int other = (box->currentIndex() + 1) % box->count();
    box->view()->setCurrentIndex(box->model()->index(other, 0));
    // Return on the open list is the pick that switches the language.
    QTest::keyClick(box->view(), Qt::Key_Return);
    settle();
    QCOMPARE(box->currentIndex(), other);
    QVERIFY(BundleEx::languageCode() != language);

    // Back, by another pick: Space opens the list too.
    QTest::keyClick(box, Qt::Key_Space);
    QTRY_VERIFY(box->view()->isVisible());
    // Picks the English item by its text, so the test ends on "en" whichever language it started
    // in.
    box->view()->setCurrentIndex(
        box->model()->index(box->findText(LanguageSelection::kEnglish), 0));
    QTest::keyClick(box->view(), Qt::Key_Enter);
    settle();
    QCOMPARE(BundleEx::languageCode(), QStringLiteral("en"));
}

void TestConsoleKeys::commandKeysClickTheirButtons_data()
{
    QTest::addColumn<QKeySequence>("keys");
    // Two actions are there before the key: add and insert make 3, update keeps 2, delete leaves
    // 1, save keeps 2.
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
    screen->controlWithTag(KvTags::kTagAddAction)->click();
    screen->controlWithTag(KvTags::kTagAddAction)->click();
    screen->tableView()->setFocus();
    // The keys go to the focused table, the way the user presses them in the list.
    QTest::keySequence(screen->tableView(), keys);
    settle();
    KvConsoleLogic &logic = screen->logic();
    if (countAfter < 0) {
        QVERIFY(!logic.runStopped());
        // The same key again, while running, must stop the run; QTRY_VERIFY waits for the stop.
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
    screen->controlWithTag(KvTags::kTagAddAction)->click();
    KvActionTimeField *field = screen->texttime();
    field->setFocus();
    // Every command key goes to the focused time field; none of them may reach the list or the
    // run.
    for (const QKeySequence &keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::Key_Insert),
          QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_F5), QKeySequence(QKeySequence::Save)})
        QTest::keySequence(field, keys);
    settle();
    // Still the one action, no run started and no panel shown.
    QCOMPARE(screen->logic().actionCount(), 1);
    QVERIFY(screen->logic().runStopped());
    QVERIFY(presenter->panels.isEmpty());
}

void TestConsoleKeys::toolTipsNameTheKeys_data()
{
    QTest::addColumn<QString>("console");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("tag");
    for (const QString &console : {QStringLiteral("normal"), QStringLiteral("robot")}) {
        for (const QString &language :
             {LanguageSelection::kEnglish, LanguageSelection::kSimplified}) {
            // One row for each bound tag, in each console and each of the two languages.
            for (const int tag : KvConsoleShortcuts::boundTags())
                QTest::addRow("%s, %s, tag %d", qPrintable(console), qPrintable(language), tag)
                    << console << language << tag;
        }
    }
}

// Every bound button's tip names the button and its key, also after a
// change of language.
void TestConsoleKeys::toolTipsNameTheKeys()
{
    QFETCH(QString, console);
    QFETCH(QString, language);
    QFETCH(int, tag);
    KvConsoleScreen *shown = consoleOf(console);
    QObject announcer;
    LanguageSelection selection(&announcer);
    // The language is set before the tip is read, so the tip must follow the change.
    selection.setLanguage(language);
    QAbstractButton *button = shown->controlWithTag(tag);
    QVERIFY(button);
    const QString tip = button->toolTip();
    // The key in its native text, as a tip would show it.
    const QString key = KvConsoleShortcuts::keyOf(tag).toString(QKeySequence::NativeText);
    // Buttons without text are matched by their accessible name.
    const QString name = button->text().isEmpty() ? button->accessibleName() : button->text();
    // English is set back before the check, since a failing QVERIFY2 returns at once and would
    // leave the next row in the other language.
    selection.setLanguage(LanguageSelection::kEnglish);
    QVERIFY2(tip.contains(key) && tip.contains(name), qPrintable(tip));
}

QTEST_MAIN(TestConsoleKeys)
#include "tst_consolekeys.moc"
