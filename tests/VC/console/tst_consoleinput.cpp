#include "Api/BoardFrames.h"
#include "Api/usbHid.h"
#include "Barrier.h"
#include "Base/BundleEx.h"
#include "Classes/Logic/console/KvConsoleLogicOf.h"
#include "Classes/VC/KvScreen.h"
#include "Classes/VC/console/KvMainViewController.h"
#include "Classes/VC/robot/KvRavikViewController.h"
#include "Classes/View/ravik/KvRavikPanView.h"
#include "Classes/View/ravik/KvRavikSliderView.h"
#include "Classes/View/slider/KvSlider.h"
#include "Classes/View/slider/KvSliderTextFieldView.h"
#include "ScriptedPresenter.h"
#include "ShownConsole.h"
#include "VirtualLink.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QDialog>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

enum class Route
{
    MouseHeld,
    Keyboard,
    Accessibility,
};

constexpr int kServo = 7;
constexpr int kQuestionOpenMs = 60;

// A question that takes the pointer the way a real one does: a modal window
// (which does not take the activation, as on some desktops) stays open a
// while, so a press-and-hold would step on meanwhile.
void holdAModalWindowOpen()
{
    QDialog question;
    question.setAttribute(Qt::WA_ShowWithoutActivating);
    QTimer::singleShot(kQuestionOpenMs, &question, &QDialog::reject);
    question.exec();
}

void pressWithoutRelease(KvSlider &slider)
{
    const QPointF point(slider.width() - 2, slider.height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, point, slider.mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&slider, &press);
}

void release(KvSlider &slider)
{
    const QPointF point(slider.width() - 2, slider.height() / 2.0);
    QMouseEvent event(QEvent::MouseButtonRelease, point, slider.mapToGlobal(point), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&slider, &event);
}

} // namespace

Q_DECLARE_METATYPE(Route)

// What the user does on a console reaches the board as the screen shows it:
// a question never opens inside the input that asked for it, and a change
// that is refused puts the control back to what the servo holds.
class TestConsoleInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void declinedFirstDeviationMoveSendsNothing_data();
    void declinedFirstDeviationMoveSendsNothing();
    void commandsAskAfterTheInputReturns();

private:
    KvSliderTextFieldView *row(const QString &console);

    VirtualLink link;
    std::unique_ptr<ScriptedPresenter> presenter;
    std::unique_ptr<KvMainViewController> screen;
    std::unique_ptr<KvRavikViewController> robot;
};

void TestConsoleInput::initTestCase()
{
    KvScreen::setDeferredSetUpMs(0);
    link = VirtualLink::install();
}

void TestConsoleInput::init()
{
    KvSlider::setHoldDelay(20ms);
    KvSlider::setHoldRepeat(5ms);
    link.setLink(true);
    presenter = std::make_unique<ScriptedPresenter>();
    showConsole(screen);
    link.takeFrames();
}

void TestConsoleInput::cleanup()
{
    robot.reset();
    screen.reset();
    presenter.reset();
    KvSlider::setHoldDelay(KvSlider::kHoldDelay);
    KvSlider::setHoldRepeat(KvSlider::kHoldRepeat);
}

KvSliderTextFieldView *TestConsoleInput::row(const QString &console)
{
    if (console == QStringLiteral("normal"))
        return screen->arraySliderTextViews()[kServo - 1];
    screen->hide();
    showConsole(robot);
    link.takeFrames();
    return robot->viewImageRavikBack()->sliders()[kServo - 1];
}

void TestConsoleInput::declinedFirstDeviationMoveSendsNothing_data()
{
    QTest::addColumn<QString>("console");
    QTest::addColumn<Route>("route");
    for (const char *console : {"normal", "robot"}) {
        QTest::addRow("%s, mouse held", console)
            << QString::fromLatin1(console) << Route::MouseHeld;
        QTest::addRow("%s, keyboard", console) << QString::fromLatin1(console) << Route::Keyboard;
        QTest::addRow("%s, accessibility", console)
            << QString::fromLatin1(console) << Route::Accessibility;
    }
}

// The first deviation move only offers to read the deviations; answered no,
// nothing goes to the board, then or later, and the row shows again what the
// servo holds.
void TestConsoleInput::declinedFirstDeviationMoveSendsNothing()
{
    QFETCH(QString, console);
    QFETCH(Route, route);
    KvSliderTextFieldView *servoRow = row(console);
    KvSlider *slider = servoRow->sliderSmall;
    presenter->answers = {false};
    presenter->whileShown = holdAModalWindowOpen;

    switch (route) {
    case Route::MouseHeld:
        pressWithoutRelease(*slider);
        break;
    case Route::Keyboard:
        slider->setFocus(Qt::TabFocusReason);
        QTest::keyClick(slider, Qt::Key_Right);
        break;
    case Route::Accessibility:
        QAccessible::queryAccessibleInterface(slider)->valueInterface()->setCurrentValue(3);
        break;
    }
    // The input has returned before any question opened.
    QVERIFY(presenter->questions.isEmpty());

    QTRY_COMPARE(presenter->questions, QStringList{KvLocalized(KV_KEY("read_dev_first"))});
    QVERIFY2(slider->move(), "the question left the press stepping on");
    if (route == Route::MouseHeld)
        release(*slider); // the question had it; it ends nothing now
    QVERIFY(Barrier::sendMarker(*link.hid));
    QCOMPARE(link.takeFrames(), QList<QByteArray>{Barrier::marker()});
    QCOMPARE(servoRow->deviationText(), QStringLiteral("0"));
    QCOMPARE(slider->value(), 0);
    QCOMPARE(link.board().servo(kServo).deviation, 0);
}

// A command's question opens after the click that asked for it has returned.
void TestConsoleInput::commandsAskAfterTheInputReturns()
{
    QAbstractButton *erase = screen->controlWithTag(KvTags::kTagAllErase);
    QTest::mouseClick(erase, Qt::LeftButton);
    QVERIFY(presenter->questions.isEmpty());
    QTRY_COMPARE(presenter->questions.size(), 1);
    QCOMPARE(presenter->questions.first(), KvLocalized(KV_KEY("comfirm_all_erase")));
}

QTEST_MAIN(TestConsoleInput)
#include "tst_consoleinput.moc"
