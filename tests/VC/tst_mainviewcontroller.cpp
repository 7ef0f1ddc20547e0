/*
 * Tests the normal console screen over a virtual board link, from pure layout arithmetic to what
 * its controls send. KvMainLayout and KvViewInit are checked as plain functions of screen size;
 * every other test works on the live screen that init shows at 1260x762. Before each test, init
 * waits until the screen's logic is the shared usbHid manager's delegate and then drains the link,
 * so takeFrames returns only frames the test caused. Open and save panels are answered by
 * ScriptedPresenter from paths each test sets beforehand.
 */
#include "Api/BoardFrames.h"
#include "Api/usbHid.h"
#include "Classes/VC/KvMainLayout.h"
#include "Classes/VC/KvMainViewController.h"
#include "Classes/VC/KvScreen.h"
#include "Classes/View/button/KvHoverBehaviour.h"
#include "Classes/View/checkbox/VAColorCheckbox.h"
#include "Classes/View/editbox/BRNumberField.h"
#include "Classes/View/indicator/KvPulseImageView.h"
#include "Classes/View/music/KvMusicPanel.h"
#include "Classes/View/slider/KvSlider.h"
#include "Classes/View/slider/KvSliderTextFieldView.h"
#include "Classes/View/table/KvActionTableModel.h"
#include "Classes/View/table/KvActionTableView.h"
#include "Classes/View/table/KvPlayButtonDelegate.h"
#include "ScriptedPresenter.h"
#include "TestWav.h"
#include "Tools/BundleEx.h"
#include "Tools/KvViewInit.h"
#include "Tools/LanguageSelection.h"
#include "VirtualHidBackend.h"
#include "VirtualLink.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

// The normal console's screen over the virtual board: its panels, what its
// controls send, and how it follows the logic.
class TestMainViewController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void layoutKeepsPanelsApart_data();
    void layoutKeepsPanelsApart();
    void buttonHeightFollowsScreenWidth_data();
    void buttonHeightFollowsScreenWidth();

    void sliderMoveSendsCommand2();
    void hiddenRowsStayOutOfNewActions();
    void typedFieldsAreFiltered();
    void playButtonSendsTheRowsAction();
    void musicStartsWithTheRunAndOutlivesIt();
    void selectAllHidesAndShowsEveryRow();
    void openedFileLaysOutTheRows();
    void linkIndicatorFollowsTheLink();
    void captionsFollowTheLanguage();

private:
    VirtualLink link;
    VirtualHidBackend *backend = nullptr;
    std::unique_ptr<ScriptedPresenter> presenter;
    std::unique_ptr<KvMainViewController> screen;
};

void TestMainViewController::initTestCase()
{
    KvScreen::setDeferredSetUpMs(0);
    // Installed once; every test only switches the link on and drains it.
    link = VirtualLink::install();
    backend = link.backend;
}

void TestMainViewController::init()
{
    link.setLink(true);
    presenter = std::make_unique<ScriptedPresenter>();
    screen = std::make_unique<KvMainViewController>();
    screen->resize(1260, 762);
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    // Waits until the shown screen's logic is the manager's delegate; tests that send frames or
    // change the link depend on it.
    QTRY_COMPARE(usbHid::sharedManager()->delegate(), &screen->logic());
    link.takeFrames();
}

void TestMainViewController::cleanup()
{
    screen.reset();
    presenter.reset();
}

void TestMainViewController::layoutKeepsPanelsApart_data()
{
    QTest::addColumn<QSize>("screenSize");
    QTest::addColumn<int>("captionHeight");

    // The first row is the size init gives the live screen; captions of 20 and 25 match the
    // heights buttonHeightFollowsScreenWidth expects for 1280 and 1920 wide screens.
    QTest::newRow("1280 screen") << QSize(1260, 762) << 20;
    QTest::newRow("wide screen") << QSize(1600, 900) << 25;
    // At the smallest size allowed for 25-pixel captions every panel must still fit and stay
    // apart.
    QTest::newRow("smallest for 25") << KvMainLayout::minimumSize(25) << 25;
}

void TestMainViewController::layoutKeepsPanelsApart()
{
    QFETCH(QSize, screenSize);
    QFETCH(int, captionHeight);

    // Fifteen rectangles; a failure message names their indexes in panels, so "3 4" means boxes
    // overlaps online.
    const KvMainLayout l = KvMainLayout::forSize(screenSize, captionHeight);
    const QList<QRect> panels{l.language, l.reset,       l.deviation, l.boxes,    l.online,
                              l.serial,   l.actions,     l.time,      l.loop,     l.motor,
                              l.music,    l.openAndSave, l.center,    l.filePath, l.table};
    const QRect screenRect(QPoint(0, 0), screenSize);
    // Each pair is checked once, with j above i, giving 105 pairs for 15 panels.
    for (qsizetype i = 0; i < panels.size(); ++i) {
        QVERIFY2(screenRect.contains(panels[i]), qPrintable(QString::number(i)));
        for (qsizetype j = i + 1; j < panels.size(); ++j)
            QVERIFY2(!panels[i].intersects(panels[j]),
                     qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
    }
    // These sizes are fixed across all three rows: boxes are 325 high and online 190 wide whatever
    // the screen size.
    QCOMPARE(l.boxes.height(), 325);
    QCOMPARE(l.online.width(), 190);
    // QRect::right() is the last pixel column, left plus width minus 1, so online ends kEdge
    // pixels in from the right edge: on a 1260 wide screen, right() is 1259 minus kEdge.
    QCOMPARE(l.online.right(), screenSize.width() - 1 - KvMainLayout::kEdge);
    QCOMPARE(l.filePath.left(), l.boxes.left());
    QCOMPARE(l.filePath.right(), l.table.right());
    // bottom() is also inclusive, so top minus bottom minus 1 counts the empty rows between file
    // path and table: 7.
    QCOMPARE(l.table.top() - l.filePath.bottom() - 1, 7);
    QCOMPARE(l.openAndSave.bottom(), l.table.bottom());
    QCOMPARE(l.actions.top(), l.serial.bottom() + 1); // directly below
}

void TestMainViewController::buttonHeightFollowsScreenWidth_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("height");
    QTest::newRow("1280") << 1280 << 20;
    QTest::newRow("1920") << 1920 << 25;
}

void TestMainViewController::buttonHeightFollowsScreenWidth()
{
    QFETCH(int, screenWidth);
    QFETCH(int, height);
    QCOMPARE(KvViewInit::captionHeightForScreenWidth(screenWidth), height);
    // The offscreen platform's screen decides the live screen's buttons.
    QAbstractButton *read = screen->controlWithTag(KvConsoleLogic::kTagReadDeviation);
    // Compared with captionHeight() rather than the row's height, so this holds for both rows
    // whatever width the offscreen screen has.
    QCOMPARE(read->height(), KvViewInit::captionHeight());
}

void TestMainViewController::sliderMoveSendsCommand2()
{
    // The row at index 6; a move by the user sends its frame at once, with no settle, and the
    // row's text follows the slider.
    KvSliderTextFieldView *row = screen->arraySliderTextViews()[6];
    KvSlider *slider = row->slider;
    slider->setValueByUser(700);
    QCOMPARE(link.takeFrames(), QList{QByteArray::fromHex("55550702"
                                                          "07bc020000")});
    QCOMPARE(row->positionText(), QStringLiteral("700"));
}

void TestMainViewController::hiddenRowsStayOutOfNewActions()
{
    // Unchecking servos 2 and 5, at indexes 1 and 4, hides their rows.
    for (const int servo : {2, 5})
        QTest::mouseClick(screen->arraySliderTextCheckViews()[servo - 1], Qt::LeftButton);
    QVERIFY(screen->arraySliderTextViews()[1]->isHidden());
    QVERIFY(screen->arraySliderTextViews()[4]->isHidden());

    QTest::mouseClick(screen->controlWithTag(KvConsoleLogic::kTagAddAction), Qt::LeftButton);

    // The new action leaves the hidden servos out: 38 marks remain, and neither "#2 " nor "#5 "
    // appears.
    QCOMPARE(screen->logic().actionCount(), 1);
    const KvPwmModel &added = screen->logic().dataArray()[0];
    QCOMPARE(added.action.count(u'#'), 38);
    QVERIFY(!added.action.contains(QStringLiteral("#2 ")));
    QVERIFY(!added.action.contains(QStringLiteral("#5 ")));
    QCOMPARE(quint8(added.bytes[4]), quint8(38)); // servo count of the move frame
    QCOMPARE(screen->tableView()->model()->rowCount(), 1);
}

void TestMainViewController::typedFieldsAreFiltered()
{
    // Typing "12a5" over the selection drops the letter, and the logic's action follows the
    // field's text.
    QLineEdit *group = screen->boxGroup()->lineEdit();
    group->selectAll();
    QTest::keyClicks(group, QStringLiteral("12a5"));
    QCOMPARE(group->text(), QStringLiteral("125"));
    QCOMPARE(screen->logic().action, QStringLiteral("125"));

    BRNumberField *time = screen->texttime();
    time->setFocus();
    time->selectAll();
    // The field holds 20 while it is edited and shows 50 once Return ends the editing, so its
    // correction waits for the end of editing.
    QTest::keyClicks(time, QStringLiteral("20"));
    QCOMPARE(time->text(), QStringLiteral("20"));
    QTest::keyClick(time, Qt::Key_Return); // editing ends
    QCOMPARE(time->text(), QStringLiteral("50"));
}

void TestMainViewController::playButtonSendsTheRowsAction()
{
    QAbstractButton *add = screen->controlWithTag(KvConsoleLogic::kTagAddAction);
    // Action 0 holds row 0's position before any change, action 1 holds 700, and row 0 is then
    // moved to 100, so playing action 0 must bring it back.
    QTest::mouseClick(add, Qt::LeftButton);
    screen->arraySliderTextViews()[0]->setPositionText(QStringLiteral("700"));
    QTest::mouseClick(add, Qt::LeftButton);
    screen->arraySliderTextViews()[0]->setPositionText(QStringLiteral("100"));
    link.takeFrames();

    KvActionTableView *table = screen->tableView();
    const auto cellOf = [table](int row) {
        return table->visualRect(table->model()->index(row, KvActionTableModel::Play));
    };
    QCOMPARE(screen->logic().selectIndex(), 0); // the first action of an empty list
    // The single play button sits over the play cell of the selected row 0.
    QVERIFY(table->playButton()->geometry().contains(
        KvPlayButtonDelegate::buttonRect(cellOf(0)).center()));
    QTest::mouseClick(table->playButton(), Qt::LeftButton);

    QCOMPARE(link.takeFrames(), QList{screen->logic().dataArray()[0].bytes});
    // Row 0 shows the 500 stored in action 0, not the 100 set after it.
    QCOMPARE(screen->arraySliderTextViews()[0]->positionText(), QStringLiteral("500"));
}

void TestMainViewController::musicStartsWithTheRunAndOutlivesIt()
{
    QTemporaryDir dir;
    const QString song = dir.filePath(QStringLiteral("song.wav"));
    // The 3000 given to writeWav shows as a total of 00:03 once the player has loaded it;
    // QTRY_COMPARE waits for that.
    QVERIFY(writeWav(song, 3000));
    KvMusicPanel *music = screen->findChild<KvMusicPanel *>();
    presenter->openAnswers = {{song}};
    QTest::mouseClick(music->buttonWithTag(KvConsoleLogic::kTagMusicOpen), Qt::LeftButton);
    QTRY_COMPARE(music->labelMusicTime()->text(), QStringLiteral("00:00/00:03"));
    QTest::mouseClick(music->buttonWithTag(KvConsoleLogic::kTagMusicSwitch), Qt::LeftButton);
    QVERIFY(music->isSwitchOn());
    QTest::mouseClick(screen->controlWithTag(KvConsoleLogic::kTagAddAction), Qt::LeftButton);

    QAbstractButton *run = screen->controlWithTag(KvConsoleLogic::kTagRunOnline);
    QTest::mouseClick(run, Qt::LeftButton);
    // With the switch on, starting the run starts the music.
    QCOMPARE(music->musicPlayer()->playbackState(), QMediaPlayer::PlayingState);
    QTest::mouseClick(run, Qt::LeftButton); // stops the run only
    QVERIFY(screen->logic().stop);
    QCOMPARE(music->musicPlayer()->playbackState(), QMediaPlayer::PlayingState);
    // The play button shows pause while the music plays.
    QCOMPARE(music->imageOfButton(KvConsoleLogic::kTagMusicPlay), QStringLiteral("pause"));
}

void TestMainViewController::selectAllHidesAndShowsEveryRow()
{
    QAbstractButton *button = screen->controlWithTag(KvConsoleLogic::kTagSelectAll);
    // With every row shown, the first click hides all rows and unchecks all boxes, and the caption
    // then offers select_all; the second click shows them again and offers select_none.
    QTest::mouseClick(button, Qt::LeftButton);
    for (const KvSliderTextFieldView *row : screen->arraySliderTextViews())
        QVERIFY(row->isHidden());
    for (const VAColorCheckbox *box : screen->arraySliderTextCheckViews())
        QVERIFY(!box->isChecked());
    QCOMPARE(button->text(), KvLocalized(KV_KEY("select_all")));

    QTest::mouseClick(button, Qt::LeftButton);
    for (const KvSliderTextFieldView *row : screen->arraySliderTextViews())
        QVERIFY(!row->isHidden());
    QCOMPARE(button->text(), KvLocalized(KV_KEY("select_none")));
}

void TestMainViewController::openedFileLaysOutTheRows()
{
    // A file whose last action leaves servos 7 and 8 out and moved row 1.
    QList<KvSliderTextFieldView *> rows = screen->arraySliderTextViews();
    // Moves row 0, unchecks servos 7 and 8, adds one action and saves it to the path the presenter
    // answers with.
    rows[0]->move(300, 200);
    for (const int servo : {7, 8})
        QTest::mouseClick(screen->arraySliderTextCheckViews()[servo - 1], Qt::LeftButton);
    QTest::mouseClick(screen->controlWithTag(KvConsoleLogic::kTagAddAction), Qt::LeftButton);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("layout.rob"));
    presenter->saveAnswers = {path};
    QTest::mouseClick(screen->controlWithTag(KvConsoleLogic::kTagSaveAction), Qt::LeftButton);
    QVERIFY(QFile::exists(path));

    // Back to the grid, every row shown, then open the file.
    QTest::mouseClick(screen->controlWithTag(KvConsoleLogic::kTagResetRows), Qt::LeftButton);
    // Rechecking 7 and 8 after the reset shows their rows again, so the state after opening can
    // only come from the file.
    for (const int servo : {7, 8})
        QTest::mouseClick(screen->arraySliderTextCheckViews()[servo - 1], Qt::LeftButton);
    QVERIFY(!rows[6]->isHidden());
    QCOMPARE(rows[0]->pos(), QPoint(0, 2));
    presenter->openAnswers = {{path}};
    QTest::mouseClick(screen->controlWithTag(KvConsoleLogic::kTagOpenAction), Qt::LeftButton);

    // Opening restores the hidden rows, the unchecked box, the moved row, the file path label and
    // one table row.
    QVERIFY(rows[6]->isHidden());
    QVERIFY(rows[7]->isHidden());
    QVERIFY(!screen->arraySliderTextCheckViews()[6]->isChecked());
    QCOMPARE(rows[0]->pos(), QPoint(300, 200));
    QCOMPARE(screen->lableFilePath()->text(), path);
    QCOMPARE(screen->tableView()->model()->rowCount(), 1);
}

void TestMainViewController::linkIndicatorFollowsTheLink()
{
    QCOMPARE(screen->linkIndicator()->imageName(), QStringLiteral("connect"));
    QCOMPARE(screen->linkLabel()->text(), KvLocalized(KV_KEY("wire_connect")));
    // Turning the link off changes image, label and pulsing with no settle in between.
    link.setLink(false);
    QCOMPARE(screen->linkIndicator()->imageName(), QStringLiteral("disconnect"));
    QCOMPARE(screen->linkLabel()->text(), KvLocalized(KV_KEY("wire_disconnect")));
    QVERIFY(screen->linkIndicator()->isPulsing());
}

void TestMainViewController::captionsFollowTheLanguage()
{
    LanguageSelection selection(this);
    const QString before = selection.language();
    screen->logic().stop = false; // a run in progress keeps its caption
    screen->showRunStateCaption();
    // After switching language the run button must show the translation of stop_running, and not
    // the key itself.
    selection.setLanguage(QStringLiteral("简体"));

    const QAbstractButton *run = screen->controlWithTag(KvConsoleLogic::kTagRunOnline);
    QCOMPARE(run->text(), KvLocalized(KV_KEY("stop_running")));
    QVERIFY(run->text() != QStringLiteral("stop_running"));
    QCOMPARE(screen->controlWithTag(KvConsoleLogic::kTagAddAction)->text(),
             KvLocalized(KV_KEY("add_action")));
    QCOMPARE(screen->linkLabel()->text(), KvLocalized(KV_KEY("wire_connect")));
    // Restores the run state and the language so later tests start as before.
    screen->logic().stop = true;
    selection.setLanguage(before);
}

QTEST_MAIN(TestMainViewController)
#include "tst_mainviewcontroller.moc"
