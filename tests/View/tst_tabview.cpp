/*
 * Qt Test cases for the deferred tabs of KvTabView, whose page comes from a builder function and
 * is created only when first needed. Before each test, init builds a fresh shown view with three
 * tabs: a built page, a deferred one and another built page. The deferred builder counts its calls
 * in builds and hands its page out through built. The tests check three things: switching to the
 * deferred tab builds and shows its page once, page() builds it without switching to it, and the
 * view's minimum size hint is the same before and after building.
 */
#include "Classes/View/window/KvTabView.h"

#include <QEvent>
#include <QPointer>
#include <QTest>

namespace {

// A screen that counts how often it was shown.
class CountingPage : public QWidget
{
public:
    using QWidget::QWidget;
    // Raised by each showEvent. Tests take a snapshot of it before a switch and compare it
    // afterwards, so a page shown even for a moment would change the count.
    int shown = 0;

protected:
    void showEvent(QShowEvent *) override { ++shown; }
};

// The same size is passed to addDeferredTab and set on the built page, so the size hint can be
// compared before and after building.
const QSize kDeferredMinimum(700, 500);

} // namespace

class TestTabView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void deferredScreenIsBuiltOnceWhenFirstShown_data();
    void deferredScreenIsBuiltOnceWhenFirstShown();
    void askingForAScreenBuildsItBehindTheShownOne();
    void standInMeasuresAsTheScreen();

private:
    // Three screens: a built one, a deferred one and a built one.
    std::unique_ptr<KvTabView> tabs;
    CountingPage *first = nullptr;
    CountingPage *last = nullptr;
    int builds = 0;
    // Set only inside the builder, so tests reach the built page through it.
    QPointer<CountingPage> built;
};

void TestTabView::init()
{
    // The fixture object is reused across test functions, so the counter must start at zero for
    // each one.
    builds = 0;
    tabs = std::make_unique<KvTabView>();
    first = new CountingPage;
    last = new CountingPage;
    tabs->addTab(first, QStringLiteral("first"));
    // Each call counts itself, creates a page with kDeferredMinimum and returns it to the view.
    tabs->addDeferredTab(
        [this] {
            ++builds;
            built = new CountingPage;
            built->setMinimumSize(kDeferredMinimum);
            return built.data();
        },
        kDeferredMinimum, QStringLiteral("deferred"));
    tabs->addTab(last, QStringLiteral("last"));
    tabs->resize(800, 600);
    tabs->show();
    // Waits until the window is exposed, so the show events from startup are over before tests
    // take their snapshots.
    QVERIFY(QTest::qWaitForWindowExposed(tabs.get()));
}

void TestTabView::cleanup()
{
    // Destroys the view, so the next init starts from a new one.
    tabs.reset();
}

void TestTabView::deferredScreenIsBuiltOnceWhenFirstShown_data()
{
    QTest::addColumn<int>("from");
    // Rows 0 and 2 approach the deferred tab 1 from each of its neighbours.
    QTest::newRow("from the screen before it") << 0;
    QTest::newRow("from the screen after it") << 2;
}

// The switch shows the finished screen and nothing else on the way: no other
// screen is shown for a moment, and the stand-in is gone.
void TestTabView::deferredScreenIsBuiltOnceWhenFirstShown()
{
    QFETCH(int, from);
    // The deferred tab must still be unbuilt after the first switch, with no builder calls yet.
    tabs->setCurrentIndex(from);
    QVERIFY(!tabs->isBuilt(1));
    QCOMPARE(builds, 0);
    const int firstShown = first->shown;
    const int lastShown = last->shown;

    tabs->setCurrentIndex(1);
    QCOMPARE(builds, 1);
    QVERIFY(tabs->isBuilt(1));
    QCOMPARE(tabs->currentWidget(), built.data());
    QCOMPARE(tabs->widget(1), built.data());
    QVERIFY(built->isVisible());
    // Exactly one show for the new page, and unchanged counts on both neighbours, mean nothing
    // else was displayed during the switch.
    QCOMPARE(built->shown, 1);
    QCOMPARE(first->shown, firstShown);
    QCOMPARE(last->shown, lastShown);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(1), QStringLiteral("deferred"));

    // Leaving the tab and coming back reuses the page: builds stays 1 while shown rises to 2.
    tabs->setCurrentIndex(from);
    tabs->setCurrentIndex(1);
    QCOMPARE(builds, 1);
    QCOMPARE(built->shown, 2);
}

void TestTabView::askingForAScreenBuildsItBehindTheShownOne()
{
    tabs->setCurrentIndex(2);
    // Building on request leaves tab 2 current and the new page hidden and never shown. A second
    // call returns the same page, and an index past the last tab gives nullptr.
    QWidget *page = tabs->page(1);
    QCOMPARE(page, built.data());
    QCOMPARE(tabs->page(1), page);
    QCOMPARE(builds, 1);
    QCOMPARE(tabs->currentIndex(), 2);
    QCOMPARE(tabs->currentWidget(), last);
    QVERIFY(!built->isVisible());
    QCOMPARE(built->shown, 0);
    QCOMPARE(tabs->tabText(1), QStringLiteral("deferred"));
    QCOMPARE(tabs->page(3), nullptr);
}

void TestTabView::standInMeasuresAsTheScreen()
{
    // Before building, the view's hint already equals kDeferredMinimum, the size given for the
    // deferred tab.
    const QSize before = tabs->minimumSizeHint();
    QCOMPARE(before, kDeferredMinimum);
    tabs->page(1);
    QCOMPARE(tabs->minimumSizeHint(), before);
}

QTEST_MAIN(TestTabView)
#include "tst_tabview.moc"
