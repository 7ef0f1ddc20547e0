/*
 * Tests a frameless modal message and question dialog (ModeWindow), the presenter that shows it,
 * and nearby helpers: menu-item building, dialog placement, the rounded window shape, and file
 * panels that remember the last folder. Presenter calls such as showTip and askQuestion block in
 * the dialog's own event loop, so each test first queues a zero-delay timer through whenShown or
 * whenPanelShown. That timer fires inside the loop, finds the dialog, runs the test's checks,
 * answers it, and ends it if the step left it open. The blocking call then returns, and the test
 * checks the result. File-panel tests install a presenter into KvTools, clear it at the end, and
 * read the last folder back from AppSettings.
 */
#include "Base/AppSettings.h"
#include "Base/BundleEx.h"
#include "Classes/View/factory/KvToolsMenu.h"
#include "Classes/View/tips/KvDialogPlacement.h"
#include "Classes/View/tips/ModeWindow.h"
#include "Classes/View/tips/ModeWindowPresenter.h"
#include "Classes/View/window/KvWindow.h"
#include "Classes/View/window/KvWindowShape.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The ways a test can answer a dialog; give() turns each one into a real mouse, key, close or
// accessibility input.
enum class Answer {
    Confirm,
    Cancel,
    CloseWindow,
    Escape,
    Return,
    KeypadEnter,
    ReturnOnCancel,
    SpaceOnCancel,
    AccessibleConfirm,
    AccessibleCancel,
};
// Ways of ending a ModeWindow directly through its own methods or input, without going through the
// presenter.
enum class Ending { OkAction, CancelAction, WindowShouldClose, Close, Escape };

// Prefers the application's active modal widget. It falls back to any visible top-level ModeWindow
// in case the modal widget is something else, and returns null if no ModeWindow is shown.
ModeWindow *shownModeWindow()
{
    if (auto *modal = qobject_cast<ModeWindow *>(QApplication::activeModalWidget()))
        return modal;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<ModeWindow *>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// Runs step inside the next dialog's modal loop. Whatever step does (or a
// failed check in it), the dialog is ended afterwards so a test never hangs.
void whenShown(QObject *context, std::function<void(ModeWindow *)> step)
{
    // A zero-delay timer runs only once an event loop spins, which here is the modal loop started
    // by the presenter call that follows. Binding it to context drops it if context is destroyed
    // first.
    QTimer::singleShot(0, context, [step = std::move(step)] {
        ModeWindow *window = shownModeWindow();
        QVERIFY2(window, "no dialog is shown");
        // The step may end the dialog, and the dialog may then be deleted. The QPointer goes null,
        // so the check below never touches a freed window.
        const QPointer<ModeWindow> guard(window);
        step(window);
        // Reached when a failed check returned from step early. Rejecting ends the modal loop so
        // the blocking presenter call returns.
        if (guard && guard->isVisible())
            guard->done(QDialog::Rejected);
    });
}

// Collects only visible push buttons among all descendants, so buttons belonging to the layout of
// the other dialog kind are not counted.
QList<QPushButton *> visibleButtons(const ModeWindow *window)
{
    QList<QPushButton *> shown;
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->isVisible())
            shown.append(button);
    }
    return shown;
}

// Sends one answer to a shown dialog. Callers check afterwards that the dialog closed.
void give(ModeWindow *window, Answer answer)
{
    switch (answer) {
    case Answer::Confirm:
        QTest::mouseClick(window->buttonCancelComfirm, Qt::LeftButton);
        break;
    case Answer::Cancel:
        QTest::mouseClick(window->buttonCancel, Qt::LeftButton);
        break;
    case Answer::CloseWindow:
        window->close();
        break;
    case Answer::Escape:
        QTest::keyClick(window, Qt::Key_Escape);
        break;
    case Answer::Return:
        // The key goes to whichever widget has focus, so it reaches the default button's handling.
        // The questionAnswers rows expect this to confirm.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        break;
    case Answer::KeypadEnter:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case Answer::ReturnOnCancel:
        // Backtab moves focus one step back from where the dialog put it. The QCOMPARE proves this
        // lands on Cancel, so the following Return presses Cancel and not the default button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), window->buttonCancel);
        QTest::keyClick(window->buttonCancel, Qt::Key_Return);
        break;
    case Answer::SpaceOnCancel:
        // Space presses a focused push button, so the answer comes from keyboard activation of
        // Cancel.
        window->buttonCancel->setFocus();
        QTest::keyClick(window->buttonCancel, Qt::Key_Space);
        break;
    case Answer::AccessibleConfirm:
    case Answer::AccessibleCancel: {
        QPushButton *button = answer == Answer::AccessibleConfirm ? window->buttonCancelComfirm
                                                                  : window->buttonCancel;
        QAccessibleInterface *item = QAccessible::queryAccessibleInterface(button);
        // Returns at once; the button then clicks as the mouse would.
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // QTRY_VERIFY keeps processing events until its timeout, which gives the press time to
        // arrive and close the dialog.
        QTRY_VERIFY(!window->isVisible());
        break;
    }
    }
}

} // namespace

// Each private slot is one test case; a slot ending in _data supplies the rows for the slot of the
// same name.
class TestModeWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messageWaitsForItsButton();
    void messageShowsOneConfirmButton();
    void questionAnswers_data();
    void questionAnswers();
    void questionShowsConfirmAndCancelOnly();
    void nestedQuestionsKeepTheirAnswers_data();
    void nestedQuestionsKeepTheirAnswers();
    void windowIsFramelessAndApplicationModal();
    void actionsReportTheirAnswerBeforeEnding_data();
    void actionsReportTheirAnswerBeforeEnding();
    void messageTextIsNotMarkup();
    void returnAcknowledgesAMessage();
    void longListsOfNumbersWrap();
    void menuItemCarriesTitleShortcutAndTag_data();
    void menuItemCarriesTitleShortcutAndTag();
    void menuItemWithoutActionIsHarmless();
    void savePanelTakesTheChosenTypesExtension();
    void saveQuestionAnswers_data();
    void saveQuestionAnswers();
    void dialogIsCentredOverItsWindow_data();
    void dialogIsCentredOverItsWindow();
    void shownDialogIsCentredOverTheWindow_data();
    void shownDialogIsCentredOverTheWindow();
    void roundedShapeLeavesOutTheCorners_data();
    void roundedShapeLeavesOutTheCorners();
    void panelsStartInTheFolderLastUsed();
    void removedFolderFallsBackToHome();

private:
    // Shared by the tests that show messages and questions. The panel and placement tests create
    // their own local presenter.
    ModeWindowPresenter presenter;
};

// showTip must block until the confirm button is clicked. When it returns, the dialog must already
// be destroyed.
void TestModeWindow::messageWaitsForItsButton()
{
    const QString text = QStringLiteral("Erase failed.\nCheck the cable, then try again.");
    QObject context;
    bool pressed = false;
    QPointer<ModeWindow> seen;
    whenShown(&context, [&](ModeWindow *window) {
        seen = window;
        QCOMPARE(window->message->text(), text);
        QVERIFY(window->isVisible());
        // Events keep flowing inside the dialog; it must still be waiting.
        QCoreApplication::processEvents();
        QVERIFY(window->isVisible());
        pressed = true;
        QTest::mouseClick(window->comfirm, Qt::LeftButton);
        QVERIFY(!window->isVisible());
    });

    presenter.showTip(text);

    QVERIFY(pressed);
    // seen is a QPointer, so it being null means the window was deleted before showTip returned.
    QVERIFY2(!seen, "the window outlives the call");
}

// A message shows exactly one visible button, comfirm, with a localized label. Its accessible name
// equals its text, and the message label is named by the message itself.
void TestModeWindow::messageShowsOneConfirmButton()
{
    QObject context;
    bool checked = false;
    whenShown(&context, [&](ModeWindow *window) {
        const QList<QPushButton *> buttons = visibleButtons(window);
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first(), window->comfirm);
        QCOMPARE(window->comfirm->text(), KvLocalized(QStringLiteral("comfirm")));
        QCOMPARE(window->comfirm->accessibleName(), window->comfirm->text());
        QCOMPARE(window->message->accessibleName(), QStringLiteral("Saved."));
        QVERIFY(!window->viewCancelOk->isVisible());
        checked = true;
        // Ending the dialog here means whenShown finds it hidden and does not reject it.
        window->okAction();
    });

    presenter.showTip(QStringLiteral("Saved."));
    QVERIFY(checked);
}

// Each row pairs an input with askQuestion's expected result. Only confirm, the default button
// reached by Return or Enter, and an accessible press of confirm give true.
void TestModeWindow::questionAnswers_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("expected");

    QTest::newRow("confirm button") << Answer::Confirm << true;
    QTest::newRow("cancel button") << Answer::Cancel << false;
    QTest::newRow("window close") << Answer::CloseWindow << false;
    QTest::newRow("escape key") << Answer::Escape << false;
    QTest::newRow("return key: the default button") << Answer::Return << true;
    QTest::newRow("keypad enter") << Answer::KeypadEnter << true;
    QTest::newRow("return with cancel focused") << Answer::ReturnOnCancel << false;
    QTest::newRow("space on cancel") << Answer::SpaceOnCancel << false;
    QTest::newRow("accessible press of confirm") << Answer::AccessibleConfirm << true;
    QTest::newRow("accessible press of cancel") << Answer::AccessibleCancel << false;
}

void TestModeWindow::questionAnswers()
{
    QFETCH(Answer, answer);
    QFETCH(bool, expected);

    QObject context;
    bool answered = false;
    QPointer<ModeWindow> seen;
    whenShown(&context, [&](ModeWindow *window) {
        seen = window;
        answered = true;
        // Activating the dialog gives it keyboard focus. The Return, Enter and Backtab answers
        // read QApplication::focusWidget and need it inside the dialog.
        QApplication::setActiveWindow(window);
        give(window, answer);
        QVERIFY2(!window->isVisible(), "the answer did not close the dialog");
    });

    // Asked twice with opposite outcomes in the other rows: a stale answer shows up here.
    const bool result = presenter.askQuestion(QStringLiteral("Erase all action groups?"));

    QVERIFY(answered);
    QCOMPARE(result, expected);
    QVERIFY2(!seen, "the window outlives the call");
}

// A question hides comfirm and shows the viewCancelOk pair, so exactly two buttons are visible:
// confirm and cancel, each with a localized label and a matching accessible name.
void TestModeWindow::questionShowsConfirmAndCancelOnly()
{
    QObject context;
    bool checked = false;
    whenShown(&context, [&](ModeWindow *window) {
        QCOMPARE(window->message->text(), QStringLiteral("Leave motor mode?"));
        QVERIFY(!window->comfirm->isVisible());
        QVERIFY(window->viewCancelOk->isVisible());
        const QList<QPushButton *> buttons = visibleButtons(window);
        QCOMPARE(buttons.size(), 2);
        QVERIFY(buttons.contains(window->buttonCancelComfirm));
        QVERIFY(buttons.contains(window->buttonCancel));
        QCOMPARE(window->buttonCancelComfirm->text(), KvLocalized(QStringLiteral("comfirm")));
        QCOMPARE(window->buttonCancel->text(), KvLocalized(QStringLiteral("cancel")));
        for (const QPushButton *button : buttons)
            QCOMPARE(button->accessibleName(), button->text());
        checked = true;
        window->cancelAction();
    });

    // cancelAction inside the loop makes askQuestion return false.
    QVERIFY(!presenter.askQuestion(QStringLiteral("Leave motor mode?")));
    QVERIFY(checked);
}

// Each row gives the two nested questions opposite answers, so an answer that leaked from one
// question to the other would fail the row.
void TestModeWindow::nestedQuestionsKeepTheirAnswers_data()
{
    QTest::addColumn<Answer>("outer");
    QTest::addColumn<Answer>("inner");
    QTest::addColumn<bool>("outerExpected");
    QTest::addColumn<bool>("innerExpected");

    QTest::newRow("outer yes, inner no") << Answer::Confirm << Answer::Cancel << true << false;
    QTest::newRow("outer no, inner yes") << Answer::Cancel << Answer::Confirm << false << true;
    QTest::newRow("outer closed, inner yes")
        << Answer::CloseWindow << Answer::Confirm << false << true;
}

// The outer step asks a second question from inside the outer modal loop. The inner whenShown is
// queued first, so its timer fires inside the inner loop, and the outer dialog is answered only
// after the inner one returns.
void TestModeWindow::nestedQuestionsKeepTheirAnswers()
{
    QFETCH(Answer, outer);
    QFETCH(Answer, inner);
    QFETCH(bool, outerExpected);
    QFETCH(bool, innerExpected);

    QObject context;
    // Starts as the opposite of the expected value, so a result that was never assigned fails the
    // comparison.
    bool innerResult = !innerExpected;
    bool innerAsked = false;
    whenShown(&context, [&](ModeWindow *outerWindow) {
        QCOMPARE(outerWindow->message->text(), QStringLiteral("outer"));
        whenShown(&context, [&](ModeWindow *innerWindow) {
            QVERIFY(innerWindow != outerWindow);
            QCOMPARE(innerWindow->message->text(), QStringLiteral("inner"));
            give(innerWindow, inner);
        });
        innerResult = presenter.askQuestion(QStringLiteral("inner"));
        innerAsked = true;
        // The inner answer must end only its own dialog; the outer one stays up and waits for its
        // own answer.
        QVERIFY2(outerWindow->isVisible(), "the inner answer ended the outer question");
        give(outerWindow, outer);
    });

    const bool outerResult = presenter.askQuestion(QStringLiteral("outer"));

    QVERIFY(innerAsked);
    QCOMPARE(innerResult, innerExpected);
    QCOMPARE(outerResult, outerExpected);
}

// Checks that the dialog has no frame, is an application-modal Dialog with no parent widget even
// while a main window is active, and grows tall enough that the text ends above the button.
void TestModeWindow::windowIsFramelessAndApplicationModal()
{
    QWidget mainWindow;
    mainWindow.resize(800, 600);
    mainWindow.show();
    QApplication::setActiveWindow(&mainWindow);

    QObject context;
    bool checked = false;
    whenShown(&context, [&](ModeWindow *window) {
        QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(window->windowFlags().testFlag(Qt::Dialog));
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        QCOMPARE(QApplication::activeModalWidget(), window);
        QVERIFY(window->parentWidget() == nullptr);
        // The text decides the height; nothing is cut off.
        QVERIFY(window->message->geometry().bottom() < window->comfirm->geometry().top());
        // The button's bottom edge must lie inside the dialog, so the grown height is not clipped.
        QVERIFY(window->comfirm->geometry().bottom() < window->height());
        checked = true;
        window->okAction();
    });

    presenter.showTip(QStringLiteral("A long message that has to wrap over several lines "
                                     "because the dialog keeps a fixed width, and its height "
                                     "follows the text so that every line stays readable."));
    QVERIFY(checked);
}

// Ending rows and whether each one counts as a yes. Only okAction does; every other way reports
// false.
void TestModeWindow::actionsReportTheirAnswerBeforeEnding_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<bool>("expected");

    QTest::newRow("okAction") << Ending::OkAction << true;
    QTest::newRow("cancelAction") << Ending::CancelAction << false;
    QTest::newRow("windowShouldClose") << Ending::WindowShouldClose << false;
    QTest::newRow("close()") << Ending::Close << false;
    QTest::newRow("Escape") << Ending::Escape << false;
}

// Uses a ModeWindow on the stack and calls exec directly. The block callback records every answer
// the window reports, and whether the window was still visible at that moment.
void TestModeWindow::actionsReportTheirAnswerBeforeEnding()
{
    QFETCH(Ending, ending);
    QFETCH(bool, expected);

    ModeWindow window;
    QList<bool> reported;
    bool visibleWhenReported = false;
    // block takes the answer as a bool. Recording visibility shows whether the answer arrives
    // before the dialog hides.
    window.block = [&](bool yes) {
        reported.append(yes);
        visibleWhenReported = window.isVisible();
    };

    QObject context;
    QTimer::singleShot(0, &context, [&] {
        switch (ending) {
        case Ending::OkAction:
            window.okAction();
            break;
        case Ending::CancelAction:
            window.cancelAction();
            break;
        case Ending::WindowShouldClose:
            // windowShouldClose must return false here. The window is closed afterwards through
            // the visibility check below.
            QVERIFY(!window.windowShouldClose());
            break;
        case Ending::Close:
            window.close();
            break;
        case Ending::Escape:
            QTest::keyClick(&window, Qt::Key_Escape);
            break;
        }
        // Ends exec for any ending that left the window up, so the test cannot hang.
        if (window.isVisible())
            window.done(QDialog::Rejected);
    });
    // exec runs the modal loop in which the queued timer fires, and returns the result code the
    // window was ended with.
    const int result = window.exec();

    // Exactly once: a close arriving after the answer must not answer again.
    QCOMPARE(reported, QList<bool>{expected});
    QVERIFY2(visibleWhenReported, "the answer must be reported before the dialog ends");
    // Accepted only for okAction; every other ending gives Rejected.
    QCOMPARE(result, expected ? int(QDialog::Accepted) : int(QDialog::Rejected));

    // Without a callback every action still ends the dialog.
    window.block = nullptr;
    QTimer::singleShot(0, &context, [&] { window.okAction(); });
    QCOMPARE(window.exec(), int(QDialog::Accepted));
}

// Markup and entities must appear as literal characters. The label may carry inserted zero-width
// spaces (U+200B), which are removed before comparing, while messageText returns the string
// exactly as given.
void TestModeWindow::messageTextIsNotMarkup()
{
    const QString text = QStringLiteral("<b>12号</b> &amp; <img src=\"x\">");
    QObject context;
    whenShown(&context, [&](ModeWindow *window) {
        QCOMPARE(window->message->textFormat(), Qt::PlainText);
        QCOMPARE(window->messageText(), text);
        QCOMPARE(window->message->text().remove(QChar(0x200B)), text);
        window->okAction();
    });
    presenter.showTip(text);
}

// With no button clicked, Return on the active message window must acknowledge it and close the
// dialog.
void TestModeWindow::returnAcknowledgesAMessage()
{
    QObject context;
    bool pressed = false;
    whenShown(&context, [&](ModeWindow *window) {
        QApplication::setActiveWindow(window);
        QTest::keyClick(window, Qt::Key_Return);
        pressed = !window->isVisible();
    });
    presenter.showTip(QStringLiteral("Saved."));
    QVERIFY2(pressed, "Return did not press the message's button");
}

// Numbers joined by bare commas form one long run with no spaces. The label's minimum width hint
// must still fit its width, meaning the run can wrap.
void TestModeWindow::longListsOfNumbersWrap()
{
    QStringList ids;
    for (int id = 1; id <= 40; ++id)
        ids.append(QString::number(id));
    // Builds 40 ids, for example "Servos not answering: 1,2,3,…,40": 9 one-digit and 31 two-digit
    // numbers with 39 commas, 110 characters after the prefix.
    const QString text = QStringLiteral("Servos not answering: ") + ids.join(u',');
    QObject context;
    bool checked = false;
    whenShown(&context, [&](ModeWindow *window) {
        QCOMPARE(window->message->accessibleName(), text);
        // No unbreakable run is wider than the field: every number stays inside the dialog.
        QVERIFY2(window->message->minimumSizeHint().width() <= window->message->width(),
                 qPrintable(QString::number(window->message->minimumSizeHint().width())));
        QVERIFY(window->message->geometry().bottom() < window->comfirm->geometry().top());
        checked = true;
        window->okAction();
    });
    presenter.showTip(text);
    QVERIFY(checked);
}

// Rows cover a shortcut, an empty shortcut, and tag 0, which must still be stored as an int and
// passed to the callback.
void TestModeWindow::menuItemCarriesTitleShortcutAndTag_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("keyEquivalent");
    QTest::addColumn<int>("tag");

    QTest::newRow("with shortcut") << QStringLiteral("copy_action") << QStringLiteral("Ctrl+C")
                                   << 1001;
    QTest::newRow("without shortcut") << QStringLiteral("copy_action_update") << QString() << 1004;
    QTest::newRow("tag zero") << QStringLiteral("粘贴") << QStringLiteral("Ctrl+Shift+V") << 0;
}

// menuItemWithTitle must return a QAction owned by the given parent, with the title as text, the
// shortcut parsed as portable text, and the tag as Int data. Triggering it calls the callback once
// with that tag.
void TestModeWindow::menuItemCarriesTitleShortcutAndTag()
{
    QFETCH(QString, title);
    QFETCH(QString, keyEquivalent);
    QFETCH(int, tag);

    auto owner = std::make_unique<QObject>();
    QList<int> calls;
    QAction *item = KvTools::menuItemWithTitle(
        title, [&calls](int got) { calls.append(got); }, keyEquivalent, tag, owner.get());

    QVERIFY(item);
    QCOMPARE(item->parent(), owner.get());
    QCOMPARE(item->text(), title);
    // An empty string parses to an empty key sequence, which the next comparison confirms.
    QCOMPARE(item->shortcut(), QKeySequence(keyEquivalent, QKeySequence::PortableText));
    QCOMPARE(item->shortcut().isEmpty(), keyEquivalent.isEmpty());
    QCOMPARE(item->data().typeId(), QMetaType::Int);
    QCOMPARE(item->data().toInt(), tag);

    item->trigger();
    QCOMPARE(calls, QList<int>{tag});

    const QPointer<QAction> watch(item);
    // Deleting the owner must delete the item, because QObject parents delete their children.
    owner.reset();
    QVERIFY2(!watch, "the item must belong to its parent");
}

// An empty callback must make trigger do nothing, and the tag is still stored.
void TestModeWindow::menuItemWithoutActionIsHarmless()
{
    QObject owner;
    QAction *item = KvTools::menuItemWithTitle(QStringLiteral("copy_action"), {}, {}, 7, &owner);
    item->trigger();
    QCOMPARE(item->data().toInt(), 7);
}

// A name typed without an extension in a save panel takes the extension of
// the type chosen in the panel, so that choosing "*.csv" saves a sheet.
void TestModeWindow::savePanelTakesTheChosenTypesExtension()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    FilePanelRequest request;
    // Three types plus allowsOtherTypes must give one filter per type, followed by "*" for any
    // file.
    request.fileTypes = {QStringLiteral("rob"), QStringLiteral("csv"), QStringLiteral("tsv")};
    request.allowsOtherTypes = true;
    QStringList filters;
    // The panel must be a widget-based QFileDialog whose type combo and name field can be found by
    // object name; QVERIFY fails if either is missing.
    QTimer::singleShot(0, this, [&] {
        auto *panel = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY2(panel, "no file panel is shown");
        filters = panel->nameFilters();
        panel->setDirectory(folder.path());
        auto *types = panel->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        auto *name = panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(types && name);
        types->setFocus();
        // Down moves the combo from the first filter, "*.rob", to the second, "*.csv".
        QTest::keyClick(types, Qt::Key_Down); // "*.csv", as a user picks it
        name->setText(QStringLiteral("walk"));
        QTest::keyClick(name, Qt::Key_Return);
        // If Return did not accept the panel, rejecting it lets runSavePanel return, and the path
        // comparison then fails.
        if (panel->isVisible())
            panel->reject();
    });
    ModeWindowPresenter presenter;
    const QString chosen = presenter.runSavePanel(request);
    QCOMPARE(filters, (QStringList{QStringLiteral("*.rob"), QStringLiteral("*.csv"),
                                   QStringLiteral("*.tsv"), QStringLiteral("*")}));
    // The typed name "walk" plus the chosen type gives walk.csv inside the temporary folder.
    QCOMPARE(chosen, folder.filePath(QStringLiteral("walk.csv")));
}

// The way column names the input as a string because discard has no Answer value. Save is the
// default button; Escape and close both mean Cancel.
void TestModeWindow::saveQuestionAnswers_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<SaveChoice>("expected");
    QTest::newRow("save button") << "save" << SaveChoice::Save;
    QTest::newRow("discard button") << "discard" << SaveChoice::Discard;
    QTest::newRow("cancel button") << "cancel" << SaveChoice::Cancel;
    QTest::newRow("return key: save is the default") << "return" << SaveChoice::Save;
    QTest::newRow("escape key") << "escape" << SaveChoice::Cancel;
    QTest::newRow("window close") << "close" << SaveChoice::Cancel;
    QTest::newRow("accessible press of discard") << "accessible discard" << SaveChoice::Discard;
}

void TestModeWindow::saveQuestionAnswers()
{
    QFETCH(QString, way);
    QFETCH(SaveChoice, expected);
    const QString text = QStringLiteral("The actions in “Normal mode” are not saved.");
    QObject context;
    bool answered = false;
    whenShown(&context, [&](ModeWindow *window) {
        QCOMPARE(window->messageText(), text);
        // Discard, cancel, save from left to right; the default on the right.
        QList<QPushButton *> buttons = visibleButtons(window);
        // findChildren does not return children in layout order, so the buttons are sorted by
        // their global x position to check the left-to-right order.
        std::sort(buttons.begin(), buttons.end(), [](QPushButton *a, QPushButton *b) {
            return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
        });
        QCOMPARE(buttons, (QList<QPushButton *>{window->buttonDiscard, window->buttonCancel,
                                                window->buttonCancelComfirm}));
        QCOMPARE(window->buttonDiscard->text(), KvLocalized(QStringLiteral("button_discard")));
        QCOMPARE(window->buttonCancel->text(), KvLocalized(QStringLiteral("cancel")));
        QCOMPARE(window->buttonCancelComfirm->text(), KvLocalized(QStringLiteral("button_save")));
        for (const QPushButton *button : buttons)
            QCOMPARE(button->accessibleName(), button->text());
        QApplication::setActiveWindow(window);
        if (way == QStringLiteral("save")) {
            give(window, Answer::Confirm);
        } else if (way == QStringLiteral("cancel")) {
            give(window, Answer::Cancel);
        } else if (way == QStringLiteral("discard")) {
            // There is no Answer value for discard, so the button is clicked directly.
            QTest::mouseClick(window->buttonDiscard, Qt::LeftButton);
        } else if (way == QStringLiteral("return")) {
            give(window, Answer::Return);
        } else if (way == QStringLiteral("escape")) {
            give(window, Answer::Escape);
        } else if (way == QStringLiteral("close")) {
            give(window, Answer::CloseWindow);
        } else {
            // The remaining way, "accessible discard", presses the button through its
            // accessibility action interface. The press arrives later, which is why QTRY_VERIFY
            // waits for the window to hide.
            QAccessibleInterface *item =
                QAccessible::queryAccessibleInterface(window->buttonDiscard);
            item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QTRY_VERIFY(!window->isVisible());
        }
        QVERIFY2(!window->isVisible(), "the answer did not close the dialog");
        answered = true;
    });

    const SaveChoice choice = presenter.askSaveDiscardCancel(text);

    QVERIFY(answered);
    QCOMPARE(choice, expected);
}

// Rows give the window, the dialog size, the available screen area and the expected top-left. For
// "centred", the window's QRect centre (599, 449) is also the centre of a 360×120 dialog at (420,
// 390). Off-screen rows clamp: at the bottom right the limits are (1280 − 360, 1024 − 120) = (920,
// 904), and a dialog larger than the screen takes the available area's top-left.
void TestModeWindow::dialogIsCentredOverItsWindow_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QSize>("dialog");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("topLeft");

    const QRect screen(0, 0, 1280, 1024);
    const QSize dialog(360, 120);
    QTest::newRow("centred") << QRect(100, 50, 1000, 800) << dialog << screen << QPoint(420, 390);
    QTest::newRow("window off the left edge")
        << QRect(-900, 50, 1000, 800) << dialog << screen << QPoint(0, 390);
    QTest::newRow("window off the bottom right corner")
        << QRect(1000, 900, 1000, 800) << dialog << screen << QPoint(920, 904);
    QTest::newRow("below a top panel")
        << QRect(0, -300, 1280, 400) << dialog << QRect(0, 32, 1280, 992) << QPoint(460, 32);
    QTest::newRow("dialog larger than the screen")
        << QRect(100, 50, 1000, 800) << QSize(1400, 1100) << screen << QPoint(0, 0);
    QTest::newRow("dialog wider than the screen, window low")
        << QRect(0, 700, 1280, 300) << QSize(1400, 120) << screen << QPoint(0, 790);
    QTest::newRow("second screen on the right")
        << QRect(1500, 100, 1000, 700) << dialog << QRect(1280, 0, 1920, 1080) << QPoint(1820, 390);
    // Centred, this dialog would start left of the second screen's edge at 1280, so x is held at
    // that edge.
    QTest::newRow("second screen, window over the seam")
        << QRect(1000, 100, 800, 600) << dialog << QRect(1280, 0, 1920, 1080) << QPoint(1280, 340);
    QTest::newRow("screen left of the primary")
        << QRect(-1900, 100, 600, 400) << dialog << QRect(-1920, 0, 1920, 1080)
        << QPoint(-1779, 240);
}

// Pure geometry: no widget is shown.
void TestModeWindow::dialogIsCentredOverItsWindow()
{
    QFETCH(QRect, window);
    QFETCH(QSize, dialog);
    QFETCH(QRect, available);
    QFETCH(QPoint, topLeft);
    QCOMPARE(KvDialogPlacement::centredOver(window, dialog, available), topLeft);
}

// Three dialog kinds, each placed once over an inactive main window and once over another, active
// window.
void TestModeWindow::shownDialogIsCentredOverTheWindow_data()
{
    QTest::addColumn<QString>("dialog"); // "message", "question" or "panel"
    QTest::addColumn<bool>("anotherWindowActive");
    for (const char *dialog : {"message", "question", "panel"}) {
        QTest::addRow("%s over the main window", dialog) << QString::fromLatin1(dialog) << false;
        QTest::addRow("%s over the active window", dialog) << QString::fromLatin1(dialog) << true;
    }
}

// Nothing else places a window on a desktop without a window manager: the
// dialog comes up over the program's main window (a window that is not
// active, as after a file panel closed), or over the window that is active.
void TestModeWindow::shownDialogIsCentredOverTheWindow()
{
    QFETCH(QString, dialog);
    QFETCH(bool, anotherWindowActive);
    // The main window is shown and exposed before anything else, so its geometry is final when the
    // dialog is placed.
    KvWindow mainWindow;
    mainWindow.setGeometry(40, 30, 700, 540);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    QWidget other;
    other.setGeometry(100, 200, 600, 380);
    if (anotherWindowActive) {
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
    }
    // With no other window, nothing is made active, so the dialog has to fall back to the main
    // window.
    QApplication::setActiveWindow(anotherWindowActive ? &other : nullptr);
    const QPoint expected =
        anotherWindowActive ? other.geometry().center() : mainWindow.geometry().center();

    QPoint centre;
    int frame = 0;
    QTimer::singleShot(0, this, [&] {
        QWidget *shown = QApplication::activeModalWidget();
        QVERIFY2(shown, "no dialog is shown");
        centre = shown->frameGeometry().center();
        // The frame width is 0 for a frameless ModeWindow; for a framed file panel it widens the
        // allowed error below.
        frame = shown->frameGeometry().width() - shown->width();
        // Message and question dialogs are ModeWindows; anything else shown here is the file
        // panel, which is rejected.
        if (auto *window = qobject_cast<ModeWindow *>(shown))
            window->okAction();
        else
            static_cast<QDialog *>(shown)->reject();
    });
    ModeWindowPresenter presenter;
    if (dialog == QStringLiteral("message"))
        presenter.showTip(QStringLiteral("Saved."));
    else if (dialog == QStringLiteral("question"))
        presenter.askQuestion(QStringLiteral("Erase all action groups?"));
    else
        presenter.runOpenPanel({});
    // Both sizes may be odd: the centres meet to the pixel. A panel with a
    // frame is placed before the frame is known: it is off by its width.
    QVERIFY2((centre - expected).manhattanLength() <= 1 + frame,
             qPrintable(QStringLiteral("(%1, %2)").arg(centre.x()).arg(centre.y())));
}

// The last row has a radius larger than half the height (8 > 5), so the corner cuts meet
// vertically.
void TestModeWindow::roundedShapeLeavesOutTheCorners_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("radius");
    QTest::newRow("dialog") << QSize(360, 104) << 8;
    QTest::newRow("main window") << QSize(1260, 800) << 8;
    QTest::newRow("radius larger than half the height") << QSize(100, 10) << 8;
}

// Without a compositor the window shows exactly these pixels: the corners
// are left out (no black squares), the edges between them are whole, and
// the four corners are cut alike.
void TestModeWindow::roundedShapeLeavesOutTheCorners()
{
    QFETCH(QSize, size);
    QFETCH(int, radius);
    const QRegion shape = KvWindowShape::roundedRegion(size, radius);
    const int w = size.width();
    const int h = size.height();
    // The bounding rectangle covers the whole size, so the shape still touches all four edges even
    // though its corners are cut.
    QCOMPARE(shape.boundingRect(), QRect(QPoint(0, 0), size));
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        QVERIFY2(!shape.contains(corner),
                 qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
    QVERIFY(shape.contains(QPoint(w / 2, 0)));
    QVERIFY(shape.contains(QPoint(0, h / 2)));
    QVERIFY(shape.contains(QPoint(w / 2, h / 2)));
    // Over the first radius + 1 columns (0 to 8 here), every point's left-right and top-bottom
    // mirrors must match it, so all four corners are cut alike.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < std::min(w, radius + 1); ++x) {
            const bool in = shape.contains(QPoint(x, y));
            QCOMPARE(shape.contains(QPoint(w - 1 - x, y)), in);
            QCOMPARE(shape.contains(QPoint(x, h - 1 - y)), in);
        }
    }
    // Radius 0 must give the plain full rectangle.
    QCOMPARE(KvWindowShape::roundedRegion(size, 0), QRegion(QRect(QPoint(0, 0), size)));
}

namespace {

// Runs step inside the next file panel, then ends it whatever step did.
void whenPanelShown(QObject *context, std::function<void(QFileDialog *)> step)
{
    // Works like whenShown, but for QFileDialog: the panel must be the active modal widget, and it
    // is rejected afterwards if still visible.
    QTimer::singleShot(0, context, [step = std::move(step)] {
        auto *panel = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY2(panel, "no file panel is shown");
        const QPointer<QFileDialog> guard(panel);
        step(panel);
        if (guard && guard->isVisible())
            guard->reject();
    });
}

// Resolves symbolic links so that a temporary folder and the path a panel reports compare equal.
// Qt returns an empty string for a path that does not exist.
QString canonical(const QString &folder)
{
    return QFileInfo(folder).canonicalFilePath();
}

} // namespace

// A file saved in one folder: the next panel, of any kind, starts there,
// also in the next run (the folder is kept in the preferences), and a
// preset name is put in that folder.
void TestModeWindow::panelsStartInTheFolderLastUsed()
{
    // Both folders are deleted when the test returns.
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(first.isValid() && second.isValid());
    ModeWindowPresenter presenter;
    // KvTools shows its panels through the installed presenter; it is cleared again at the end of
    // the test.
    KvTools::setMessagePresenter(&presenter);

    FilePanelRequest save;
    save.fileTypes = {QStringLiteral("rob")};
    whenPanelShown(this, [&](QFileDialog *panel) {
        panel->setDirectory(second.path());
        auto *name = panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(QStringLiteral("walk"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    // With only one type, the name typed without an extension gets ".rob".
    QCOMPARE(KvTools::runSavePanel(save), second.filePath(QStringLiteral("walk.rob")));
    // A successful save stores its folder as the last folder in AppSettings.
    QCOMPARE(canonical(AppSettings::value(AppSettings::kLastFolderKey)), canonical(second.path()));

    QString openedIn;
    FilePanelRequest open;
    open.allowsMultipleSelection = true;
    // The open panel is cancelled by whenPanelShown, so it returns an empty list, but it must have
    // opened in the folder just saved to.
    whenPanelShown(this, [&](QFileDialog *panel) { openedIn = panel->directory().path(); });
    QVERIFY(KvTools::runOpenPanel(open).isEmpty());
    QCOMPARE(canonical(openedIn), canonical(second.path()));

    // A cancelled panel leaves the folder as it was; a preset name lands in it.
    save.presetName = QStringLiteral("123456789");
    QString presetIn;
    QString presetName;
    whenPanelShown(this, [&](QFileDialog *panel) {
        presetIn = panel->directory().path();
        presetName = panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
        // The directory is changed and the panel is then cancelled, so neither the change nor the
        // cancel may update the stored folder.
        panel->setDirectory(first.path());
    });
    QVERIFY(KvTools::runSavePanel(save).isEmpty());
    QCOMPARE(canonical(presetIn), canonical(second.path()));
    QCOMPARE(presetName, save.presetName);
    QCOMPARE(canonical(AppSettings::value(AppSettings::kLastFolderKey)), canonical(second.path()));
    KvTools::setMessagePresenter(nullptr);
}

// A stored last folder that no longer exists must make the panel start in the home folder.
void TestModeWindow::removedFolderFallsBackToHome()
{
    auto gone = std::make_unique<QTemporaryDir>();
    QVERIFY(gone->isValid());
    AppSettings::setValue(AppSettings::kLastFolderKey, gone->path());
    // Deleting the temporary folder removes it from disk, so the stored path points nowhere.
    gone.reset();
    ModeWindowPresenter presenter;
    KvTools::setMessagePresenter(&presenter);

    QString openedIn;
    whenPanelShown(this, [&](QFileDialog *panel) { openedIn = panel->directory().path(); });
    QVERIFY(KvTools::runOpenPanel({}).isEmpty());
    QCOMPARE(canonical(openedIn), canonical(QDir::homePath()));
    KvTools::setMessagePresenter(nullptr);
}

// QTEST_MAIN supplies main(): it creates the application object and runs each private slot as a
// test, feeding each one the rows of its _data slot.
QTEST_MAIN(TestModeWindow)
#include "tst_modewindow.moc"
