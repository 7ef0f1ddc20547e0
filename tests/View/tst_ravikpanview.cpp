/*
 * Exercises a shown KvRavikPanView at 640 x 800 with a delegate that records each slider report as
 * a Move. Each test gets a new map built on the same delegate, whose record is cleared first.
 * QSettings is emptied once, so a stored language choice does not leak in. The tests cover servo
 * order and tags, positions taken from KvRavikMapGeometry, what the sliders report and what they
 * do not, raising a pressed control, the English-only legend and the connection picture.
 */
#include "Base/BundleEx.h"
#include "Base/LanguageSelection.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/View/KvTag.h"
#include "Classes/View/ravik/KvRavikLabelView.h"
#include "Classes/View/ravik/KvRavikMapGeometry.h"
#include "Classes/View/ravik/KvRavikPanView.h"
#include "Classes/View/ravik/KvRavikSliderView.h"
#include "Classes/View/slider/KvSlider.h"
#include "Classes/View/slider/KvSliderTextFieldViewDelegate.h"
#include "Classes/View/text/KvTextField.h"
#include "Classes/View/text/UILabel.h"

#include <QLabel>
#include <QSettings>
#include <QTest>

namespace {

struct Move
{
    int servoId = 0;
    int value = 0;
    int type = -1;
    // Defaulted equality lets QCOMPARE compare whole lists of moves.
    friend bool operator==(const Move &, const Move &) = default;
};

struct RecordingDelegate : KvSliderTextFieldViewDelegate
{
    // Records the row's servo id with each value, so tests can tell which control reported.
    void sliderTextFieldView(KvSliderTextFieldView *row, int value, int type) override
    {
        moves.append({row->servoId(), value, type});
    }
    QList<Move> moves;
};

} // namespace

// The robot servo map as a user meets it: 16 controls on the picture.
class TestRavikPanView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void sixteenControlsInServoOrder();
    void controlsStandWhereTheGeometrySays();
    void slidersReportLikeAServoRow();
    void aPressBringsAControlToTheFrontAndNothingMoves();
    void legendOnlyInEnglish();
    void pictureFollowsTheLink();

private:
    RecordingDelegate delegate;
    // The map is declared after the delegate it holds, so it is destroyed first and cannot report
    // to a destroyed delegate.
    std::unique_ptr<KvRavikPanView> map;
};

void TestRavikPanView::initTestCase()
{
    QSettings().clear();
}

void TestRavikPanView::init()
{
    delegate.moves.clear();
    map = std::make_unique<KvRavikPanView>(&delegate);
    map->resize(640, 800);
    // The map must be shown for isVisible() to return true on its legend.
    map->show();
}

void TestRavikPanView::cleanup()
{
    map.reset();
}

void TestRavikPanView::sixteenControlsInServoOrder()
{
    const QList<KvRavikSliderView *> &controls = map->sliders();
    QCOMPARE(controls.size(), 16);
    for (int i = 0; i < controls.size(); ++i) {
        QCOMPARE(controls[i]->servoId(), i + 1);
        // Each text field is tagged kTagServoFieldBase plus its servo id, so servo 3 gets base +
        // 3.
        QCOMPARE(KvTag::of(controls[i]->textField), KvTags::kTagServoFieldBase + i + 1);
        QCOMPARE(controls[i]->title->text(), QStringLiteral("ID:%1").arg(i + 1));
    }
    for (int k = 0; k < 8; ++k) {
        QCOMPARE(controls[k + 8]->left->title(), controls[k]->right->title());
        QCOMPARE(controls[k + 8]->right->title(), controls[k]->left->title());
    }
}

void TestRavikPanView::controlsStandWhereTheGeometrySays()
{
    const QList<KvRavikMapGeometry::Placement> placed = KvRavikMapGeometry::placements(
        KvRavikSliderModel::getNodesInfo(), KvRavikMapGeometry::pictureFrame(map->size()));
    for (int i = 0; i < 16; ++i)
        QCOMPARE(map->sliders()[i]->geometry(), placed[i].frame);
    // (840 - 640) / 2 = 100 and (900 - 800) / 2 = 50 is how far the centred picture, and the first
    // control with it, moves.
    map->resize(840, 900); // the picture stays centred, the controls with it
    QCOMPARE(map->sliders()[0]->geometry().topLeft(), placed[0].frame.topLeft() + QPoint(100, 50));
}

void TestRavikPanView::slidersReportLikeAServoRow()
{
    KvRavikSliderView *twelve = map->sliders()[11];
    // End and Home drive each slider to its limit: 1000 for position and -125 for deviation. Each
    // is reported once, in that order.
    QTest::keyClick(twelve->slider, Qt::Key_End);
    QCOMPARE(twelve->textField->text(), QStringLiteral("1000"));
    QTest::keyClick(twelve->sliderSmall, Qt::Key_Home);
    QCOMPARE(twelve->lableSmall->text(), QStringLiteral("-125"));
    QCOMPARE(delegate.moves,
             (QList<Move>{{12, 1000, KvSliderTextFieldView::kPositionType},
                          {12, -125, KvSliderTextFieldView::kDeviationType}}));

    twelve->setPositionText(QStringLiteral("700")); // what the program shows is not told
    QCOMPARE(twelve->slider->integerValue(), 700);
    // Setting the text from code moves the slider but adds no report.
    QCOMPARE(delegate.moves.size(), 2);
}

void TestRavikPanView::aPressBringsAControlToTheFrontAndNothingMoves()
{
    KvRavikSliderView *first = map->sliders()[0];
    const QRect before = first->geometry();
    // The last child is drawn on top, so a press must make the control the last child.
    QVERIFY(map->children().last() != first);
    QTest::mousePress(first, Qt::LeftButton, {}, QPoint(55, 8));
    QCOMPARE(map->children().last(), first);
    // A drag across the control must neither move it nor report a value.
    QTest::mouseMove(first, QPoint(90, 60));
    QTest::mouseRelease(first, Qt::LeftButton, {}, QPoint(90, 60));
    QCOMPARE(first->geometry(), before);
    QVERIFY(delegate.moves.isEmpty());
}

void TestRavikPanView::legendOnlyInEnglish()
{
    LanguageSelection selection(map.get());
    selection.applyStoredChoice();
    // In Simplified Chinese the legend hides and the left label shows the localized title. In
    // English the legend shows and the label is cut to one character.
    selection.setLanguage(LanguageSelection::kSimplified);
    QVERIFY(!map->textTip()->isVisible());
    QCOMPARE(map->sliders()[0]->left->text(), KvLocalized(map->sliders()[0]->left->title()));
    selection.setLanguage(LanguageSelection::kEnglish);
    QVERIFY(map->textTip()->isVisible());
    QCOMPARE(map->textTip()->text(), KvRavikPanView::kLegend);
    QCOMPARE(map->sliders()[0]->left->text().size(), 1);
}

void TestRavikPanView::pictureFollowsTheLink()
{
    // The map starts disconnected, and the picture switches with each showConnected call.
    QCOMPARE(map->imageName(), QStringLiteral("rv-disconnect"));
    map->showConnected(true);
    QCOMPARE(map->imageName(), QStringLiteral("rv-connect"));
    map->showConnected(false);
    QCOMPARE(map->imageName(), QStringLiteral("rv-disconnect"));
}

QTEST_MAIN(TestRavikPanView)
#include "tst_ravikpanview.moc"
