/*
 * Qt Test cases for KvSegmentedControl, KvProgressView, KvToolView and KvBackGroundView. The
 * helpers record the indices the segmented control passes to its delegate, switch language and
 * emit the language-change notification, find a click point from a segment's path, and render a
 * parent with its children onto a transparent image so pixels outside a panel can be read. The
 * progress view's run duration and hide delay are static settings. Tests shorten or lengthen them
 * to control timing, and cleanup restores the class defaults and English so nothing carries over
 * into the next test.
 */
#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/View/background/KvBackGroundView.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/progress/KvProgressView.h"
#include "Classes/View/segmented/KvSegmentedControl.h"
#include "Classes/View/segmented/KvSegmentedControlDelegate.h"
#include "Classes/View/toolbackground/KvToolView.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QTest>

namespace {

using namespace std::chrono_literals;

class RecordingDelegate : public KvSegmentedControlDelegate
{
public:
    // Appends every index it receives, so tests can compare the whole sequence of calls, including
    // the absence of repeats.
    void selectTitleIndex(int index) override { calls.append(index); }
    QList<int> calls;
};

void switchLanguage(const QString &code)
{
    BundleEx::setLanguage(code);
    // The notification is emitted after the language is set, so listening views read the new
    // strings.
    Q_EMIT KvNotificationCenter::defaultCenter()->KvChangeLanguageNotification(nullptr);
}

QPoint centreOf(const KvSegmentedControl &control, int segment)
{
    // Uses the centre of the segment path's bounding box, in control coordinates.
    return control.paths().at(segment).boundingRect().center().toPoint();
}

// Panels with a shadow draw through their parent: render that.
QImage render(QWidget *widget)
{
    // The image is filled with transparent first, so any area nothing paints keeps alpha 0 for the
    // corner and shadow checks.
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Only DrawChildren is passed, without DrawWindowBackground, so the parent's own background
    // stays unpainted.
    widget->render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

} // namespace

class TestToolControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void clickSelectsAndTellsDelegate();
    void setIndexTellsNoOne();
    void segmentPaths_data();
    void segmentPaths();
    void outlinesFollowLanguage();
    void segmentedAccessibility();

    void progressLengthFollowsTime_data();
    void progressLengthFollowsTime();
    void progressEndsWhenItsTimeIsUp();
    void progressRunsOnItsTimer();
    void progressZeroHidesAtOnce();
    void heldRunWaitsAtFullLength();
    void secondRunStartsOver();
    void progressAccessibility();

    void toolViewDefaultsToGrey();
    void backGroundViewTypes_data();
    void backGroundViewTypes();
    void backGroundViewCaption();
};

// Sets the language without notifying, because each test creates its widgets after this.
void TestToolControls::init() { BundleEx::setLanguage(QStringLiteral("en")); }

void TestToolControls::cleanup()
{
    switchLanguage(QStringLiteral("en"));
    // Restores the class defaults of the static timing settings that several progress tests
    // change.
    KvProgressView::setRunDuration(KvProgressView::kRunDuration);
    KvProgressView::setHideDelay(KvProgressView::kHideDelay);
}

void TestToolControls::clickSelectsAndTellsDelegate()
{
    KvSegmentedControl control;
    RecordingDelegate delegate;
    control.setDelegate(&delegate);
    QCOMPARE(control.index(), 0);

    // A click selects the segment and notifies the delegate. Clicking the already selected segment
    // again adds no call.
    QTest::mouseClick(&control, Qt::LeftButton, {}, centreOf(control, 1));
    QCOMPARE(control.index(), 1);
    QCOMPARE(delegate.calls, QList<int>{1});

    QTest::mouseClick(&control, Qt::LeftButton, {}, centreOf(control, 1));
    QCOMPARE(delegate.calls, QList<int>{1});

    QTest::mouseClick(&control, Qt::LeftButton, {}, centreOf(control, 0));
    QCOMPARE(control.index(), 0);
    QCOMPARE(delegate.calls, (QList<int>{1, 0}));

    // Outside every segment (below the control): nothing.
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(5, control.height() + 5));
    QCOMPARE(delegate.calls, (QList<int>{1, 0}));
}

void TestToolControls::setIndexTellsNoOne()
{
    KvSegmentedControl control;
    RecordingDelegate delegate;
    control.setDelegate(&delegate);
    // Selection set from code calls no delegate. Each grab forces a paint between the changes.
    control.setIndex(1);
    control.grab();

    control.setIndex(0);
    control.grab();

    QCOMPARE(control.index(), 0);
    QVERIFY(delegate.calls.isEmpty());
    // The first segment is drawn selected: orange with a white outline, not filled white.
    const QImage image = control.grab().toImage();
    // Sample points lie straight below each segment centre, half the control height down less 3
    // pixels.
    const QPoint inFirst = centreOf(control, 0) + QPoint(0, control.height() / 2 - 3);
    const QPoint inSecond = centreOf(control, 1) + QPoint(0, control.height() / 2 - 3);
    QCOMPARE(image.pixelColor(inFirst), KvSegmentedControl::kOrange);
    QCOMPARE(image.pixelColor(inSecond), KvSegmentedControl::kWhite);
}

void TestToolControls::segmentPaths_data()
{
    QTest::addColumn<QList<qreal>>("widths");
    QTest::addColumn<QList<QRectF>>("outlines");
    QTest::newRow("pair: the second one point further")
        << QList<qreal>{60, 70} << QList<QRectF>{{0, 0, 100, 27}, {101, 0, 110, 27}};
    QTest::newRow("three side by side") << QList<qreal>{10, 20, 30}
                                        << QList<QRectF>{{0, 0, 50, 27}, {50, 0, 60, 27},
                                                         {110, 0, 70, 27}};
    QTest::newRow("one") << QList<qreal>{5} << QList<QRectF>{{0, 0, 45, 27}};
}

void TestToolControls::segmentPaths()
{
    QFETCH(QList<qreal>, widths);
    QFETCH(QList<QRectF>, outlines);
    QList<QSizeF> sizes;
    for (qreal width : widths)
        sizes.append({width, 16});

    // All sizes share a height of 16. Only the widths show up in the expected outlines.
    const QList<QPainterPath> paths = KvSegmentedControl::segmentPaths(sizes, 27, 0, 20);

    QCOMPARE(paths.size(), outlines.size());
    for (qsizetype i = 0; i < paths.size(); ++i)
        QCOMPARE(paths[i].boundingRect(), outlines[i]);
}

void TestToolControls::outlinesFollowLanguage()
{
    KvSegmentedControl control;
    // The English width is measured before the switch, so the change can be detected.
    const qreal englishWidth = control.paths().at(0).boundingRect().width();

    switchLanguage(QStringLiteral("zh-Hans"));

    const QString title = KvLocalized(KV_KEY("servo_mode"));
    QCOMPARE(control.segmentTitle(0), title);
    const qreal width = control.paths().at(0).boundingRect().width();
    // The outline width is the title width plus twice maginLeftTwo, and the control width is the
    // rounded-up sum of both outlines.
    QCOMPARE(width, control.getTitleSize(title).width() + 2 * control.maginLeftTwo);
    QVERIFY(width != englishWidth);
    const qreal total = width + control.paths().at(1).boundingRect().width();
    QCOMPARE(control.width(), int(std::ceil(total)));
}

void TestToolControls::segmentedAccessibility()
{
    KvSegmentedControl control;
    RecordingDelegate delegate;
    control.setDelegate(&delegate);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&control);
    QVERIFY(iface);
    // The control is exposed as a tab list with two tab children. Its Name is the title of the
    // selected segment.
    QCOMPARE(iface->role(), QAccessible::PageTabList);
    QCOMPARE(iface->text(QAccessible::Name), KvLocalized(KV_KEY("servo_mode")));
    QCOMPARE(iface->childCount(), 2);

    QAccessibleInterface *motor = iface->child(1);
    QVERIFY(motor);
    QCOMPARE(motor->role(), QAccessible::PageTab);
    QCOMPARE(motor->text(QAccessible::Name), KvLocalized(KV_KEY("motor_mode")));
    QCOMPARE(motor->parent(), iface);
    QCOMPARE(iface->indexOfChild(motor), 1);
    QVERIFY(iface->child(0)->state().selected);
    QVERIFY(!motor->state().selected);

    // Pressing a child through accessibility acts like a click: the delegate gets 1, the selection
    // moves and the list's Name follows it.
    motor->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(delegate.calls, QList<int>{1});
    QVERIFY(motor->state().selected);
    QCOMPARE(iface->text(QAccessible::Name), KvLocalized(KV_KEY("motor_mode")));

    // Child names are looked up again after a language switch, not kept from before.
    switchLanguage(QStringLiteral("zh-Hant"));
    QCOMPARE(motor->text(QAccessible::Name), KvLocalized(KV_KEY("motor_mode")));
    QVERIFY(motor->text(QAccessible::Name) != QStringLiteral("Motor mode"));
}

void TestToolControls::progressLengthFollowsTime_data()
{
    QTest::addColumn<int>("elapsedMs");
    QTest::addColumn<int>("durationMs");
    QTest::addColumn<double>("length");
    // The length runs linearly from the start value to 200. Half way gives 0.1 + (200 - 0.1) * 0.5
    // = 100.05. Elapsed time past the duration clamps to 200, negative time clamps to the start,
    // and a zero duration gives full length at once.
    QTest::newRow("at the start") << 0 << 1000 << 0.1;
    QTest::newRow("half way") << 500 << 1000 << 100.05;
    QTest::newRow("at the end") << 1000 << 1000 << 200.0;
    QTest::newRow("long after, with no tick on the way") << 9000 << 1000 << 200.0;
    QTest::newRow("a clock that went back") << -5 << 1000 << 0.1;
    QTest::newRow("a run of no length") << 0 << 0 << 200.0;
}

// Where the bar stands depends on the time since its start alone: a busy
// machine that delivers few ticks still fills it in its second.
void TestToolControls::progressLengthFollowsTime()
{
    QFETCH(int, elapsedMs);
    QFETCH(int, durationMs);
    QFETCH(double, length);
    // Compared within 1e-9 because the values are floating point.
    QVERIFY(qAbs(KvProgressView::lengthAfter(0.1, std::chrono::milliseconds(elapsedMs),
                                             std::chrono::milliseconds(durationMs)) -
                 length) < 1e-9);
}

// A run whose time is up is complete at its first look, whatever ticks came.
void TestToolControls::progressEndsWhenItsTimeIsUp()
{
    // With a zero run, the first setPro is already past its end. The long hide delay keeps the
    // finished bar visible and still running while it waits to hide.
    KvProgressView::setRunDuration(0ms);
    KvProgressView::setHideDelay(1h);
    QWidget parent;
    auto *view = new KvProgressView(&parent);
    view->resize(200, 30);
    parent.show();
    // The view starts hidden until a run begins.
    QVERIFY(view->isHidden());

    view->setPro(0.1);

    QVERIFY(view->isVisible());
    QCOMPARE(view->pro(), KvProgressView::kFullLength);
    QCOMPARE(view->title(), KvLocalized(KV_KEY("set_complete")));
    QVERIFY(view->isRunning()); // hiding a moment later

    // QTRY_VERIFY keeps the event loop running until the zero-delay hide fires. The view then
    // resets to 0 and the "settings" title.
    KvProgressView::setHideDelay(0ms);
    view->setPro(0.1);
    QTRY_VERIFY(view->isHidden());
    QCOMPARE(view->pro(), 0.0);
    QCOMPARE(view->title(), KvLocalized(KV_KEY("settings")));
    QVERIFY(!view->isRunning());
}

void TestToolControls::progressRunsOnItsTimer()
{
    // The 30 ms run ends on its own timer. QTRY_VERIFY waits for it within its default timeout.
    KvProgressView::setRunDuration(30ms);
    KvProgressView::setHideDelay(0ms);
    QWidget parent;
    auto *view = new KvProgressView(&parent);
    parent.show();

    view->setPro(0.1);
    QVERIFY(view->isRunning());

    QTRY_VERIFY(!view->isRunning());
    QVERIFY(view->isHidden());
    QCOMPARE(view->title(), KvLocalized(KV_KEY("settings")));
}

void TestToolControls::progressZeroHidesAtOnce()
{
    // Setting 0 ends a long run at once: hidden, stopped and reset to 0.
    KvProgressView::setRunDuration(1h);
    QWidget parent;
    auto *view = new KvProgressView(&parent);
    parent.show();
    view->setPro(0.1);
    QVERIFY(view->isRunning());
    QCOMPARE(view->title(), KvLocalized(KV_KEY("settings")));

    view->setPro(0);

    QVERIFY(view->isHidden());
    QVERIFY(!view->isRunning());
    QCOMPARE(view->pro(), 0.0);
}

// Held, a full bar waits under "settings"; released, it completes at once.
void TestToolControls::heldRunWaitsAtFullLength()
{
    KvProgressView::setRunDuration(0ms);
    KvProgressView::setHideDelay(1h);
    KvProgressView view;
    // While held, the bar reaches full length but keeps the "settings" title. Releasing the hold
    // completes the run without another setPro.
    view.setCompletionHeld(true);
    view.setPro(0.1);
    QCOMPARE(view.pro(), KvProgressView::kFullLength);
    QCOMPARE(view.title(), KvLocalized(KV_KEY("settings")));

    view.setCompletionHeld(false);

    QCOMPARE(view.title(), KvLocalized(KV_KEY("set_complete")));
}

void TestToolControls::secondRunStartsOver()
{
    KvProgressView::setRunDuration(0ms);
    KvProgressView::setHideDelay(1h);
    KvProgressView view;
    view.setPro(0.1);
    QCOMPARE(view.title(), KvLocalized(KV_KEY("set_complete")));

    // A new run with a long duration starts over: length below 1, "settings" title, running.
    KvProgressView::setRunDuration(1h);
    view.setPro(0.1);

    QVERIFY(view.pro() < 1);
    QCOMPARE(view.title(), KvLocalized(KV_KEY("settings")));
    QVERIFY(view.isRunning());
}

void TestToolControls::progressAccessibility()
{
    KvProgressView::setRunDuration(1h);
    KvProgressView::setHideDelay(1h);
    KvProgressView view;
    view.resize(200, 30);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(iface);
    // Exposed as a progress bar with a value range of 0 to 200, the same full length that
    // lengthAfter reaches. Its Name follows the title.
    QCOMPARE(iface->role(), QAccessible::ProgressBar);
    QCOMPARE(iface->text(QAccessible::Name), KvLocalized(KV_KEY("settings")));

    view.setPro(0.1);
    QAccessibleValueInterface *value = iface->valueInterface();
    QVERIFY(value);
    QVERIFY(value->currentValue().toDouble() < 1);
    QCOMPARE(value->maximumValue().toDouble(), 200.0);
    QCOMPARE(value->minimumValue().toDouble(), 0.0);

    KvProgressView::setRunDuration(0ms);
    view.setPro(0.1);
    QCOMPARE(iface->text(QAccessible::Name), KvLocalized(KV_KEY("set_complete")));
    QCOMPARE(value->currentValue().toDouble(), 200.0);
}

void TestToolControls::toolViewDefaultsToGrey()
{
    QWidget parent;
    parent.resize(210, 130);
    auto *panel = new KvToolView(&parent);
    panel->setGeometry(10, 10, 190, 110);

    // An invalid backColor means none is set, and painting falls back to grey (232, 232, 232).
    QVERIFY(!panel->backColor().isValid());
    QCOMPARE(panel->effectiveBackColor(), QColor(232, 232, 232));
    // (105, 90) in the parent lies inside the panel, which spans 10..199 by 10..119.
    QCOMPARE(render(&parent).pixelColor(105, 90), QColor(232, 232, 232));
    QCOMPARE(panel->lableTitle->text(), QStringLiteral("ID"));
    QCOMPARE(panel->lableTitle->geometry().top(), KvToolView::kTitleTop);
    // The title label spans the panel's full width of 190.
    QCOMPARE(panel->lableTitle->width(), 190);

    panel->setBackColor(Qt::white);
    QCOMPARE(render(&parent).pixelColor(105, 90), QColor(Qt::white));
}

void TestToolControls::backGroundViewTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("shadow");
    // The integer types 0, 1 and 2 give grey, white, and white with a shadow.
    QTest::newRow("grey") << 0 << QColor(210, 210, 210) << false;
    QTest::newRow("white") << 1 << QColor(Qt::white) << false;
    QTest::newRow("white with shadow") << 2 << QColor(Qt::white) << true;
}

void TestToolControls::backGroundViewTypes()
{
    QFETCH(int, type);
    QFETCH(QColor, colour);
    QFETCH(bool, shadow);

    QWidget parent;
    parent.resize(142, 80);
    auto *panel = new KvBackGroundView(type, &parent);
    panel->setGeometry(10, 10, 122, 60);

    const QImage image = render(&parent);
    // (71, 40) is the panel centre: 10 + 122 / 2 by 10 + 60 / 2.
    QCOMPARE(image.pixelColor(71, 40), colour);
    // Radius 7 unless set: the very corner stays clear, a point 7 in does not.
    QCOMPARE(image.pixelColor(10, 10).alpha(), 0);
    QCOMPARE(image.pixelColor(17, 17), colour);
    // The shadow falls right and down, never up.
    QCOMPARE(image.pixelColor(132, 40).alpha() > 0, shadow);
    QCOMPARE(image.pixelColor(71, 8).alpha(), 0);
}

void TestToolControls::backGroundViewCaption()
{
    QWidget parent;
    auto *panel = new KvBackGroundView(KvBackGroundView::White, &parent);
    panel->resize(122, 100);
    // The caption label does not exist until setTitle creates it at (0, 5), full width,
    // captionHeight tall. The accessible Name then follows the title.
    QVERIFY(!panel->labletitle);

    panel->setTitle(KvLocalized(KV_KEY("servo_deviation")));

    QVERIFY(panel->labletitle);
    QCOMPARE(panel->labletitle->text(), KvLocalized(KV_KEY("servo_deviation")));
    QCOMPARE(panel->labletitle->geometry(), QRect(0, 5, 122, KvViewInit::captionHeight()));
    QCOMPARE(QAccessible::queryAccessibleInterface(panel)->text(QAccessible::Name),
             KvLocalized(KV_KEY("servo_deviation")));
}

QTEST_MAIN(TestToolControls)
#include "tst_toolcontrols.moc"
