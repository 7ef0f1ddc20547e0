/*
 * Tests the top bar on its own: static helpers that compute tab outlines and icon rectangles,
 * presses and hit testing through clickAt, refusals, tab widths that change with the language,
 * accessibility and tool tips. Each test gets a fresh 1260-wide bar that has been drawn once, so
 * paths() holds the outlines that clicks are tested against. The bar is wired to a
 * RecordingDelegate that logs every question and pick. A press is only acted on once control
 * returns to the event loop, so tests process events or use QTRY before checking the delegate.
 */
#include "Base/BundleEx.h"
#include "Base/LanguageSelection.h"
#include "Classes/View/topbar/KvTopBlackView.h"
#include "Classes/View/topbar/KvTopBlackViewDelegate.h"
#include "ScriptedPresenter.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QHelpEvent>
#include <QSettings>
#include <QTest>
#include <QToolTip>

namespace {

// Logs each mayPressTab question in asked and each accepted press in picked; setting refuse makes
// it decline every press.
struct RecordingDelegate : KvTopBlackViewDelegate
{
    bool mayPressTab(bool sameTab) override
    {
        asked.append(sameTab);
        // Allows a press only on a tab other than the highlighted one, and only while refuse is
        // false; a press on the highlighted tab (sameTab true) is always declined.
        return !refuse && !sameTab;
    }
    void selectTitleIndex(int index) override { picked.append(index); }
    QList<int> picked;
    QList<bool> asked;
    bool refuse = false;
};

// Averages the first four corners only, because each outline repeats its first point as a fifth to
// close the shape. For example, the first tab (20,38), (40,10.5), (110,10.5), (90,38) sums to
// (260,97), which gives the centre (65,24.25).
QPointF centreOf(const QPolygonF &outline)
{
    QPointF sum;
    for (int i = 0; i < 4; ++i)
        sum += outline[i];
    return sum / 4;
}

} // namespace

class TestTopBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void tabOutlines_data();
    void tabOutlines();
    void iconAreas();
    void hitTesting_data();
    void hitTesting();
    void refusals_data();
    void refusals();
    void tabWidthsFollowTheLanguage();
    void applicationTitle();
    void tabsAndIconsAreAccessible();
    void toolTipsNameTabsWithTheirKeys_data();
    void toolTipsNameTabsWithTheirKeys();
    void toolTipShowsForTheRegionUnderThePointer();

private:
    // Rebuilt in init and reset in cleanup, so the bar holding &delegate never outlives a single
    // test.
    std::unique_ptr<KvTopBlackView> bar;
    RecordingDelegate delegate;
    std::unique_ptr<ScriptedPresenter> presenter;
};

void TestTopBar::initTestCase()
{
    // The application title test expects this version inside the title.
    QApplication::setApplicationVersion(QStringLiteral("1.2.3"));
    // Starts from empty settings, so no value stored by an earlier run carries into these tests.
    QSettings().clear();
}

void TestTopBar::init()
{
    bar = std::make_unique<KvTopBlackView>();
    // The width matches the 1260 used by the icon rectangle checks.
    bar->resize(1260, KvTopBlackView::kBarHeight);
    bar->setDelegate(&delegate);
    bar->grab(); // draws once: clicks are tested against the shapes drawn
    // Clears anything recorded while the bar was being set up, so each test starts with empty
    // lists and refuse false.
    delegate = RecordingDelegate();
    presenter = std::make_unique<ScriptedPresenter>();
}

void TestTopBar::cleanup()
{
    bar.reset();
}

// In each row the top edge of a tab spans its title width plus 20, and its bottom-left corner is
// the previous tab's bottom-right corner. For example, the first tab's top edge runs 40→110
// (50+20) and the second tab's runs 110→170 (40+20).
void TestTopBar::tabOutlines_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QPolygonF>("outline");
    // Titles 50, 40 and 60 wide on a 38-high bar; the tabs stand on its bottom edge.
    const auto outline = [](QPointF a, QPointF b, QPointF c, QPointF d) {
        return QPolygonF{a, b, c, d, a};
    };
    QTest::newRow("first tab") << 0 << 0 << outline({20, 38}, {40, 10.5}, {110, 10.5}, {90, 38});
    QTest::newRow("second tab, not highlighted")
        << 0 << 1 << outline({90, 38}, {110, 11}, {170, 10.5}, {150, 38});
    QTest::newRow("second tab, highlighted: one point taller at its left")
        << 1 << 1 << outline({90, 38}, {110, 10}, {170, 10.5}, {150, 38});
    QTest::newRow("third tab") << 0 << 2 << outline({150, 38}, {170, 11}, {250, 10.5}, {230, 38});
}

void TestTopBar::tabOutlines()
{
    QFETCH(int, selected);
    QFETCH(int, tab);
    QFETCH(QPolygonF, outline);
    // The arguments are title widths, the selected index, the bar height and two 20s. The 20s
    // match the first tab's start at x=20 and its 20-point slant up to x=40.
    const QList<QPolygonF> outlines =
        KvTopBlackView::tabOutlines({50, 40, 60}, selected, 38, 20, 20);
    QCOMPARE(outlines.size(), 3);
    QCOMPARE(outlines[tab], outline);
}

void TestTopBar::iconAreas()
{
    // Icons are 16×16 at y=11, centred on the 38-high bar (11+8=19), and sit 31 apart: close ends
    // at 1245, 15 points from the right edge.
    const auto areas = KvTopBlackView::iconHitAreas(QSizeF(1260, 38));
    QCOMPARE(areas[KvTopBlackView::CloseIcon], QRectF(1229, 11, 16, 16));
    QCOMPARE(areas[KvTopBlackView::ZoomIcon], QRectF(1198, 11, 16, 16));
    QCOMPARE(areas[KvTopBlackView::MinimiseIcon], QRectF(1167, 11, 16, 16));
    const QRectF minimise = KvTopBlackView::minimiseDrawRect(QSizeF(1260, 38));
    QCOMPARE(minimise.width(), 16.0);
    // The minimise glyph is a thin bar 16/8.8 high. Because that height is computed by division,
    // it is compared fuzzily rather than exactly.
    QVERIFY(qFuzzyCompare(minimise.height(), 16 / 8.8));
    QVERIFY(qFuzzyCompare(minimise.center().y(), 19.0));
}

void TestTopBar::hitTesting_data()
{
    QTest::addColumn<int>("tab"); // -1: a point beside the tabs
    QTest::addColumn<QList<int>>("picked");
    QTest::newRow("other tab switches") << 1 << QList<int>{1};
    QTest::newRow("third tab switches") << 2 << QList<int>{2};
    QTest::newRow("highlighted tab does nothing") << 0 << QList<int>{};
    QTest::newRow("beside the tabs") << -1 << QList<int>{};
}

void TestTopBar::hitTesting()
{
    QFETCH(int, tab);
    QFETCH(QList<int>, picked);
    // (5,30) lies left of the first tab, whose bottom-left corner is at x=20.
    const QPointF point = tab >= 0 ? centreOf(bar->paths()[tab]) : QPointF(5, 30);
    bar->clickAt(point);
    QCoreApplication::processEvents(); // the press is handled after the click
    QCOMPARE(delegate.picked, picked);
    // The highlight follows the last accepted pick; when nothing was picked it stays on tab 0.
    QCOMPARE(bar->index(), picked.isEmpty() ? 0 : picked.last());
    // Neither an accepted press nor an ignored one raises a tip.
    QVERIFY(presenter->tips.isEmpty());
}

void TestTopBar::refusals_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("sameTab");
    QTest::newRow("other tab") << 1 << false;
    QTest::newRow("highlighted tab") << 0 << true;
}

// The top bar asks before it acts on a press, and a refusal leaves it as it was.
void TestTopBar::refusals()
{
    QFETCH(int, tab);
    QFETCH(bool, sameTab);
    // Refusal applies to every press, so a press on the highlighted tab is still asked about (with
    // sameTab true), and a press on another tab is declined too.
    delegate.refuse = true;
    bar->clickAt(centreOf(bar->paths()[tab]));
    QCoreApplication::processEvents(); // the press is handled after the click
    // The delegate is asked exactly once, and the sameTab flag tells which kind of tab was
    // pressed.
    QCOMPARE(delegate.asked, QList<bool>{sameTab});
    QVERIFY(delegate.picked.isEmpty());
    QCOMPARE(bar->index(), 0);
}

void TestTopBar::tabWidthsFollowTheLanguage()
{
    // The QObject is only the parent that LanguageSelection is built with.
    QObject screen;
    LanguageSelection selection(&screen);
    selection.applyStoredChoice();
    const QPolygonF english = bar->paths()[1];
    selection.setLanguage(LanguageSelection::kSimplified);
    // paths() only reflects a new language after the bar is redrawn.
    bar->grab();
    const QPolygonF chinese = bar->paths()[1];
    selection.setLanguage(LanguageSelection::kEnglish);
    // The bar switches back to English and redraws before the click, so the click is tested
    // against the current language's outline.
    bar->grab();

    const qreal englishWidth = KvTopBlackView::getTitleSize(KvLocalized("normal_mode")).width();
    // Tab 1 starts where tab 0 ends: the 20 start, plus the first title's width, plus 20. For
    // example, a width of 50 gives 90, as in the outline data.
    QCOMPARE(english[0].x(), 20 + englishWidth + 20);
    QVERIFY(english != chinese); // the first tab's title changed its width
    // A click lands on the outline drawn for the current language.
    bar->clickAt(centreOf(bar->paths()[1]));
    QCoreApplication::processEvents(); // the press is handled after the click
    QCOMPARE(delegate.picked, QList<int>{1});
}

void TestTopBar::applicationTitle()
{
    // The version set in initTestCase appears after a V inside full-width parentheses.
    QCOMPARE(bar->applicationTitle(), QStringLiteral("Calyxor（V1.2.3）"));
}

void TestTopBar::tabsAndIconsAreAccessible()
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(bar.get());
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::TitleBar);
    // Children 0 and 3 are checked below: a selected page tab named normal_mode, and the close
    // button.
    QCOMPARE(face->childCount(), 6);
    QCOMPARE(face->child(0)->role(), QAccessible::PageTab);
    QCOMPARE(face->child(0)->text(QAccessible::Name), KvLocalized("normal_mode"));
    QVERIFY(face->child(0)->state().selected);
    QCOMPARE(face->child(3)->role(), QAccessible::Button);
    QCOMPARE(face->child(3)->text(QAccessible::Name), KvLocalized("close_window"));

    // Pressing a tab through accessibility is a click on it.
    QAccessibleInterface *robotTab = face->child(1);
    robotTab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The call returns before the delegate is asked: it may open a window.
    QVERIFY(delegate.asked.isEmpty());
    // QTRY waits for the deferred press; once it is accepted, tab 1 becomes selected.
    QTRY_COMPARE(delegate.picked, QList<int>{1});
    QVERIFY(robotTab->state().selected);
}

void TestTopBar::toolTipsNameTabsWithTheirKeys_data()
{
    QTest::addColumn<QString>("language");
    // One row per language, with the language string as the row name.
    for (const QString &language : {LanguageSelection::kEnglish, LanguageSelection::kSimplified,
                                    LanguageSelection::kTraditional})
        QTest::newRow(qPrintable(language)) << language;
}

// Each tab's tip names it and the key that picks it, written from the
// binding; each icon's tip is its name. The texts follow the language.
void TestTopBar::toolTipsNameTabsWithTheirKeys()
{
    QFETCH(QString, language);
    QObject screen;
    LanguageSelection selection(&screen);
    selection.applyStoredChoice();
    selection.setLanguage(language);
    // Redraws so that the outlines, and the tips found under them, follow the new language.
    bar->grab();

    for (int i = 0; i < bar->titles().size(); ++i) {
        const QString tip = bar->toolTipAt(centreOf(bar->paths()[i]));
        // The expected key uses NativeText, the form the platform shows a shortcut in, so it
        // matches what the tip shows.
        const QString key = KvTopBlackView::screenKey(i).toString(QKeySequence::NativeText);
        QVERIFY2(tip.contains(bar->tabTitle(i)) && tip.contains(key), qPrintable(tip));
    }
    QCOMPARE(bar->toolTipAt(bar->rects()[KvTopBlackView::CloseIcon].center()),
             KvLocalized("close_window"));
    QCOMPARE(bar->toolTipAt(bar->rects()[KvTopBlackView::ZoomIcon].center()),
             KvLocalized("zoom_window"));
    QCOMPARE(bar->toolTipAt(bar->rects()[KvTopBlackView::MinimiseIcon].center()),
             KvLocalized("minimize_window"));
    // y=2 is above the tab tops, which sit near y=10 to 11 on a 38-high bar, so no region there
    // has a tip.
    QVERIFY(bar->toolTipAt(QPointF(bar->width() / 2.0, 2)).isEmpty());
    // The language setting outlives the bar, so it is restored for later tests.
    selection.setLanguage(LanguageSelection::kEnglish);
}

void TestTopBar::toolTipShowsForTheRegionUnderThePointer()
{
    // QToolTip needs a shown, exposed widget before it can show anything.
    bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(bar.get()));
    const QPoint onRobotTab = centreOf(bar->paths()[1]).toPoint();
    // A ToolTip help event sent directly stands for the pointer resting on tab 1.
    QHelpEvent overTab(QEvent::ToolTip, onRobotTab, bar->mapToGlobal(onRobotTab));
    QApplication::sendEvent(bar.get(), &overTab);
    // The shown tip must equal what toolTipAt reports for the same point.
    QTRY_COMPARE(QToolTip::text(), bar->toolTipAt(onRobotTab));

    const QPoint bare(bar->width() / 2, 2);
    QHelpEvent overBareBar(QEvent::ToolTip, bare, bar->mapToGlobal(bare));
    QApplication::sendEvent(bar.get(), &overBareBar);
    // A help event over a region without a tip hides the one already shown.
    QTRY_VERIFY(!QToolTip::isVisible());
}

QTEST_MAIN(TestTopBar)
#include "tst_topbar.moc"
