/*
 * Exercises KvSlider and its paint cells: pointer presses, drags and held repeats; which changes
 * send sliderAction (user routes) and which only valueChanged (program setters); decimal and text
 * values; knob rectangles and painted colours for each cell style; accessibility; and the
 * KvViewInit::initSlider overloads. Hold timing is global on KvSlider and set through setHoldDelay
 * and setHoldRepeat, so tests shorten or lengthen it and cleanup restores the defaults after every
 * test. Events are sent straight to the slider, and Barrier and settle wait out the timers and
 * posted events a press leaves behind.
 */
#include "Barrier.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/View/KvTag.h"
#include "Classes/View/factory/KvViewInitSliders.h"
#include "Classes/View/slider/KvAngleDeviationSlider.h"
#include "Classes/View/slider/KvSlider.h"
#include "Classes/View/slider/KvSpeedSlider.h"
#include "Classes/View/slider/KvSteeringGearSlider.h"
#include "Classes/View/slider/KvToolSlider.h"
#include "Settle.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <typeinfo>

using namespace std::chrono_literals;

namespace {

// Long enough that the hold never repeats while a test looks.
constexpr auto kNeverRepeats = 1h;
// Held, the first repeat comes after kShortHold and the next ones every kShortRepeat.
constexpr auto kShortHold = 20ms;
constexpr auto kShortRepeat = 5ms;
// A question or menu stays open this long: beyond the hold's delay.
constexpr int kOpenMs = 80;
// kOpenMs at 80 is well past the 20 ms delay, so a hold still running would step while the dialog
// or menu is open. kStepsToSee steps are enough to show that repeats are happening.
constexpr int kStepsToSee = 4;

// Waits until a hold still on would have stepped again: its timer, armed
// before, runs for its delay or its repeat, the longer being the delay.
[[nodiscard]] bool outlastTheHold()
{
    // The armed timer runs for at most the delay, the longer of the two intervals, so outlasting
    // 20 ms is enough. Callers must check the result, hence nodiscard.
    return Barrier::outlastTimers(int(kShortHold.count()));
}

void sendMouse(KvSlider &slider, QEvent::Type type, const QPointF &position, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, position, slider.mapToGlobal(position), button, held, Qt::NoModifier);
    QApplication::sendEvent(&slider, &event);
}
void press(KvSlider &slider, const QPointF &at)
{
    sendMouse(slider, QEvent::MouseButtonPress, at, Qt::LeftButton);
}
void drag(KvSlider &slider, const QPointF &to)
{
    sendMouse(slider, QEvent::MouseMove, to, Qt::LeftButton);
}
void release(KvSlider &slider, const QPointF &at)
{
    sendMouse(slider, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// The console's position slider: 0 ... 1000 at 500, 106 wide.
std::unique_ptr<KvSlider> positionSlider()
{
    // Tag 0, horizontal, with the value at 500, so its knob is centred at x 53. A press at x 100
    // is to the right of the knob and steps up.
    return KvViewInit::initSlider(QRect(0, 0, 106, 24), 0, 1000, QStringLiteral("500"), false, 0,
                                  std::make_unique<KvSteeringGearSlider>());
}

enum class Style
{
    Plain,
    Tool,
    Speed,
    SteeringGear,
    AngleDeviation
};

std::unique_ptr<KvSliderCell> makeCell(Style style)
{
    switch (style) {
    case Style::Tool:
        return std::make_unique<KvToolSlider>();
    case Style::Speed:
        return std::make_unique<KvSpeedSlider>();
    case Style::SteeringGear:
        return std::make_unique<KvSteeringGearSlider>();
    case Style::AngleDeviation:
        return std::make_unique<KvAngleDeviationSlider>();
    case Style::Plain:
        break;
    }
    // Plain, and any value the switch does not return for, gets the base KvSliderCell.
    return std::make_unique<KvSliderCell>();
}

enum class Route
{
    Keyboard,
    Wheel,
    Accessibility,
    AccessibleIncrease,
    MouseClick
};

void changeAsUser(KvSlider &slider, Route route)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&slider);
    switch (route) {
    case Route::Keyboard:
        QTest::keyClick(&slider, Qt::Key_Right);
        break;
    case Route::Wheel: {
        // One wheel notch of 120 with no pixel delta; the route data expects 503, three steps from
        // 500.
        QWheelEvent wheel(QPointF(50, 10), slider.mapToGlobal(QPointF(50, 10)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&slider, &wheel);
        break;
    }
    case Route::Accessibility:
        accessible->valueInterface()->setCurrentValue(700);
        break;
    case Route::AccessibleIncrease:
        accessible->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        break;
    case Route::MouseClick:
        // A press and release at x 100 without waiting, so only the press's own single step
        // happens.
        press(slider, QPointF(100, 10));
        release(slider, QPointF(100, 10));
        break;
    }
}

enum class ProgramChange
{
    SetValue,
    SetDoubleValue,
    SetStringValue,
    RaiseMinimum
};

void changeAsProgram(KvSlider &slider, ProgramChange change)
{
    switch (change) {
    case ProgramChange::SetValue:
        slider.setValue(700);
        break;
    case ProgramChange::SetDoubleValue:
        slider.setDoubleValue(700);
        break;
    case ProgramChange::SetStringValue:
        slider.setStringValue(QStringLiteral("700"));
        break;
    case ProgramChange::RaiseMinimum:
        // Raising the minimum to 700 pulls the value of 500 up to 700 without counting as a user
        // change.
        slider.setMinValue(700);
        break;
    }
}

enum class PressLoss
{
    Hidden,
    Disabled,
    WindowDeactivated,
    DialogFromTheAction,
    QuestionWithoutActivation,
    QuestionAnsweredAtOnce,
    PopupMenu,
};

void losePress(KvSlider &slider, PressLoss loss)
{
    switch (loss) {
    case PressLoss::Hidden:
        slider.hide();
        break;
    case PressLoss::Disabled:
        slider.setEnabled(false);
        break;
    case PressLoss::WindowDeactivated:
    case PressLoss::DialogFromTheAction: {
        // A dialog takes the activation, and the release with it.
        QEvent event(QEvent::ActivationChange);
        QApplication::sendEvent(&slider, &event);
        break;
    }
    case PressLoss::QuestionWithoutActivation: {
        // A question that leaves the activation where it was, as some
        // desktops show one: its modal loop still takes the pointer.
        QDialog question;
        question.setAttribute(Qt::WA_ShowWithoutActivating);
        // The timer is tied to the dialog, so it cannot fire after the dialog is gone. exec runs a
        // nested loop for the 80 ms.
        QTimer::singleShot(kOpenMs, &question, &QDialog::reject);
        question.exec();
        break;
    }
    case PressLoss::QuestionAnsweredAtOnce: {
        // Answered before the hold's first step: the release went with it.
        QDialog question;
        question.setAttribute(Qt::WA_ShowWithoutActivating);
        // A zero timer fires as soon as the nested loop starts, before the 20 ms hold could step.
        QTimer::singleShot(0, &question, &QDialog::reject);
        question.exec();
        break;
    }
    case PressLoss::PopupMenu: {
        QMenu menu;
        menu.addAction(QStringLiteral("item"));
        QTimer::singleShot(kOpenMs, &menu, &QMenu::close);
        // The menu opens at the slider's corner and its own loop takes the pointer until the timer
        // closes it.
        menu.exec(slider.mapToGlobal(QPoint(0, 0)));
        break;
    }
    }
}

} // namespace

Q_DECLARE_METATYPE(Style)
Q_DECLARE_METATYPE(Route)
Q_DECLARE_METATYPE(ProgramChange)
Q_DECLARE_METATYPE(PressLoss)

class TestSliders : public QObject
{
    Q_OBJECT

public:
    // The action target for the factory overload that takes a member function. clickedSliders
    // outlives each test, so factoryWithParent clears it first.
    void recordClick(KvSlider *slider) { clickedSliders.append(slider); }
    QList<KvSlider *> clickedSliders;

private Q_SLOTS:
    void cleanup();

    // Pointer
    void dragFollowsPointer_data();
    void dragFollowsPointer();
    void pressStepsOnceAtOnce();
    void holdStepsUntilReleased();
    void dragEndsStepping();
    void lostPressEndsStepping_data();
    void lostPressEndsStepping();

    // Who changed the value
    void userRoutesSendTheAction_data();
    void userRoutesSendTheAction();
    void programChangesSendNothing_data();
    void programChangesSendNothing();

    // Values
    void decimalValues();
    void stringValueTakesLeadingNumber_data();
    void stringValueTakesLeadingNumber();

    // Paint styles
    void knobPlacement_data();
    void knobPlacement();
    void deviationShadowFallsRightAndUp();
    void paintedColours_data();
    void paintedColours();

    // Accessibility
    void accessibleSlider();
    void accessibleNameFollowsLanguage();

    // Factories
    void factorySetsEverything();
    void factoryWithStepAndAction();
    void factoryWithParent();
};

// QTest calls this after every test function, even a failing one, so changed hold timings never
// reach the next test.
void TestSliders::cleanup()
{
    KvSlider::setHoldDelay(KvSlider::kHoldDelay);
    KvSlider::setHoldRepeat(KvSlider::kHoldRepeat);
}

void TestSliders::dragFollowsPointer_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<double>("expected");

    const QSize deviation(45, 16);
    // Across, the value is min + x / width * (max - min), clamped; vertical sliders count from the
    // bottom up. For example, 26.5 / 106 * 1000 = 250, and 50 + 50 / 100 * 50 = 75 for the
    // temperature range.
    QTest::newRow("deviation, left end")
        << -125.0 << 125.0 << false << deviation << QPointF(0, 8) << -125.0;
    QTest::newRow("deviation, middle")
        << -125.0 << 125.0 << false << deviation << QPointF(22.5, 8) << 0.0;
    QTest::newRow("deviation, right end")
        << -125.0 << 125.0 << false << deviation << QPointF(45, 8) << 125.0;
    QTest::newRow("deviation, past the left end")
        << -125.0 << 125.0 << false << deviation << QPointF(-30, 8) << -125.0;
    QTest::newRow("deviation, past the right end")
        << -125.0 << 125.0 << false << deviation << QPointF(80, 8) << 125.0;
    QTest::newRow("speed, middle")
        << -1000.0 << 1000.0 << false << QSize(200, 30) << QPointF(100, 15) << 0.0;
    QTest::newRow("position, a quarter")
        << 0.0 << 1000.0 << false << QSize(106, 24) << QPointF(26.5, 12) << 250.0;
    // Ranges that start above 0 reach their maximum at the right end.
    QTest::newRow("voltage, right end")
        << 4.5 << 13.9 << false << QSize(100, 30) << QPointF(100, 15) << 13.9;
    QTest::newRow("temperature, middle")
        << 50.0 << 100.0 << false << QSize(100, 30) << QPointF(50, 15) << 75.0;
    QTest::newRow("vertical, top")
        << 50.0 << 100.0 << true << QSize(30, 100) << QPointF(15, 0) << 100.0;
    QTest::newRow("vertical, middle")
        << 50.0 << 100.0 << true << QSize(30, 100) << QPointF(15, 50) << 75.0;
    QTest::newRow("vertical, bottom")
        << 50.0 << 100.0 << true << QSize(30, 100) << QPointF(15, 100) << 50.0;
}

void TestSliders::dragFollowsPointer()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(bool, vertical);
    QFETCH(QSize, size);
    QFETCH(QPointF, pointer);
    QFETCH(double, expected);

    KvSlider slider;
    slider.setMinValue(minimum);
    slider.setMaxValue(maximum);
    slider.setVertical(vertical);
    slider.resize(size);
    QSignalSpy actions(&slider, &KvSlider::sliderAction);

    press(slider, pointer);
    drag(slider, pointer);
    QCOMPARE(slider.doubleValue(), expected);
    // The press and the drag each send one action, while the release sends none. After the drag,
    // move() reads true.
    QCOMPARE(actions.count(), 2); // one for the press, one for the drag event
    QVERIFY(slider.move());
    release(slider, pointer);
    QCOMPARE(actions.count(), 2);
}

void TestSliders::pressStepsOnceAtOnce()
{
    KvSlider::setHoldDelay(kNeverRepeats);
    auto slider = positionSlider();
    QSignalSpy actions(slider.get(), &KvSlider::sliderAction);

    // A press away from the knob steps once, by 1 toward the pointer, as it happens: 500 becomes
    // 501. move() stays false because this is not a drag.
    press(*slider, QPointF(100, 12));
    QCOMPARE(slider->value(), 501);
    QCOMPARE(actions.count(), 1);
    QCOMPARE(actions.first().first().value<KvSlider *>(), slider.get());
    QVERIFY(!slider->move());

    // Handing events on must not add a second step while the hour-long delay holds back the
    // repeat.
    settle(); // nothing the press handed on adds a step
    QCOMPARE(actions.count(), 1);

    // Pressed on the knob: nothing to step, the action is sent all the same.
    release(*slider, QPointF(100, 12));
    // setValue is a program change and sends nothing, so the count moves from 1 to 2 only through
    // the press on the knob at x 53.
    slider->setValue(500);
    press(*slider, QPointF(53, 12));
    QCOMPARE(slider->value(), 500);
    QCOMPARE(actions.count(), 2);
}

void TestSliders::holdStepsUntilReleased()
{
    KvSlider::setHoldDelay(kShortHold);
    KvSlider::setHoldRepeat(kShortRepeat);
    auto slider = positionSlider();
    QList<int> values;
    connect(slider.get(), &KvSlider::sliderAction, this,
            [&values](KvSlider *sender) { values.append(sender->value()); });

    press(*slider, QPointF(100, 12));
    // QTRY_VERIFY spins the event loop until the repeats arrive or its timeout passes.
    QTRY_VERIFY(values.count() >= kStepsToSee);
    release(*slider, QPointF(100, 12));
    QVERIFY(slider->move());
    const qsizetype stepsSeen = values.count();
    QVERIFY(outlastTheHold());
    // Waiting past the delay after the release must bring no further step.
    QCOMPARE(values.count(), stepsSeen);

    // One step of 1 per action, toward the pointer.
    for (qsizetype i = 0; i < values.count(); ++i)
        QCOMPARE(values.at(i), 501 + int(i));

    // Toward the pointer means down as well.
    values.clear();
    // x 0 is left of the knob, so each repeat steps down by 1.
    press(*slider, QPointF(0, 12));
    QTRY_VERIFY(values.count() >= kStepsToSee);
    release(*slider, QPointF(0, 12));
    QCOMPARE(values.at(1), values.at(0) - 1);
}

void TestSliders::dragEndsStepping()
{
    KvSlider::setHoldDelay(kShortHold);
    KvSlider::setHoldRepeat(kShortRepeat);
    auto slider = positionSlider();
    QSignalSpy actions(slider.get(), &KvSlider::sliderAction);

    press(*slider, QPointF(100, 12));
    QTRY_VERIFY(actions.count() >= kStepsToSee);
    // A drag sets the value from the pointer: 53 / 106 * 1000 = 500. It also stops the held
    // repeat, which the wait afterwards confirms.
    drag(*slider, QPointF(53, 12));
    QCOMPARE(slider->value(), 500);
    const qsizetype actionsSeen = actions.count();
    QVERIFY(outlastTheHold());
    QCOMPARE(actions.count(), actionsSeen);
    QCOMPARE(slider->value(), 500);
}

void TestSliders::lostPressEndsStepping_data()
{
    QTest::addColumn<PressLoss>("loss");
    QTest::newRow("hidden") << PressLoss::Hidden;
    QTest::newRow("disabled") << PressLoss::Disabled;
    QTest::newRow("window deactivated") << PressLoss::WindowDeactivated;
    // The deviation slider's first move asks a question from inside the action.
    QTest::newRow("dialog opened by the press's action") << PressLoss::DialogFromTheAction;
    QTest::newRow("question opened after the press") << PressLoss::QuestionWithoutActivation;
    QTest::newRow("question answered at once") << PressLoss::QuestionAnsweredAtOnce;
    QTest::newRow("menu opened after the press") << PressLoss::PopupMenu;
}

void TestSliders::lostPressEndsStepping()
{
    QFETCH(PressLoss, loss);
    KvSlider::setHoldDelay(kShortHold);
    KvSlider::setHoldRepeat(kShortRepeat);
    auto slider = positionSlider();
    slider->show();
    QSignalSpy actions(slider.get(), &KvSlider::sliderAction);

    if (loss == PressLoss::DialogFromTheAction) {
        // The connection is made before the press and fires only once, so the dialog opens inside
        // the press's own first action.
        connect(
            slider.get(), &KvSlider::sliderAction, this,
            [loss](KvSlider *sender) { losePress(*sender, loss); }, Qt::SingleShotConnection);
        press(*slider, QPointF(100, 12));
    } else {
        press(*slider, QPointF(100, 12));
        losePress(*slider, loss);
    }
    QVERIFY(outlastTheHold());
    // Only the press's own step survives: no repeats, and the value stays at 501.
    QCOMPARE(actions.count(), 1);
    QVERIFY(slider->move());
    // No release will come, and a later move is not a drag either.
    drag(*slider, QPointF(0, 12));
    QCOMPARE(actions.count(), 1);
    QCOMPARE(slider->value(), 501);
}

void TestSliders::userRoutesSendTheAction_data()
{
    QTest::addColumn<Route>("route");
    QTest::addColumn<int>("expected");
    QTest::newRow("keyboard") << Route::Keyboard << 501;
    QTest::newRow("wheel") << Route::Wheel << 503;
    QTest::newRow("assistive value") << Route::Accessibility << 700;
    QTest::newRow("assistive increase") << Route::AccessibleIncrease << 501;
    QTest::newRow("mouse click") << Route::MouseClick << 501;
}

void TestSliders::userRoutesSendTheAction()
{
    QFETCH(Route, route);
    QFETCH(int, expected);
    auto slider = positionSlider();
    QSignalSpy actions(slider.get(), &KvSlider::sliderAction);

    changeAsUser(*slider, route);
    QCOMPARE(slider->value(), expected);
    // Each user route sends exactly one action, and the action carries the slider itself.
    QCOMPARE(actions.count(), 1);
    QCOMPARE(actions.first().first().value<KvSlider *>(), slider.get());
}

void TestSliders::programChangesSendNothing_data()
{
    QTest::addColumn<ProgramChange>("change");
    QTest::newRow("setValue") << ProgramChange::SetValue;
    QTest::newRow("setDoubleValue") << ProgramChange::SetDoubleValue;
    QTest::newRow("setStringValue") << ProgramChange::SetStringValue;
    QTest::newRow("minimum raised past the value") << ProgramChange::RaiseMinimum;
}

void TestSliders::programChangesSendNothing()
{
    QFETCH(ProgramChange, change);
    auto slider = positionSlider();
    QSignalSpy actions(slider.get(), &KvSlider::sliderAction);
    QSignalSpy values(slider.get(), &QAbstractSlider::valueChanged);

    changeAsProgram(*slider, change);
    QCOMPARE(slider->value(), 700);
    // valueChanged still fires once, so anything bound to the value updates, but no sliderAction
    // goes out.
    QCOMPARE(values.count(), 1); // a binding still hears of it
    QCOMPARE(actions.count(), 0);
}

void TestSliders::decimalValues()
{
    // The voltage limit: 4.5 ... 13.9 by 0.1, set in the factory's order.
    KvSlider slider;
    slider.setMinValue(4.5);
    slider.setMaxValue(13.9);
    slider.setStringValue(QStringLiteral("4.6"));
    slider.setStep(0.1);
    // A step of 0.1 gives a valueScale of 10.
    QCOMPARE(slider.valueScale(), 10);
    QCOMPARE(slider.minValue(), 4.5);
    QCOMPARE(slider.maxValue(), 13.9);
    QCOMPARE(slider.stringValue(), QStringLiteral("4.6"));
    // integerValue drops the decimals, so 4.6 gives 4 rather than rounding up.
    QCOMPARE(slider.integerValue(), 4);

    QSignalSpy actions(&slider, &KvSlider::sliderAction);
    QTest::keyClick(&slider, Qt::Key_Right);
    QCOMPARE(slider.stringValue(), QStringLiteral("4.7"));
    QCOMPARE(actions.count(), 1);

    // Text above the maximum clamps to 13.9, and once the maximum is raised to 14 the same text is
    // taken as it is.
    slider.setStringValue(QStringLiteral("14"));
    QCOMPARE(slider.stringValue(), QStringLiteral("13.9"));
    slider.setMaxValue(14);
    slider.setStringValue(QStringLiteral("14"));
    QCOMPARE(slider.stringValue(), QStringLiteral("14"));
    QCOMPARE(slider.valueScale(), 10);

    // The decimals stay once needed, whatever the range and step become.
    slider.setStringValue(QStringLiteral("4.6"));
    slider.setMinValue(4);
    slider.setStep(1);
    // A whole-number range and a step of 1 afterwards do not drop the decimal already shown.
    QCOMPARE(slider.stringValue(), QStringLiteral("4.6"));
}

void TestSliders::stringValueTakesLeadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("unit after the number") << QStringLiteral("85 ℃") << 85;
    QTest::newRow("blanks and a sign") << QStringLiteral("  -12abc") << -12;
    QTest::newRow("plus sign") << QStringLiteral("+7") << 7;
    QTest::newRow("no number") << QStringLiteral("abc") << 0;
    // Text with no leading number sets 0 rather than keeping the previous 300, and a number past
    // the range clamps to 1000.
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("past the maximum") << QStringLiteral("5000") << 1000;
}

void TestSliders::stringValueTakesLeadingNumber()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    KvSlider slider;
    slider.setMinValue(-1000);
    slider.setMaxValue(1000);
    slider.setValue(300);
    slider.setStringValue(text);
    QCOMPARE(slider.value(), expected);
}

void TestSliders::knobPlacement_data()
{
    QTest::addColumn<Style>("style");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QRectF>("knob");

    const QSize tool(140, 30);
    // The knob's left edge is value fraction * (width - knob width): a 140-wide slider with a
    // 22-wide knob has 118 of travel, so the middle sits at 59.
    QTest::newRow("tool at the minimum")
        << Style::Tool << tool << 0.0 << 1000.0 << 0.0 << false << QRectF(0, 4, 22, 22);
    QTest::newRow("tool at the maximum")
        << Style::Tool << tool << 0.0 << 1000.0 << 1000.0 << false << QRectF(118, 4, 22, 22);
    QTest::newRow("tool in the middle")
        << Style::Tool << tool << 0.0 << 1000.0 << 500.0 << false << QRectF(59, 4, 22, 22);
    // Vertical, 140 high: the knob box is at y 117 at the minimum; the knob
    // sits one point lower on screen, which is one point more in y.
    QTest::newRow("vertical tool at the minimum")
        << Style::Tool << QSize(30, 140) << 50.0 << 100.0 << 50.0 << true << QRectF(4, 118, 22, 22);
    QTest::newRow("vertical tool at the maximum")
        << Style::Tool << QSize(30, 140) << 50.0 << 100.0 << 100.0 << true << QRectF(4, 1, 22, 22);
    const QSize speed(200, 30);
    // The speed knob is 10 wide on 200, leaving 190 of travel, so 0 of -1000 ... 1000 sits at 95.
    QTest::newRow("speed at 0 of -1000 ... 1000")
        << Style::Speed << speed << -1000.0 << 1000.0 << 0.0 << false << QRectF(95, 4, 10, 22);
    QTest::newRow("speed at the minimum")
        << Style::Speed << speed << -1000.0 << 1000.0 << -1000.0 << false << QRectF(0, 4, 10, 22);
    QTest::newRow("speed at the maximum")
        << Style::Speed << speed << -1000.0 << 1000.0 << 1000.0 << false << QRectF(190, 4, 10, 22);
    const QSize deviation(45, 16);
    // The deviation knob keeps one point from each end: 1 to 45 - 1 - 5 = 39.
    QTest::newRow("deviation at the minimum") << Style::AngleDeviation << deviation << -125.0
                                              << 125.0 << -125.0 << false << QRectF(1, 4, 5, 8);
    QTest::newRow("deviation at the maximum") << Style::AngleDeviation << deviation << -125.0
                                              << 125.0 << 125.0 << false << QRectF(39, 4, 5, 8);
    const QSize position(106, 24);
    // The position knob has the same one-point inset, 1 to 106 - 1 - 15 = 90, and is centred
    // across the 24 height: (24 - 15) / 2 = 4.5.
    QTest::newRow("position at the minimum") << Style::SteeringGear << position << 0.0 << 1000.0
                                             << 0.0 << false << QRectF(1, 4.5, 15, 15);
    QTest::newRow("position at the maximum") << Style::SteeringGear << position << 0.0 << 1000.0
                                             << 1000.0 << false << QRectF(90, 4.5, 15, 15);
    QTest::newRow("plain vertical at the maximum")
        << Style::Plain << QSize(24, 106) << 0.0 << 1000.0 << 1000.0 << true
        << QRectF(4.5, 1, 15, 15);
}

void TestSliders::knobPlacement()
{
    QFETCH(Style, style);
    QFETCH(QSize, size);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, value);
    QFETCH(bool, vertical);
    QFETCH(QRectF, knob);

    KvSlider slider;
    slider.setCell(makeCell(style));
    slider.resize(size);
    slider.setMinValue(minimum);
    slider.setMaxValue(maximum);
    slider.setDoubleValue(value);
    slider.setVertical(vertical);
    QCOMPARE(slider.cell().knobRect(slider.cellControl()), knob);
}

void TestSliders::deviationShadowFallsRightAndUp()
{
    const KvAngleDeviationSlider cell;
    const QRectF knob(10, 4, 5, 8);
    // The shadow is the knob shifted 2 points right and 2 points up, with the same size.
    QCOMPARE(cell.knobShadowRect(knob), QRectF(12, 2, 5, 8));
}

void TestSliders::paintedColours_data()
{
    QTest::addColumn<Style>("style");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("value");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("colour");

    const QColor white(Qt::white);
    const QColor orange(255, 177, 70);
    const QColor yellow(254, 210, 46);
    const QColor grey(87, 87, 87);
    QTest::newRow("tool knob") << Style::Tool << QSize(140, 30) << 0.0 << 1000.0 << 1000.0
                               << QPoint(129, 15) << white;
    QTest::newRow("tool bar") << Style::Tool << QSize(140, 30) << 0.0 << 1000.0 << 1000.0
                              << QPoint(50, 15) << orange;
    // The tool bar stays orange even past the knob, with the knob at the minimum.
    QTest::newRow("tool bar past the knob")
        << Style::Tool << QSize(140, 30) << 0.0 << 1000.0 << 0.0 << QPoint(100, 15) << orange;
    QTest::newRow("speed knob") << Style::Speed << QSize(200, 30) << -1000.0 << 1000.0 << 0.0
                                << QPoint(100, 8) << white;
    QTest::newRow("speed bar") << Style::Speed << QSize(200, 30) << -1000.0 << 1000.0 << 0.0
                               << QPoint(20, 15) << yellow;
    QTest::newRow("position bar") << Style::SteeringGear << QSize(106, 24) << 0.0 << 1000.0 << 500.0
                                  << QPoint(10, 12) << grey;
    QTest::newRow("position knob") << Style::SteeringGear << QSize(106, 24) << 0.0 << 1000.0
                                   << 500.0 << QPoint(53, 11) << white;
    QTest::newRow("deviation background") << Style::AngleDeviation << QSize(45, 16) << -125.0
                                          << 125.0 << -125.0 << QPoint(44, 1) << QColor(Qt::red);
    QTest::newRow("deviation bar") << Style::AngleDeviation << QSize(45, 16) << -125.0 << 125.0
                                   << -125.0 << QPoint(30, 7) << grey;
    QTest::newRow("deviation knob") << Style::AngleDeviation << QSize(45, 16) << -125.0 << 125.0
                                    << -125.0 << QPoint(3, 8) << white;
}

void TestSliders::paintedColours()
{
    QFETCH(Style, style);
    QFETCH(QSize, size);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, value);
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);

    KvSlider slider;
    slider.setCell(makeCell(style));
    slider.resize(size);
    slider.setMinValue(minimum);
    slider.setMaxValue(maximum);
    slider.setDoubleValue(value);
    const QImage image = slider.grab().toImage();
    // Only RGB is compared, so alpha and colour spec cannot make equal colours differ.
    QCOMPARE(image.pixelColor(pixel).rgb(), colour.rgb());
}

void TestSliders::accessibleSlider()
{
    auto slider = KvViewInit::initSlider(QRect(0, 0, 100, 30), 4.5, 13.9, QStringLiteral("4.6"),
                                         false, 1003, std::make_unique<KvToolSlider>());
    slider->setStep(0.1);
    slider->setAccessibleName(QStringLiteral("minimum voltage"));

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(slider.get());
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Slider);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("minimum voltage"));
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("4.6"));
    QAccessibleValueInterface *value = accessible->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toDouble(), 4.5);
    QCOMPARE(value->maximumValue().toDouble(), 13.9);
    QCOMPARE(value->currentValue().toDouble(), 4.6);
    QCOMPARE(value->minimumStepSize().toDouble(), 0.1);

    // A value that is not a number changes nothing, and 99 clamps to the maximum of 13.9.
    value->setCurrentValue(QStringLiteral("not a number"));
    QCOMPARE(slider->stringValue(), QStringLiteral("4.6"));
    value->setCurrentValue(99.0);
    QCOMPARE(slider->stringValue(), QStringLiteral("13.9"));
}

void TestSliders::accessibleNameFollowsLanguage()
{
    auto slider = positionSlider();
    QString language = QStringLiteral("en");
    // The callable captures language by reference, so the name is read again with the current
    // text.
    slider->setLocalizedAccessibleName([&language] { return language + QStringLiteral(" 7"); });
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(slider.get());
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("en 7"));

    language = QStringLiteral("zh-Hans");
    // The change-language notification on the default center makes the slider ask its callable
    // again.
    Q_EMIT KvNotificationCenter::defaultCenter()->KvChangeLanguageNotification(nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("zh-Hans 7"));
}

void TestSliders::factorySetsEverything()
{
    auto slider = KvViewInit::initSlider(QRect(2, 42, 106, 17), -125, 125, QStringLiteral("-20"),
                                         false, 101, std::make_unique<KvAngleDeviationSlider>());
    QCOMPARE(slider->geometry(), QRect(2, 42, 106, 17));
    QVERIFY(dynamic_cast<KvAngleDeviationSlider *>(&slider->cell()));
    QCOMPARE(slider->minValue(), -125.0);
    QCOMPARE(slider->maxValue(), 125.0);
    QCOMPARE(slider->value(), -20);
    QVERIFY(!slider->isVertical());
    QCOMPARE(KvTag::of(slider.get()), 101);
    // This overload leaves the step at 1.
    QCOMPARE(slider->step(), 1.0);
}

void TestSliders::factoryWithStepAndAction()
{
    QObject tool;
    QList<KvSlider *> clicked;
    auto slider = KvViewInit::initSlider(
        QRect(0, 0, 30, 140), 4.6, 14.0, QStringLiteral("14"), true, &tool,
        [&clicked](KvSlider *sender) { clicked.append(sender); }, 1004,
        std::make_unique<KvToolSlider>(), 0.1);
    QVERIFY(slider->isVertical());
    QCOMPARE(slider->step(), 0.1);
    QCOMPARE(slider->stringValue(), QStringLiteral("14"));

    // setStringValue is a program change, so the action is not called; Key_Down then steps down
    // once, by 0.1, and calls it once.
    slider->setStringValue(QStringLiteral("9.5"));
    QVERIFY(clicked.isEmpty());
    QTest::keyClick(slider.get(), Qt::Key_Down);
    QCOMPARE(slider->stringValue(), QStringLiteral("9.4"));
    QCOMPARE(clicked, QList<KvSlider *>{slider.get()});
}

void TestSliders::factoryWithParent()
{
    QWidget panel;
    clickedSliders.clear();
    // This overload takes the parent and returns a raw pointer, leaving panel as the owner, and
    // installs the base KvSliderCell.
    KvSlider *slider = KvViewInit::initSlider(QRect(5, 6, 120, 20), 0, 3000, QStringLiteral("0"),
                                              false, this, &TestSliders::recordClick, 1006, panel);
    QCOMPARE(slider->parentWidget(), &panel);
    QCOMPARE(slider->geometry(), QRect(5, 6, 120, 20));
    QCOMPARE(typeid(slider->cell()), typeid(KvSliderCell));
    QCOMPARE(KvTag::of(slider), 1006);
    // End jumps straight to the maximum of 3000, and as a user route it calls recordClick once.
    QTest::keyClick(slider, Qt::Key_End);
    QCOMPARE(slider->value(), 3000);
    QCOMPARE(clickedSliders, QList<KvSlider *>{slider});
}

QTEST_MAIN(TestSliders)
#include "tst_sliders.moc"
