/*
 * Exercises the console's servo panel: the factory builds 40 KvSliderTextFieldView rows inside a
 * KvCenterScrollView, and the tests check their grid and control frames, the servo check boxes and
 * where their clicks go, and how text setters and user slider moves keep slider, text and delegate
 * in step. Further tests drag rows and follow how the panel and scrollers grow and shrink, and
 * check the shake animation, painted pixels and action-text parsing. Console gives each test a
 * fresh panel with a recording delegate. Mouse events are sent straight to widgets, so nothing
 * depends on the real pointer.
 */
#include "Base/KvNotificationCenter.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/View/KvTag.h"
#include "Classes/View/center/KvCenterScrollView.h"
#include "Classes/View/center/KvCenterView.h"
#include "Classes/View/checkbox/VAColorCheckbox.h"
#include "Classes/View/factory/KvToolsServoRows.h"
#include "Classes/View/slider/KvSlider.h"
#include "Classes/View/slider/KvSliderTextFieldView.h"
#include "Classes/View/slider/KvSliderTextFieldViewDelegate.h"
#include "Classes/View/text/KvTextField.h"
#include "Classes/View/text/UILabel.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QAccessible>
#include <QTest>

#include <map>
#include <memory>

namespace {

using Row = KvSliderTextFieldView;
using Scrollers = KvCenterScrollView::Scrollers;

// Keeps every delegate callback in arrival order, so tests can check how many went out and with
// which row, value and type. Tests that only use program setters expect the list to stay empty.
struct RecordingDelegate : KvSliderTextFieldViewDelegate
{
    struct Call
    {
        Row *row;
        int value;
        int type;
    };
    void sliderTextFieldView(Row *row, int value, int type) override
    {
        calls.append({row, value, type});
    }
    QList<Call> calls;
};

// A scroll view wide enough that a vertical scroller leaves the grid room.
constexpr QSize kWideView{1000, 563};

void sendMouse(QWidget *widget, QEvent::Type type, const QPointF &local, Qt::MouseButtons held)
{
    // Press and release carry LeftButton as the changed button. A move carries NoButton as its
    // button while held says which buttons stay down.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // The global position comes from the widget's own mapping, so a handler that reads global
    // coordinates agrees with the local ones.
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}
void press(QWidget *widget, const QPointF &at)
{
    sendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
}
void drag(QWidget *widget, const QPointF &to)
{
    sendMouse(widget, QEvent::MouseMove, to, Qt::LeftButton);
}
void release(QWidget *widget, const QPointF &at)
{
    sendMouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// The pointer over the panel at panelPoint, seen from the row it drags.
void dragRowTo(Row *row, const QPointF &panelPoint)
{
    // The row moves while it is dragged, so each panel point is turned into row coordinates from
    // the row's current position. For example, row 11 at (230, 82) with panel point (430, 308)
    // gets (200, 226).
    drag(row, panelPoint - QPointF(row->pos()));
}
void releaseRowAt(Row *row, const QPointF &panelPoint)
{
    release(row, panelPoint - QPointF(row->pos()));
}

// The console's servo panel with its 40 rows, on screen.
struct Console
{
    // The scroll view is sized before the factory fills its center view and hands each row the
    // delegate.
    explicit Console(QSize size = kWideView)
    {
        scroll.resize(size);
        // The returned list is in servo order, which row() relies on by reading index servoId - 1.
        rows = KvTools::initSliderTextViewSuperView(scroll.centerView(), &delegate);
    }
    bool show()
    {
        scroll.show();
        // Tests that check geometry or pixels verify this result, because layout and painting of
        // an unexposed window cannot be trusted.
        return QTest::qWaitForWindowExposed(&scroll);
    }
    KvCenterView *panel() const { return scroll.centerView(); }
    Row *row(int servoId) const { return rows.at(servoId - 1); }

    // Members are destroyed in reverse order, so the scroll view and its rows go before the
    // delegate they point to.
    RecordingDelegate delegate;
    KvCenterScrollView scroll;
    QList<Row *> rows;
};

// Joins the texts with single blanks, so five fresh rows read "500 500 500 500 500", as
// actionTextSetsNamedRows_data expects.
QString positionTexts(const QList<Row *> &rows)
{
    QStringList texts;
    for (const Row *row : rows)
        texts << row->positionText();
    return texts.join(u' ');
}

} // namespace

class TestServoRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Layout
    void gridPlacesRows_data();
    void gridPlacesRows();
    void controlsFitTheRowWithoutOverlap();
    void checkBoxPlacement_data();
    void checkBoxPlacement();
    void checkBoxClicksGoToTheTarget();

    // Values
    void textMovesItsSliderSilently_data();
    void textMovesItsSliderSilently();
    void userMoveRewritesTextAndTellsDelegate_data();
    void userMoveRewritesTextAndTellsDelegate();
    void draggingTheDeviationSlider_data();
    void draggingTheDeviationSlider();
    void hiddenOnlyWhenHiddenExplicitly();
    void accessibleNames();

    // Dragging rows and sizing the panel
    void rowFollowsPointerInsideThePanel_data();
    void rowFollowsPointerInsideThePanel();
    void panelFollowsDraggedRow_data();
    void panelFollowsDraggedRow();
    void hiddenRowDoesNotHoldThePanelOpen();
    void rowsGoHomeAndThePanelFits();
    void panelReachesRowsMovedByTheProgram();
    void scrollersFor_data();
    void scrollersFor();

    // Shake and look
    void shakeTurnsOnceAndEnds();
    void look();

    // Filling rows from texts
    void resetAllSteer_data();
    void resetAllSteer();
    void actionTextSetsNamedRows_data();
    void actionTextSetsNamedRows();
    void actionTextReachesOnlyTheGivenRows();
};

void TestServoRows::gridPlacesRows_data()
{
    QTest::addColumn<int>("servoId");
    QTest::addColumn<QRect>("frame");

    QTest::newRow("1, first line, first column") << 1 << QRect(0, 2, 110, 76);
    QTest::newRow("8, first line, last column") << 8 << QRect(805, 2, 110, 76);
    QTest::newRow("9, second line") << 9 << QRect(0, 82, 110, 76);
    QTest::newRow("20") << 20 << QRect(345, 162, 110, 76);
    QTest::newRow("40, last") << 40 << QRect(805, 322, 110, 76);
}

void TestServoRows::gridPlacesRows()
{
    QFETCH(int, servoId);
    QFETCH(QRect, frame);

    Console console;
    QCOMPARE(console.rows.size(), 40);
    Row *row = console.row(servoId);
    QCOMPARE(row->geometry(), frame);
    // orginFrame keeps the frame the row was built with, and reSetFrame later returns the row to
    // it.
    QCOMPARE(row->orginFrame(), frame);
    QCOMPARE(row->frameOrigin(), QPointF(frame.topLeft()));
    QCOMPARE(row->parentWidget(), console.panel());
    QCOMPARE(row->title->text(), QStringLiteral("ID:%1").arg(servoId));
    // Each text field's tag is the field base plus its servo id, while every deviation slider
    // shares tag 101.
    QCOMPARE(KvTag::of(row->textField), KvTags::kTagServoFieldBase + servoId);
    QCOMPARE(row->servoId(), servoId);
    QCOMPARE(row->delegate, &console.delegate);
    QCOMPARE(KvTag::of(row->sliderSmall), 101);

    // Fresh values, and the ranges behind them.
    QCOMPARE(row->positionText(), QStringLiteral("500"));
    QCOMPARE(row->deviationText(), QStringLiteral("0"));
    QCOMPARE(row->slider->value(), 500);
    QCOMPARE(row->sliderSmall->value(), 0);
    QCOMPARE(row->slider->minValue(), 0.0);
    QCOMPARE(row->slider->maxValue(), 1000.0);
    QCOMPARE(row->sliderSmall->minValue(), -125.0);
    QCOMPARE(row->sliderSmall->maxValue(), 125.0);

    // A later frame is no new home.
    row->setFrame(QRect(300, 300, 110, 76));
    QCOMPARE(row->orginFrame(), frame);
}

void TestServoRows::controlsFitTheRowWithoutOverlap()
{
    const QRect row(QPoint(0, 0), Row::kRowSize);
    // A std::map walks the names in sorted order, so failure messages come out in the same order
    // every run.
    const std::map<QString, QRect> frames{
        {QStringLiteral("title"), Row::titleFrame()},
        {QStringLiteral("slider"), Row::sliderFrame()},
        {QStringLiteral("textField"), Row::textFieldFrame()},
        {QStringLiteral("sliderSmall"), Row::sliderSmallFrame()},
        {QStringLiteral("lableSmall"), Row::lableSmallFrame()},
    };
    for (const auto &[name, frame] : frames) {
        QVERIFY2(row.contains(frame), qPrintable(name));
        // Every pair is compared in both directions and a frame is skipped only against itself, so
        // one overlap gives two messages.
        for (const auto &[other, otherFrame] : frames)
            QVERIFY2(name == other || !frame.intersects(otherFrame),
                     qPrintable(name + QStringLiteral(" overlaps ") + other));
    }
    // The relations that make the row's look.
    QCOMPARE(Row::sliderSmallFrame().bottom(), row.bottom());
    QCOMPARE(Row::sliderSmallFrame().right(), Row::textFieldFrame().right());
    QCOMPARE(Row::lableSmallFrame().left(), 0);
    QCOMPARE(Row::lableSmallFrame().right() + 1, Row::sliderSmallFrame().left());
    QCOMPARE(Row::lableSmallFrame().center().y(), Row::sliderSmallFrame().center().y());
    // QRectF centers are compared because an odd width puts an integer center half a point off.
    QVERIFY(qAbs(QRectF(Row::textFieldFrame()).center().x() -
                 QRectF(Row::sliderFrame()).center().x()) <= 0.5);

    // The controls stand where the measures say.
    Row made(1001, QStringLiteral("ID:1"), nullptr);
    QCOMPARE(made.title->geometry(), Row::titleFrame());
    QCOMPARE(made.slider->geometry(), Row::sliderFrame());
    QCOMPARE(made.textField->geometry(), Row::textFieldFrame());
    QCOMPARE(made.sliderSmall->geometry(), Row::sliderSmallFrame());
    QCOMPARE(made.lableSmall->geometry(), Row::lableSmallFrame());
}

void TestServoRows::checkBoxPlacement_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("frame");

    QTest::newRow("box 0, left") << 0 << QRect(10, 3, 46, 16);
    QTest::newRow("box 1, right") << 1 << QRect(66, 3, 46, 16);
    QTest::newRow("box 2, next line") << 2 << QRect(10, 19, 46, 16);
    QTest::newRow("box 39, last") << 39 << QRect(66, 3 + 16 * 19, 46, 16);
}

void TestServoRows::checkBoxPlacement()
{
    QFETCH(int, index);
    QFETCH(QRect, frame);

    QWidget container;
    // A null target with a do-nothing callable is enough when only placement, text, tag, check
    // state and font are checked.
    const QList<VAColorCheckbox *> boxes = KvTools::layoutMultiLineTarget(
        nullptr, [](VAColorCheckbox *) {}, &container);
    QCOMPARE(boxes.size(), 40);
    VAColorCheckbox *box = boxes.at(index);
    QCOMPARE(box->geometry(), frame);
    QCOMPARE(box->parentWidget(), &container);
    QCOMPARE(box->text(), QString::number(index + 1));
    QCOMPARE(KvTag::of(box), KvTags::kTagServoCheckBase + 1 + index);
    QVERIFY(box->isChecked());
    QCOMPARE(box->font().pixelSize(), 10);
}

void TestServoRows::checkBoxClicksGoToTheTarget()
{
    struct Target : QObject
    {
        void boxClick(VAColorCheckbox *box) { clicked.append(box); }
        QList<VAColorCheckbox *> clicked;
    };
    QWidget container;
    auto target = std::make_unique<Target>();
    const QList<VAColorCheckbox *> boxes =
        KvTools::layoutMultiLineTarget(target.get(), &Target::boxClick, &container);

    // Boxes start checked, so one click both reaches the target and leaves the box unchecked.
    boxes[4]->click();
    QCOMPARE(target->clicked, QList<VAColorCheckbox *>{boxes[4]});
    QVERIFY(!boxes[4]->isChecked());

    // The keyboard and an assistive tool's toggle reach it as a click does,
    // so the row always follows what its box shows.
    boxes[5]->setFocus();
    QTest::keyClick(boxes[5], Qt::Key_Space);
    QCOMPARE(target->clicked, (QList<VAColorCheckbox *>{boxes[4], boxes[5]}));
    QVERIFY(!boxes[5]->isChecked());
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(boxes[6]);
    QVERIFY(box && box->actionInterface());
    box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(target->clicked, (QList<VAColorCheckbox *>{boxes[4], boxes[5], boxes[6]}));
    QVERIFY(!boxes[6]->isChecked());

    // Nothing reaches a target that is gone.
    target.reset();
    boxes[7]->click();
}

// Selects which setter a data row uses. Q_DECLARE_METATYPE lets a QTest column hold the enum.
enum class TextSetter
{
    PositionText,
    DeviationText,
    KeyPath
};
Q_DECLARE_METATYPE(TextSetter)

void TestServoRows::textMovesItsSliderSilently_data()
{
    QTest::addColumn<TextSetter>("setter");
    QTest::addColumn<QString>("keyPath");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("deviation");
    QTest::addColumn<QString>("positionText");
    QTest::addColumn<QString>("deviationText");

    QTest::newRow("position text")
        << TextSetter::PositionText << QString() << "700" << 700 << 0 << "700"
        << "0";
    QTest::newRow("deviation text")
        << TextSetter::DeviationText << QString() << "-60" << 500 << -60 << "500"
        << "-60";
    QTest::newRow("textField key path") << TextSetter::KeyPath << "textField.stringValue"
                                        << "700" << 700 << 0 << "700"
                                        << "0";
    QTest::newRow("lableSmall key path") << TextSetter::KeyPath << "lableSmall.stringValue"
                                         << "30" << 500 << 30 << "500"
                                         << "30";
    // The slider's value is rounded to a whole number and the position text is rewritten from it:
    // 250.7 gives 251 for both.
    QTest::newRow("slider key path writes its number")
        << TextSetter::KeyPath << "slider.stringValue"
        << "250.7" << 251 << 0 << "251"
        << "0";
    QTest::newRow("sliderSmall key path writes its number")
        << TextSetter::KeyPath << "sliderSmall.stringValue"
        << "-12" << 500 << -12 << "500"
        << "-12";
    // The text is what the record will carry: it stays as it was set, the
    // slider goes as far as it can.
    QTest::newRow("position text past the range")
        << TextSetter::PositionText << QString() << "1500" << 1000 << 0 << "1500"
        << "0";
    QTest::newRow("unknown key path changes nothing") << TextSetter::KeyPath << "title.stringValue"
                                                      << "9" << 500 << 0 << "500"
                                                      << "0";
}

void TestServoRows::textMovesItsSliderSilently()
{
    QFETCH(TextSetter, setter);
    QFETCH(QString, keyPath);
    QFETCH(QString, value);
    QFETCH(int, position);
    QFETCH(int, deviation);
    QFETCH(QString, positionText);
    QFETCH(QString, deviationText);

    RecordingDelegate delegate;
    Row row(1007, QStringLiteral("ID:7"), &delegate);
    switch (setter) {
    case TextSetter::PositionText:
        row.setPositionText(value);
        break;
    case TextSetter::DeviationText:
        row.setDeviationText(value);
        break;
    case TextSetter::KeyPath:
        // The call reports success for every key path in the data except "title.stringValue",
        // which is the row where nothing changes.
        QCOMPARE(row.setValueForKeyPath(keyPath, value), keyPath != u"title.stringValue");
        break;
    }
    QCOMPARE(row.slider->value(), position);
    QCOMPARE(row.sliderSmall->value(), deviation);
    QCOMPARE(row.positionText(), positionText);
    QCOMPARE(row.deviationText(), deviationText);
    // All of these routes set values as the program, so the delegate must hear nothing.
    QVERIFY(delegate.calls.isEmpty());
}

void TestServoRows::userMoveRewritesTextAndTellsDelegate_data()
{
    QTest::addColumn<bool>("deviation");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("position") << false << 700.0 << "700";
    QTest::newRow("position to the minimum") << false << 0.0 << "0";
    QTest::newRow("deviation") << true << -125.0 << "-125";
    QTest::newRow("deviation up") << true << 42.0 << "42";
}

void TestServoRows::userMoveRewritesTextAndTellsDelegate()
{
    QFETCH(bool, deviation);
    QFETCH(double, value);
    QFETCH(QString, text);

    RecordingDelegate delegate;
    Row row(1007, QStringLiteral("ID:7"), &delegate);
    // The odd "0123" cannot come from the slider, so the later comparison proves the text was
    // rewritten by the user move. The clear drops any call the setter might have caused.
    row.setPositionText(QStringLiteral("0123")); // a text of its own, replaced below
    delegate.calls.clear();

    KvSlider *slider = deviation ? row.sliderSmall : row.slider;
    slider->setValueByUser(value);
    QCOMPARE(deviation ? row.deviationText() : row.positionText(), text);
    QCOMPARE(delegate.calls.size(), 1);
    QCOMPARE(delegate.calls[0].row, &row);
    // The delegate receives the value as an int and the type constant of the slider that moved.
    QCOMPARE(delegate.calls[0].value, int(value));
    QCOMPARE(delegate.calls[0].type, deviation ? Row::kDeviationType : Row::kPositionType);

    // Without a delegate the texts still follow.
    row.delegate = nullptr;
    slider->setValueByUser(value + 1);
    QCOMPARE(deviation ? row.deviationText() : row.positionText(), QString::number(int(value) + 1));
    QCOMPARE(delegate.calls.size(), 1);
}

void TestServoRows::draggingTheDeviationSlider_data()
{
    QTest::addColumn<double>("pointerX");
    QTest::addColumn<int>("value");

    // The deviation slider is 45 wide over -125 ... 125: x 22.5 is half way, so 0, and a pointer
    // past either end clamps to the limit.
    QTest::newRow("left end") << 0.0 << -125;
    QTest::newRow("middle") << 22.5 << 0;
    QTest::newRow("right end") << 45.0 << 125;
    QTest::newRow("past the left end") << -30.0 << -125;
}

void TestServoRows::draggingTheDeviationSlider()
{
    QFETCH(double, pointerX);
    QFETCH(int, value);

    RecordingDelegate delegate;
    Row row(1003, QStringLiteral("ID:3"), &delegate);
    row.setDeviationText(QStringLiteral("60"));
    // An hour's delay keeps the press from repeating its step during the drag. The default is
    // restored before the checks, because a failing QCOMPARE returns early and would leave the
    // long delay for later tests.
    KvSlider::setHoldDelay(std::chrono::hours(1)); // no repeated steps while the test looks

    KvSlider *small = row.sliderSmall;
    press(small, QPointF(40, 8));
    drag(small, QPointF(pointerX, 8));
    release(small, QPointF(pointerX, 8));
    KvSlider::setHoldDelay(KvSlider::kHoldDelay);

    QCOMPARE(small->value(), value);
    QCOMPARE(row.deviationText(), QString::number(value));
    QVERIFY(!delegate.calls.isEmpty());
    QCOMPARE(delegate.calls.last().value, value);
    QCOMPARE(delegate.calls.last().type, Row::kDeviationType);
    // The row itself did not move.
    QCOMPARE(row.pos(), QPoint(0, 0));
    QCOMPARE(row.positionText(), QStringLiteral("500"));
}

// isHidden reflects only explicit hide() and show() on the row, never whether the window is shown.
// Seen through its KvServoControl base, servo 5 gives the same answers and its grid origin, 4 *
// 115 = 460 across.
void TestServoRows::hiddenOnlyWhenHiddenExplicitly()
{
    Console console;
    Row *row = console.row(5);
    // A window not shown yet: its rows take part.
    QVERIFY(!row->isHidden());
    row->hide();
    QVERIFY(row->isHidden());
    row->show();
    QVERIFY(!row->isHidden());

    QVERIFY(console.show());
    QVERIFY(!row->isHidden());
    row->hide();
    QVERIFY(row->isHidden());
    row->show();
    // Hiding the window hides no servo.
    console.scroll.hide();
    QVERIFY(!row->isHidden());
    const KvServoControl &control = *row;
    QVERIFY(!control.isHidden());
    QCOMPARE(control.positionText(), QStringLiteral("500"));
    QCOMPARE(control.frameOrigin(), QPointF(460, 2));
}

// Each accessible name joins the row's title with the role of the control, and the slider and its
// text share the same name.
void TestServoRows::accessibleNames()
{
    Row row(1007, QStringLiteral("ID:7"), nullptr);
    QCOMPARE(row.slider->accessibleName(), QStringLiteral("ID:7 Position"));
    QCOMPARE(row.textField->accessibleName(), QStringLiteral("ID:7 Position"));
    QCOMPARE(row.sliderSmall->accessibleName(), QStringLiteral("ID:7 Deviation"));
    QCOMPARE(row.lableSmall->accessibleName(), QStringLiteral("ID:7 Deviation"));
}

void TestServoRows::rowFollowsPointerInsideThePanel_data()
{
    QTest::addColumn<QPointF>("grab");    // in the row
    QTest::addColumn<QPointF>("pointer"); // in the panel, where the drag ends
    QTest::addColumn<QPoint>("origin");

    // Row 11 stands at (230, 82).
    QTest::newRow("keeps the grab offset")
        << QPointF(30, 8) << QPointF(430, 308) << QPoint(400, 300);
    QTest::newRow("not above the panel") << QPointF(30, 8) << QPointF(430, -50) << QPoint(400, 0);
    QTest::newRow("not left of the panel") << QPointF(30, 8) << QPointF(10, 208) << QPoint(0, 200);
    QTest::newRow("not past the corner") << QPointF(10, 50) << QPointF(-20, -20) << QPoint(0, 0);
}

void TestServoRows::rowFollowsPointerInsideThePanel()
{
    QFETCH(QPointF, grab);
    QFETCH(QPointF, pointer);
    QFETCH(QPoint, origin);

    Console console;
    QVERIFY(console.show());
    Row *row = console.row(11);
    // Taken by the title or by the background beside the number.
    QWidget *grabbed = row->childAt(grab.toPoint()) ? row->childAt(grab.toPoint()) : row;
    press(grabbed, grabbed->mapFrom(row, grab));
    // point1 holds the grab offset in row coordinates, and later moves are measured from it.
    QCOMPARE(row->point1, grab);
    // The pressed row is the panel's last child, so it is drawn in front of the other rows.
    QCOMPARE(console.panel()->children().last(), row); // in front of the others
    QCOMPARE(row->cursor().shape(), Qt::PointingHandCursor);

    // A first small move past the grab comes before the jump to the test's point, and the check
    // after it shows only the last pointer and the grab offset decide where the row ends.
    dragRowTo(row, QPointF(row->pos()) + grab + QPointF(3, 3));
    dragRowTo(row, pointer);
    QCOMPARE(row->pos(), origin);
    releaseRowAt(row, pointer);
    QCOMPARE(row->pos(), origin);
    QCOMPARE(row->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(row->orginFrame().topLeft(), QPoint(230, 82));

    // Once released, the pointer moves no row.
    dragRowTo(row, pointer + QPointF(100, 100));
    QCOMPARE(row->pos(), origin);
    QVERIFY(console.delegate.calls.isEmpty());
}

void TestServoRows::panelFollowsDraggedRow_data()
{
    QTest::addColumn<int>("servoId");
    QTest::addColumn<QPointF>("farPointer"); // panel point, grab at (50, 5)
    QTest::addColumn<QSize>("farExtent");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");

    // The extent reaches the far edge of every visible row measured from the panel origin;
    // untouched, the grid reaches 915 x 398. Servo 40 grabbed at (50, 5) and dropped at (855, 705)
    // puts its origin at (805, 700), so its corner reaches (915, 776). The visible area is 998 x
    // 561, so only 776 is too much and only the vertical scroller appears.
    QTest::newRow("down past the bottom")
        << 40 << QPointF(855, 705) << QSize(915, 776) << false << true;
    QTest::newRow("right past the edge")
        << 1 << QPointF(1050, 105) << QSize(1110, 398) << true << false;
    QTest::newRow("both ways") << 33 << QPointF(1050, 705) << QSize(1110, 776) << true << true;
}

void TestServoRows::panelFollowsDraggedRow()
{
    QFETCH(int, servoId);
    QFETCH(QPointF, farPointer);
    QFETCH(QSize, farExtent);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);

    Console console;
    QVERIFY(console.show());
    KvCenterView *panel = console.panel();
    const QSize visible = console.scroll.visibleSize();
    // A one-point border on each side takes 2 from each dimension of the view: 1000 x 563 leaves
    // 998 x 561.
    QCOMPARE(visible, kWideView - QSize(2, 2)); // inside the border
    QCOMPARE(panel->size(), visible);

    Row *row = console.row(servoId);
    const QPointF grab(50, 5);
    const QPointF home = QPointF(row->pos()) + grab;
    press(row, grab);
    dragRowTo(row, farPointer);
    QCOMPARE(panel->rowsExtent(), farExtent);
    QCOMPARE(console.scroll.scrollers(), (Scrollers{horizontal, vertical}));
    // The panel reaches the row and fills what the scrollers leave visible.
    QCOMPARE(panel->size(), farExtent.expandedTo(console.scroll.viewport()->size()));
    // The viewport loses a scroll bar's thickness only on a side where that bar is shown.
    QCOMPARE(console.scroll.viewport()->size(),
             visible - QSize(vertical ? console.scroll.verticalScrollBar()->width() : 0,
                             horizontal ? console.scroll.horizontalScrollBar()->height() : 0));

    // Back home, the panel shrinks to the visible area again.
    dragRowTo(row, home);
    releaseRowAt(row, home);
    QCOMPARE(row->geometry(), row->orginFrame());
    QCOMPARE(console.scroll.scrollers(), (Scrollers{false, false}));
    QCOMPARE(panel->size(), visible);
}

void TestServoRows::hiddenRowDoesNotHoldThePanelOpen()
{
    Console console;
    QVERIFY(console.show());
    KvCenterView *panel = console.panel();
    const QSize visible = console.scroll.visibleSize();
    Row *row = console.row(40);
    press(row, QPointF(50, 5));
    // The row's origin lands at (805, 900), so its bottom reaches 900 + 76 = 976.
    dragRowTo(row, QPointF(855, 905));
    releaseRowAt(row, QPointF(855, 905));
    QCOMPARE(panel->height(), 976);

    // A hidden row no longer counts: the extent falls back to the grid's 915 x 398 and the panel
    // to the visible size.
    row->hide();
    QCOMPARE(panel->size(), visible);
    QCOMPARE(console.scroll.scrollers(), (Scrollers{false, false}));
    QCOMPARE(panel->rowsExtent(), QSize(915, 398));

    // Shown again, it can be reached.
    row->show();
    // Shown again, the row counts once more: 976 is taller than 561, so only the vertical scroller
    // returns.
    QCOMPARE(panel->height(), 976);
    QCOMPARE(console.scroll.scrollers(), (Scrollers{false, true}));
}

void TestServoRows::rowsGoHomeAndThePanelFits()
{
    Console console;
    QVERIFY(console.show());
    for (const int servoId : {1, 17, 40}) {
        Row *row = console.row(servoId);
        press(row, QPointF(50, 5));
        // Each row lands further out in both directions than the visible area, so both scrollers
        // must show.
        dragRowTo(row, QPointF(900 + servoId * 10, 600 + servoId * 10));
        releaseRowAt(row, QPointF(900 + servoId * 10, 600 + servoId * 10));
    }
    QCOMPARE(console.scroll.scrollers(), (Scrollers{true, true}));

    for (Row *row : console.rows)
        row->reSetFrame();
    for (const Row *row : console.rows)
        QCOMPARE(row->geometry(), KvTools::servoRowFrame(row->servoId()));
    QCOMPARE(console.panel()->size(), console.scroll.visibleSize());
    QCOMPARE(console.scroll.scrollers(), (Scrollers{false, false}));
}

// A file's layout moves rows with move(), not by dragging: the panel must
// still reach them.
void TestServoRows::panelReachesRowsMovedByTheProgram()
{
    Console console;
    QVERIFY(console.show());
    console.row(1)->move(0, 572);
    // Servo 9 moved to (1100, 572) reaches 1210 across and 648 down, past both visible dimensions
    // of 998 x 561.
    console.row(9)->move(1100, 572);
    for (const Row *row : console.rows) {
        if (!row->isHidden())
            QVERIFY(QRect(QPoint(0, 0), console.panel()->size()).contains(row->geometry()));
    }
    QCOMPARE(console.scroll.scrollers(), (Scrollers{true, true}));
}

void TestServoRows::scrollersFor_data()
{
    QTest::addColumn<QSize>("extent");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");

    // Visible 100 x 100, bars 10 thick.
    QTest::newRow("fits") << QSize(100, 100) << false << false;
    QTest::newRow("too tall") << QSize(80, 101) << false << true;
    QTest::newRow("too wide") << QSize(101, 80) << true << false;
    QTest::newRow("too tall, and the bar takes the width") << QSize(95, 101) << true << true;
    QTest::newRow("too wide, and the bar takes the height") << QSize(101, 95) << true << true;
    QTest::newRow("too tall, width to spare") << QSize(90, 150) << false << true;
}

void TestServoRows::scrollersFor()
{
    QFETCH(QSize, extent);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    QCOMPARE(KvCenterScrollView::scrollersFor(extent, QSize(100, 100), QSize(10, 10)),
             (Scrollers{horizontal, vertical}));
}

// A shake is one 250 ms turn: the rotation starts at its negative extreme, reaches the positive
// one half way, and ends at 0 with the graphics effect removed.
void TestServoRows::shakeTurnsOnceAndEnds()
{
    Console console;
    Row *row = console.row(2);
    row->setShake(true);
    QPropertyAnimation *shake = row->animationShake();
    QVERIFY(row->shake());
    QVERIFY(row->isShaking());
    QVERIFY(row->graphicsEffect());
    QCOMPARE(shake->duration(), 250);

    shake->setCurrentTime(0);
    QCOMPARE(row->rotation(), -0.1309);
    shake->setCurrentTime(125);
    QCOMPARE(row->rotation(), 0.1309);
    // At the end the row stands straight and is drawn plainly again.
    shake->setCurrentTime(250);
    QVERIFY(!row->isShaking());
    QCOMPARE(row->rotation(), 0.0);
    QVERIFY(!row->graphicsEffect());

    // Again, then stopped half way.
    row->setShake(true);
    shake->setCurrentTime(60);
    QVERIFY(row->rotation() != 0.0);
    row->setShake(false);
    QVERIFY(!row->shake());
    QVERIFY(!row->isShaking());
    QCOMPARE(row->rotation(), 0.0);
    QVERIFY(!row->graphicsEffect());

    // Shaking took nothing from the row's values or place.
    QCOMPARE(row->geometry(), row->orginFrame());
    QCOMPARE(row->positionText(), QStringLiteral("500"));
}

void TestServoRows::look()
{
    // The view is 930 wide so that x 925 shows panel background to the right of the grid, which
    // ends at 915.
    Console console(QSize(930, 563));
    QVERIFY(console.show());
    const QImage image = console.scroll.grab().toImage();
    const Row *row = console.row(10); // at (115, 82) in the panel, (116, 83) in the view
    // Image coordinates belong to the scroll view, so a panel point moves one point for the
    // border: row 10, index 9, sits at (115, 82) in the panel.
    const QPoint origin = row->pos() + QPoint(1, 1);

    QCOMPARE(image.pixelColor(origin + QPoint(1, 50)), Row::kBackgroundColor);
    QCOMPARE(image.pixelColor(origin + QPoint(5, 8)), Row::kBackgroundColor); // title strip
    // The shadow shows past the row's right and bottom edges, not its top.
    QCOMPARE(image.pixelColor(origin + QPoint(111, 40)), KvCenterView::kShadowColor);
    QCOMPARE(image.pixelColor(origin + QPoint(55, 77)), KvCenterView::kShadowColor);
    QCOMPARE(image.pixelColor(origin + QPoint(55, -2)), KvCenterView::kBackgroundColor);
    // The grey border, and the rounded corner outside it.
    QCOMPARE(image.pixelColor(465, 0), KvCenterScrollView::kBorderColor);
    QVERIFY(image.pixelColor(0, 0) != KvCenterScrollView::kBackgroundColor);
    QCOMPARE(image.pixelColor(925, 500), KvCenterView::kBackgroundColor);
}

void TestServoRows::resetAllSteer_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("deviation");

    // Every row first gets 700 and 33, so the value setEveryRowValue does not set shows plainly.
    // "slider" writes positions and "sliderSmall" writes deviations.
    QTest::newRow("positions") << "slider"
                               << "500" << 500 << 33;
    QTest::newRow("positions elsewhere") << "slider"
                                         << "120" << 120 << 33;
    QTest::newRow("deviations") << "sliderSmall"
                                << "0" << 700 << 0;
    QTest::newRow("deviations elsewhere") << "sliderSmall"
                                          << "-20" << 700 << -20;
}

void TestServoRows::resetAllSteer()
{
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(int, position);
    QFETCH(int, deviation);

    Console console;
    for (Row *row : console.rows) {
        row->setPositionText(QStringLiteral("700"));
        row->setDeviationText(QStringLiteral("33"));
    }
    KvTools::setEveryRowValue(kind, value, console.rows);
    for (const Row *row : console.rows) {
        QCOMPARE(row->slider->value(), position);
        QCOMPARE(row->sliderSmall->value(), deviation);
        QCOMPARE(row->positionText(), QString::number(position));
        QCOMPARE(row->deviationText(), QString::number(deviation));
        // Writing every row also starts each row's shake, and because the values come from the
        // program, the delegate hears nothing.
        QVERIFY(row->shake());
        QVERIFY(row->isShaking());
    }
    QVERIFY(console.delegate.calls.isEmpty());
}

void TestServoRows::actionTextSetsNamedRows_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("positions"); // of rows 1 to 5

    const QString untouched = QStringLiteral("500 500 500 500 500");
    // Pairs of "#id Pposition", with blanks optional, where a later pair for the same servo wins.
    // A position past the range stays as written, while a negative or non-numeric one is ignored.
    QTest::newRow("two servos") << "#1 P100 #3 P900 "
                                << "100 500 900 500 500";
    QTest::newRow("without blanks") << "#2P0#5P1000"
                                    << "500 0 500 500 1000";
    QTest::newRow("a servo named twice") << "#4 P1 #4 P2 "
                                         << "500 500 500 2 500";
    QTest::newRow("a position past the range stays as written") << "#1 P1500 "
                                                                << "1500 500 500 500 500";
    // Each text below sets nothing: an id of 0, one not among the rows, or one too large for a
    // number, marks in the wrong order, or a servo with no position.
    QTest::newRow("empty") << "" << untouched;
    QTest::newRow("a lone mark") << "#" << untouched;
    QTest::newRow("servo out of the rows") << "#99 P5" << untouched;
    QTest::newRow("servo 0") << "#0 P5" << untouched;
    QTest::newRow("position not a number") << "#2 Pabc" << untouched;
    QTest::newRow("negative position") << "#2 P-5" << untouched;
    QTest::newRow("marks the wrong way round") << "P#" << untouched;
    QTest::newRow("position without a servo") << "P300 #" << untouched;
    QTest::newRow("servo without a position") << "#3 " << untouched;
    QTest::newRow("servo number not a number") << "#x P200 " << untouched;
    QTest::newRow("huge servo number") << "#99999999999999999999 P5" << untouched;
    // A servo with no position does not stop a later pair from applying: row 2 takes 300 and row 1
    // keeps 500.
    QTest::newRow("a servo with no position before one with") << "#1 #2 P300 "
                                                              << "500 300 500 500 500";
}

void TestServoRows::actionTextSetsNamedRows()
{
    QFETCH(QString, action);
    QFETCH(QString, positions);

    Console console;
    KvTools::showActionOnRows(console.rows, action);
    QCOMPARE(positionTexts(console.rows.mid(0, 5)), positions);
    // Rows 6 to 40 must keep their fresh 500, whatever the text names.
    for (const Row *row : console.rows.mid(5))
        QCOMPARE(row->positionText(), QStringLiteral("500"));
    QVERIFY(console.delegate.calls.isEmpty());
}

void TestServoRows::actionTextReachesOnlyTheGivenRows()
{
    Console console;
    // Servo 3 is looked up only among the two rows passed in, so console row 3 keeps 500 even
    // though it exists.
    KvTools::showActionOnRows(console.rows.mid(0, 2), QStringLiteral("#3 P10 #2 P20 "));
    QCOMPARE(console.row(3)->positionText(), QStringLiteral("500"));
    QCOMPARE(console.row(2)->positionText(), QStringLiteral("20"));
}

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is defined in this file.
QTEST_MAIN(TestServoRows)
#include "tst_servorows.moc"
