/*
 * Tests the normal console's screen, KvMainViewController, shown over a virtual board link.
 * initTestCase installs the link once and removes the soft-start limit and the deferred set-up
 * delay. init reconnects the link and makes a fresh ScriptedPresenter, which answers open and save
 * requests from queued lists and records tips. It then shows the screen and drains the frames, so
 * each test sees only its own sends. cleanup restores English, then destroys the screen before the
 * presenter. Tests check KvMainLayout geometry at several sizes, drive controls by mouse, keyboard
 * or accessibility actions, and read the board's frames from the link.
 */
#include "Api/BoardFrames.h"
#include "Api/SerialPortManager.h"
#include "Api/usbHid.h"
#include "Barrier.h"
#include "Base/BundleEx.h"
#include "Base/LanguageSelection.h"
#include "Base/OutsideText.h"
#include "Classes/Logic/board/SerialLinkController.h"
#include "Classes/Logic/list/KvActionListEditor.h"
#include "Classes/Logic/run/KvSoftStart.h"
#include "Classes/Model/KvToolsFiles.h"
#include "Classes/Model/KvToolsRecords.h"
#include "Classes/VC/KvScreen.h"
#include "Classes/VC/console/KvActionTimeField.h"
#include "Classes/VC/console/KvMainLayout.h"
#include "Classes/VC/console/KvMainViewController.h"
#include "Classes/VC/console/KvSerialPanel.h"
#include "Classes/View/background/KvBackGroundView.h"
#include "Classes/View/button/KvHoverBehaviour.h"
#include "Classes/View/checkbox/VAColorCheckbox.h"
#include "Classes/View/editbox/BRNumberField.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/indicator/KvPulseImageView.h"
#include "Classes/View/music/KvMusicPanel.h"
#include "Classes/View/slider/KvSlider.h"
#include "Classes/View/slider/KvSliderTextFieldView.h"
#include "Classes/View/table/KvActionTableModel.h"
#include "Classes/View/table/KvActionTableView.h"
#include "Classes/View/table/KvPlayButtonDelegate.h"
#include "KvConsoleLogicTestAccess.h"
#include "ScriptedPresenter.h"
#include "Settle.h"
#include "ShownConsole.h"
#include "TestWav.h"
#include "UserPaths.h"
#include "VirtualHidBackend.h"
#include "VirtualLink.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMediaPlayer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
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
    void loopSwitchDecidesEveryRun_data();
    void loopSwitchDecidesEveryRun();
    void refusedSwitchGoesBack();
    void closingAsARunStartsSendsNothingAfter();
    void everyControlHasAUniqueLocalizedName_data();
    void everyControlHasAUniqueLocalizedName();
    void tabReachesEveryControlAndLeavesTheTable();
    void pathLabelKeepsTheFileName_data();
    void pathLabelKeepsTheFileName();
    void portNamesAreShownEscapedAndChosenWhole();
    void deviationCaptionClearsItsButtons_data();
    void deviationCaptionClearsItsButtons();
    void openedFileFitsThePanelToItsRows();

private:
    // Toggles a switch the way a user of that path would.
    static void toggle(QAbstractButton *control, const QString &path);
    // Clicks run online and waits until count frames went out.
    void runUntilFrames(int count);
    VirtualLink link;
    VirtualHidBackend *backend = nullptr;
    std::unique_ptr<ScriptedPresenter> presenter;
    std::unique_ptr<KvMainViewController> screen;
};

void TestMainViewController::initTestCase()
{
    // What these tests time is the run itself; the soft start has tests of its own.
    KvSoftStart::setMaxSpeed(0);
    KvScreen::setDeferredSetUpMs(0);
    link = VirtualLink::install();
    // The backend is cached from the installed link for tests that work on it directly.
    backend = link.backend;
}

void TestMainViewController::init()
{
    link.setLink(true);
    presenter = std::make_unique<ScriptedPresenter>();
    showConsole(screen);
    // Frames sent while the screen was shown are dropped, so each test counts only its own.
    link.takeFrames();
}

void TestMainViewController::cleanup()
{
    // Each test starts in English, whatever the last one chose.
    LanguageSelection(this).setLanguage(LanguageSelection::kEnglish);
    // The screen is destroyed before the presenter, the reverse of the order init made them in.
    screen.reset();
    presenter.reset();
}

void TestMainViewController::layoutKeepsPanelsApart_data()
{
    QTest::addColumn<QSize>("screenSize");
    QTest::addColumn<int>("captionHeight");

    // The window less its top bar.
    QTest::newRow("1280x1024 screen") << QSize(1260, 762) << 20;
    QTest::newRow("laptop less its panel") << QSize(1366, 720 - 38) << 25;
    QTest::newRow("wide screen") << QSize(1600, 900) << 25;
    QTest::newRow("1920x1080 zoomed") << QSize(1920, 1080 - 38) << 25;
    // spaciousSize and minimumSize give the edge sizes for a caption height, so the layout is
    // checked exactly where its rules are tightest.
    QTest::newRow("least spacious for 25") << KvMainLayout::spaciousSize(25) << 25;
    QTest::newRow("smallest for 25") << KvMainLayout::minimumSize(25) << 25;
    QTest::newRow("smallest for 20") << KvMainLayout::minimumSize(20) << 20;
}

void TestMainViewController::layoutKeepsPanelsApart()
{
    QFETCH(QSize, screenSize);
    QFETCH(int, captionHeight);

    // forSize computes the panel rectangles without building any widgets, so the layout rules are
    // checked as pure geometry.
    const KvMainLayout l = KvMainLayout::forSize(screenSize, captionHeight);
    const QList<QRect> panels{l.language, l.reset,       l.deviation, l.boxes,    l.online,
                              l.serial,   l.actions,     l.time,      l.loop,     l.motor,
                              l.music,    l.openAndSave, l.center,    l.filePath, l.table};
    const QRect screenRect(QPoint(0, 0), screenSize);
    // Every panel must lie inside the screen and no two may overlap. A failure names the index, or
    // the pair, in the order of the panels list; for example "0 14" is language against table.
    for (qsizetype i = 0; i < panels.size(); ++i) {
        QVERIFY2(screenRect.contains(panels[i]), qPrintable(QString::number(i)));
        for (qsizetype j = i + 1; j < panels.size(); ++j)
            QVERIFY2(!panels[i].intersects(panels[j]),
                     qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
    }
    // These sizes hold at every screen size: boxes 325 high and online kRightWidth wide.
    QCOMPARE(l.boxes.height(), 325);
    QCOMPARE(l.online.width(), KvMainLayout::kRightWidth);
    // A 7-pixel gap between the path bar and the table. QRect::bottom is inclusive, hence the -1:
    // a bar ending on row 144 and a table starting at 152 gives 152-144-1 = 7.
    QCOMPARE(l.table.top() - l.filePath.bottom() - 1, 7);
    QCOMPARE(l.actions.top(), l.serial.bottom() + 1); // directly below
    // At every size the table is tall enough to show six rows.
    QVERIFY(l.table.height() >= KvActionTableView::heightShowing(6));
    if (l.arrangement == KvMainLayout::Arrangement::Spacious) {
        // One right column; the path bar and the table under the left one too.
        QCOMPARE(l.online.right(), screenSize.width() - 1 - KvMainLayout::kEdge);
        QCOMPARE(l.loop.left(), l.online.left());
        QCOMPARE(l.filePath.left(), l.boxes.left());
        QCOMPARE(l.filePath.right(), l.table.right());
        QCOMPARE(l.openAndSave.bottom(), l.table.bottom());
    } else {
        // Two right columns; the servo panel, path bar and table stacked in
        // the middle, the left column free to reach down.
        QCOMPARE(l.loop.right(), screenSize.width() - 1 - KvMainLayout::kEdge);
        QVERIFY(l.online.right() < l.loop.left());
        QCOMPARE(l.filePath.left(), l.center.left());
        QCOMPARE(l.table.left(), l.center.left());
        QCOMPARE(l.table.bottom(), l.openAndSave.bottom());
    }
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
    // The data maps 1280 to 20 and 1920 to 25. The live button instead uses captionHeight(), taken
    // from the offscreen screen, so the two checks cover the mapping and the live screen
    // separately.
    QCOMPARE(KvViewInit::captionHeightForScreenWidth(screenWidth), height);
    // The offscreen platform's screen decides the live screen's buttons.
    QAbstractButton *read = screen->controlWithTag(KvConsoleLogic::kTagReadDeviation);
    QCOMPARE(read->height(), KvViewInit::captionHeight());
}

void TestMainViewController::sliderMoveSendsCommand2()
{
    // Index 6 is servo 7's row, in the same servo-1 indexing the other tests use.
    KvSliderTextFieldView *row = screen->arraySliderTextViews()[6];
    KvSlider *slider = row->slider;
    // setValueByUser counts as a user's move, which is what sends a frame. The exact bytes sent
    // must match, and the row's text must follow the slider.
    slider->setValueByUser(700);
    settle();
    QCOMPARE(link.takeFrames(), QList{QByteArray::fromHex("55550702"
                                                          "07bc020000")});
    QCOMPARE(row->positionText(), QStringLiteral("700"));
}

void TestMainViewController::hiddenRowsStayOutOfNewActions()
{
    // Clicking the check boxes of servos 2 and 5 (indexes 1 and 4) hides their rows.
    for (const int servo : {2, 5})
        QTest::mouseClick(screen->arraySliderTextCheckViews()[servo - 1], Qt::LeftButton);
    QVERIFY(screen->arraySliderTextViews()[1]->isHidden());
    QVERIFY(screen->arraySliderTextViews()[4]->isHidden());

    QTest::mouseClick(screen->controlWithTag(KvConsoleLogic::kTagAddAction), Qt::LeftButton);
    settle();

    QCOMPARE(screen->logic().actionCount(), 1);
    const KvPwmModel &added = screen->logic().dataArray()[0];
    // The added action's text has one '#' per included servo and none for the hidden 2 and 5. Byte
    // 4 of its frame holds the servo count, which must agree with the text: both are 38.
    QCOMPARE(added.action.count(u'#'), 38);
    QVERIFY(!added.action.contains(QStringLiteral("#2 ")));
    QVERIFY(!added.action.contains(QStringLiteral("#5 ")));
    QCOMPARE(quint8(added.bytes[4]), quint8(38)); // servo count of the move frame
    QCOMPARE(screen->tableView()->model()->rowCount(), 1);
}

void TestMainViewController::typedFieldsAreFiltered()
{
    // The group field drops what it does not accept while typing: "12a5" becomes "125", and the
    // logic receives that filtered text.
    QLineEdit *group = screen->boxGroup()->lineEdit();
    group->selectAll();
    QTest::keyClicks(group, QStringLiteral("12a5"));
    settle();
    QCOMPARE(group->text(), QStringLiteral("125"));
    QCOMPARE(screen->logic().groupText(), QStringLiteral("125"));

    BRNumberField *time = screen->texttime();
    time->setFocus();
    time->selectAll();
    // "20" stays while typing; the field corrects it to 50 only when editing ends on Return.
    QTest::keyClicks(time, QStringLiteral("20"));
    settle();
    QCOMPARE(time->text(), QStringLiteral("20"));
    QTest::keyClick(time, Qt::Key_Return); // editing ends
    settle();
    QCOMPARE(time->text(), QStringLiteral("50"));
}

void TestMainViewController::playButtonSendsTheRowsAction()
{
    QAbstractButton *add = screen->controlWithTag(KvConsoleLogic::kTagAddAction);
    QTest::mouseClick(add, Qt::LeftButton);
    settle();
    // The first action was added with servo 1's starting value. Servo 1 is set to 700 for the
    // second action, then to 100, so playing row 0 visibly moves it.
    screen->arraySliderTextViews()[0]->setPositionText(QStringLiteral("700"));
    QTest::mouseClick(add, Qt::LeftButton);
    settle();
    screen->arraySliderTextViews()[0]->setPositionText(QStringLiteral("100"));
    link.takeFrames();

    KvActionTableView *table = screen->tableView();
    const auto cellOf = [table](int row) {
        return table->visualRect(table->model()->index(row, KvActionTableModel::Play));
    };
    QCOMPARE(screen->logic().listEditor().selectIndex(), 0); // the first action of an empty list
    // The delegate paints a button in row 0's Play cell. The real playButton widget must sit over
    // that painted button, so a click on it plays that row.
    QVERIFY(table->playButton()->geometry().contains(
        KvPlayButtonDelegate::buttonRect(cellOf(0)).center()));
    QTest::mouseClick(table->playButton(), Qt::LeftButton);
    settle();

    // Playing sends exactly the stored frame of row 0 and nothing else, and the row then reads
    // 500, the value that first action recorded.
    QCOMPARE(link.takeFrames(), QList{screen->logic().dataArray()[0].bytes});
    QCOMPARE(screen->arraySliderTextViews()[0]->positionText(), QStringLiteral("500"));
}

void TestMainViewController::musicStartsWithTheRunAndOutlivesIt()
{
    QTemporaryDir dir;
    const QString song = dir.filePath(QStringLiteral("song.wav"));
    // A 3000 ms file shows as 00:03 once loaded. The label is polled because the media player
    // loads asynchronously.
    QVERIFY(writeWav(song, 3000));
    KvMusicPanel *music = screen->findChild<KvMusicPanel *>();
    presenter->openAnswers = {{song}};
    QTest::mouseClick(music->buttonWithTag(KvConsoleLogic::kTagMusicOpen), Qt::LeftButton);
    settle();
    QTRY_COMPARE(music->labelMusicTime()->text(), QStringLiteral("00:00/00:03"));
    QTest::mouseClick(music->buttonWithTag(KvConsoleLogic::kTagMusicSwitch), Qt::LeftButton);
    settle();
    // With the music switch on, starting a run also starts the music.
    QVERIFY(music->isSwitchOn());
    QTest::mouseClick(screen->controlWithTag(KvConsoleLogic::kTagAddAction), Qt::LeftButton);
    settle();

    QAbstractButton *run = screen->controlWithTag(KvConsoleLogic::kTagRunOnline);
    QTest::mouseClick(run, Qt::LeftButton);
    settle();
    QCOMPARE(music->musicPlayer()->playbackState(), QMediaPlayer::PlayingState);
    QTest::mouseClick(run, Qt::LeftButton); // stops the run only
    settle();
    QVERIFY(screen->logic().runStopped());
    // After the run stops, the music still plays and its play button shows the pause image.
    QCOMPARE(music->musicPlayer()->playbackState(), QMediaPlayer::PlayingState);
    QCOMPARE(music->imageOfButton(KvConsoleLogic::kTagMusicPlay), QStringLiteral("pause"));
}

void TestMainViewController::selectAllHidesAndShowsEveryRow()
{
    QAbstractButton *button = screen->controlWithTag(KvConsoleLogic::kTagSelectAll);
    // The first click hides every row and unchecks every box, and the caption turns to select_all.
    // The second click shows them all again with the caption select_none.
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    for (const KvSliderTextFieldView *row : screen->arraySliderTextViews())
        QVERIFY(row->isHidden());
    for (const VAColorCheckbox *box : screen->arraySliderTextCheckViews())
        QVERIFY(!box->isChecked());
    QCOMPARE(button->text(), KvLocalized(KV_KEY("select_all")));

    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    for (const KvSliderTextFieldView *row : screen->arraySliderTextViews())
        QVERIFY(!row->isHidden());
    QCOMPARE(button->text(), KvLocalized(KV_KEY("select_none")));
}

void TestMainViewController::openedFileLaysOutTheRows()
{
    // A file whose last action leaves servos 7 and 8 out and moved row 1.
    QList<KvSliderTextFieldView *> rows = screen->arraySliderTextViews();
    // Row 0 is moved off the grid so the saved file carries a position that differs from the reset
    // layout.
    rows[0]->move(300, 200);
    for (const int servo : {7, 8})
        QTest::mouseClick(screen->arraySliderTextCheckViews()[servo - 1], Qt::LeftButton);
    QTest::mouseClick(screen->controlWithTag(KvConsoleLogic::kTagAddAction), Qt::LeftButton);
    settle();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("layout.rob"));
    presenter->saveAnswers = {path};
    QTest::mouseClick(screen->controlWithTag(KvConsoleLogic::kTagSaveAction), Qt::LeftButton);
    settle();
    QVERIFY(QFile::exists(path));

    // Back to the grid, every row shown, then open the file.
    QTest::mouseClick(screen->controlWithTag(KvConsoleLogic::kTagResetRows), Qt::LeftButton);
    settle();
    for (const int servo : {7, 8})
        QTest::mouseClick(screen->arraySliderTextCheckViews()[servo - 1], Qt::LeftButton);
    QVERIFY(!rows[6]->isHidden());
    QCOMPARE(rows[0]->pos(), QPoint(0, 2));
    presenter->openAnswers = {{path}};
    QTest::mouseClick(screen->controlWithTag(KvConsoleLogic::kTagOpenAction), Qt::LeftButton);
    settle();

    // Opening restores the hidden rows 7 and 8, the unchecked box, row 0's saved position, the
    // path label and the single table row.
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
    // The indicator and label change without a settle, and a lost link makes the indicator pulse.
    link.setLink(false);
    QCOMPARE(screen->linkIndicator()->imageName(), QStringLiteral("disconnect"));
    QCOMPARE(screen->linkLabel()->text(), KvLocalized(KV_KEY("wire_disconnect")));
    QVERIFY(screen->linkIndicator()->isPulsing());
    // A board that is there but cannot be opened says so, until it goes.
    screen->showBoardUnusable(true);
    QCOMPARE(screen->linkLabel()->text(), KvLocalized(KV_KEY("usb_unusable")));
    screen->showBoardUnusable(false);
    QCOMPARE(screen->linkLabel()->text(), KvLocalized(KV_KEY("wire_disconnect")));
}

void TestMainViewController::captionsFollowTheLanguage()
{
    LanguageSelection selection(this);
    const QString before = selection.language();
    KvConsoleLogicTestAccess::setRunStopped(screen->logic(),
                                            false); // a run in progress keeps its caption
    screen->serialPanel()->showRunStateCaption();
    // After the change of language, the run button keeps its stop caption because the run is
    // marked as in progress. Its text must be the translation, never the raw key.
    selection.setLanguage(QStringLiteral("简体"));

    const QAbstractButton *run = screen->controlWithTag(KvConsoleLogic::kTagRunOnline);
    QCOMPARE(run->text(), KvLocalized(KV_KEY("stop_running")));
    QVERIFY(run->text() != QStringLiteral("stop_running"));
    QCOMPARE(screen->controlWithTag(KvConsoleLogic::kTagAddAction)->text(),
             KvLocalized(KV_KEY("add_action")));
    QCOMPARE(screen->linkLabel()->text(), KvLocalized(KV_KEY("wire_connect")));
    // The run flag and the language are put back so the next tests start stopped and in the
    // earlier language.
    KvConsoleLogicTestAccess::setRunStopped(screen->logic(), true);
    selection.setLanguage(before);
}

void TestMainViewController::toggle(QAbstractButton *control, const QString &path)
{
    // UserPaths::operate performs the toggle by the named path: mouse, keyboard or accessible.
    UserPaths::operate(control, path, QAccessibleActionInterface::toggleAction());
    settle();
}

void TestMainViewController::runUntilFrames(int count)
{
    QTest::mouseClick(screen->controlWithTag(KvConsoleLogic::kTagRunOnline), Qt::LeftButton);
    settle();
    // The board's frames are polled until at least count have arrived.
    QTRY_VERIFY(link.board().frames().size() >= count);
}

void TestMainViewController::loopSwitchDecidesEveryRun_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("mouse") << "mouse";
    QTest::newRow("keyboard") << "keyboard";
    QTest::newRow("assistive tool") << "accessible";
}

// What the switch shows is what the run does, however it was toggled, and
// for every run while it stays on.
void TestMainViewController::loopSwitchDecidesEveryRun()
{
    QFETCH(QString, path);
    // Both actions use 50 ms, so a pass over the two takes little time.
    screen->texttime()->setText(QStringLiteral("50"));
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(screen->controlWithTag(KvConsoleLogic::kTagAddAction), Qt::LeftButton);
    QAbstractButton *loop = screen->controlWithTag(KvConsoleLogic::kTagLoop);
    toggle(loop, path);
    QVERIFY(loop->isChecked());

    for (int run = 0; run < 2; ++run) {
        link.takeFrames();
        // Four frames means the run has gone past the two actions into a second pass. Clicking run
        // again stops it, and with the loop on no "run over" tip is ever shown.
        runUntilFrames(4); // into a second pass
        QTest::mouseClick(screen->controlWithTag(KvConsoleLogic::kTagRunOnline), Qt::LeftButton);
        settle();
        QVERIFY(screen->logic().runStopped());
    }
    QVERIFY(presenter->tips.isEmpty());

    toggle(loop, path);
    QVERIFY(!loop->isChecked());
    link.takeFrames();
    // With the loop off a run makes one pass of two frames, stops itself, and only then shows the
    // run_over tip.
    runUntilFrames(2);
    QTRY_VERIFY(screen->logic().runStopped());
    QCOMPARE(link.board().frames().size(), 2); // one pass
    QCOMPARE(presenter->tips, QStringList{KvLocalized(KV_KEY("run_over"))});
}

namespace {

// Threads of this process by the name the system shows for them.
int threadsNamed(const QByteArray &name)
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    int count = 0;
    // Each directory under /proc/self/task is a thread, and its comm file holds that thread's name
    // followed by a newline, hence the trimmed() before comparing. If the directory is absent the
    // count stays 0.
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task) + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
            ++count;
    }
    return count;
}

} // namespace

// The run thread sends through the serial panel's link: closing the console
// as a run starts must end the thread before the panels go (the sanitizer
// builds catch a send into a gone link), and nothing is sent after.
void TestMainViewController::closingAsARunStartsSendsNothingAfter()
{
    // Five rounds give the close more chances to land while the run thread starts. The screen is
    // rebuilt whenever the last round destroyed it.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!screen)
            showConsole(screen);
        QTest::mouseClick(screen->controlWithTag(KvConsoleLogic::kTagAddAction), Qt::LeftButton);
        settle();
        toggle(screen->controlWithTag(KvConsoleLogic::kTagLoop), QStringLiteral("mouse"));
        QTest::mouseClick(screen->controlWithTag(KvConsoleLogic::kTagRunOnline), Qt::LeftButton);
        settle();
        screen.reset();
        // Closing waited for the run thread to end: what it wrote is on the
        // board. Once the thread is gone, the marker shows nothing came after.
        const qsizetype sent = link.board().frames().size();
        QTRY_COMPARE(threadsNamed("calyxor-run"), 0);
        QVERIFY(Barrier::sendMarker(*link.hid));
        QCOMPARE(link.board().frames().size(), sent + 1);
        QCOMPARE(link.board().frames().last().bytes, Barrier::marker());
    }
}

void TestMainViewController::refusedSwitchGoesBack()
{
    usbHid::sharedManager()->download = true; // the gate refuses with "progress"
    // The loop switch and the music switch are each toggled by the accessible path while the
    // download flag is set. Both must end unchecked and give one progress tip each.
    for (const int tag : {int(KvConsoleLogic::kTagLoop), int(KvMusicPanel::kTagSwitch)}) {
        QAbstractButton *control = tag == KvConsoleLogic::kTagLoop
                                       ? screen->controlWithTag(tag)
                                       : screen->findChild<KvMusicPanel *>()->buttonWithTag(tag);
        toggle(control, QStringLiteral("accessible"));
        QTRY_VERIFY(!control->isChecked());
    }
    usbHid::sharedManager()->download = false;
    QCOMPARE(presenter->tips,
             (QStringList{KvLocalized(KV_KEY("progress")), KvLocalized(KV_KEY("progress"))}));
    // The screen's own view of both switches must be off as well, not only the widgets.
    QVERIFY(!screen->isLoopSwitchOn());
    QVERIFY(!screen->isMusicSwitchOn());
}

namespace {

// The controls a user operates: what takes focus or is pressed.
QList<QWidget *> interactiveControls(QWidget *screen)
{
    // Keeps widgets that are visible within the screen, enabled and able to take focus, and that
    // are buttons, combo boxes, sliders, scroll areas or line edits. A line edit inside a combo
    // box is skipped because the combo itself is listed.
    QList<QWidget *> controls;
    for (QWidget *widget : screen->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(screen) || !widget->isEnabled() ||
            widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QComboBox *>(widget) ||
            qobject_cast<QAbstractSlider *>(widget) ||
            qobject_cast<QAbstractScrollArea *>(widget) ||
            (qobject_cast<QLineEdit *>(widget) && !qobject_cast<QComboBox *>(widget->parent())))
            controls.append(widget);
    }
    return controls;
}

QString accessibleName(QWidget *widget)
{
    // The name comes from the accessibility interface, which is what assistive tools read; a
    // widget without an interface yields an empty name.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace

void TestMainViewController::everyControlHasAUniqueLocalizedName_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << LanguageSelection::kEnglish;
    QTest::newRow("Simplified Chinese") << LanguageSelection::kSimplified;
    QTest::newRow("Traditional Chinese") << LanguageSelection::kTraditional;
}

void TestMainViewController::everyControlHasAUniqueLocalizedName()
{
    QFETCH(QString, language);
    LanguageSelection selection(this);
    selection.setLanguage(language);
    QTest::mouseClick(screen->controlWithTag(KvConsoleLogic::kTagAddAction), Qt::LeftButton);
    settle();

    QMap<QString, QWidget *> byName;
    QStringList problems;
    // Three or more Latin letters in a row mark a name that was not translated in a Chinese run;
    // only the exact name "COM" is exempt.
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{3,}"));
    for (QWidget *control : interactiveControls(screen.get())) {
        const QString name = accessibleName(control);
        const QString what = QString::fromLatin1(control->metaObject()->className());
        // Each control reports at most one problem: a missing name first, then a duplicate, then a
        // language mismatch.
        if (name.trimmed().isEmpty())
            problems << QStringLiteral("%1 without a name").arg(what);
        else if (byName.contains(name))
            problems << QStringLiteral("\"%1\" names a %2 and a %3")
                            .arg(name, what,
                                 QString::fromLatin1(byName[name]->metaObject()->className()));
        else if (language != LanguageSelection::kEnglish && name.contains(latinWord) &&
                 name != QStringLiteral("COM"))
            problems << QStringLiteral("\"%1\" (%2) is not in the chosen language").arg(name, what);
        // The name is inserted in every case, so a later duplicate is reported against the latest
        // control holding it.
        byName.insert(name, control);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestMainViewController::tabReachesEveryControlAndLeavesTheTable()
{
    QTest::mouseClick(screen->controlWithTag(KvConsoleLogic::kTagAddAction), Qt::LeftButton);
    settle();
    // The window must be active for focus and Tab presses to move between controls.
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    const QList<QWidget *> controls = interactiveControls(screen.get());
    QSet<QWidget *> reached;
    QWidget *first = controls.first();
    first->setFocus(Qt::TabFocusReason);
    int tableStops = 0;
    const auto allReached = [&] {
        return std::all_of(controls.begin(), controls.end(),
                           [&](QWidget *control) { return reached.contains(control); });
    };
    // Tab is pressed at most twice as many times as there are controls, stopping early once every
    // control has been reached.
    for (int press = 0; press < 2 * controls.size() && !allReached(); ++press) {
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        reached.insert(focused);
        // Exactly one focus stop on the table means Tab leaves it on the next press and does not
        // move around inside it.
        tableStops += focused == screen->tableView() ? 1 : 0;
        QTest::keyClick(focused, Qt::Key_Tab);
        settle();
    }
    QStringList missed;
    for (QWidget *control : controls) {
        if (!reached.contains(control))
            missed << accessibleName(control);
    }
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QStringLiteral(", "))));
    QCOMPARE(tableStops, 1);
}

void TestMainViewController::pathLabelKeepsTheFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("short") << QStringLiteral("/home/robot/walk.rob");
    // The deep row forces shortening; the control row holds a newline and an escape sequence.
    QTest::newRow("deep folders") << QStringLiteral("/home/robot/") + QString(40, u'f') +
                                         QStringLiteral(
                                             "/projects/2026/dances/a-long-file-name.rob");
    QTest::newRow("control characters") << QStringLiteral("/home/robot/two\nlines\x1b[2J.rob");
}

void TestMainViewController::pathLabelKeepsTheFileName()
{
    QFETCH(QString, path);
    screen->setFilePathText(path);
    QLabel *label = screen->lableFilePath();
    // Shown on one line, whatever the name holds.
    const QString shown = OutsideText::escaped(path, OutsideText::kLongestPath);
    const QString name = shown.mid(shown.lastIndexOf(u'/') + 1);
    QVERIFY2(label->text().endsWith(name), qPrintable(label->text()));
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
    QCOMPARE(label->toolTip(), shown);
    QCOMPARE(label->accessibleName(), shown);
}

// A port's name is shown escaped, and choosing it chooses the port itself.
void TestMainViewController::portNamesAreShownEscapedAndChosenWhole()
{
    // The link is taken down first; the port box must then be enabled for the keyboard choice
    // below.
    link.setLink(false);
    SerialLinkController *serial = screen->serialPanel()->serialLink();
    const QString odd = QStringLiteral("odd\nport\x1b[2J");
    serial->serialPortManager()->addVirtualPort(odd, QStringLiteral("/nonexistent/odd"));
    QComboBox *box = screen->serialPanel()->comBox();
    // The box lists the escaped form, with the newline as \n and the escape as \e.
    const int at = box->findText(QStringLiteral("odd\\nport\\e[2J"));
    QVERIFY(at >= 0);
    QVERIFY(box->isEnabled());
    box->setFocus();
    // Arrow keys move the choice until the odd port is current, as a keyboard user would. The
    // serial link must then hold the unescaped name.
    while (box->currentIndex() != at)
        QTest::keyClick(box, box->currentIndex() < at ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(serial->serialPortName(), odd);
    // The virtual port is removed so later tests do not list it.
    serial->serialPortManager()->removeVirtualPort(odd);
}

void TestMainViewController::deviationCaptionClearsItsButtons_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << LanguageSelection::kEnglish;
    QTest::newRow("Simplified Chinese") << LanguageSelection::kSimplified;
    QTest::newRow("Traditional Chinese") << LanguageSelection::kTraditional;
}

// Chinese glyphs are taller: the caption's text must end above the first button.
void TestMainViewController::deviationCaptionClearsItsButtons()
{
    QFETCH(QString, language);
    LanguageSelection selection(this);
    selection.setLanguage(language);
    QAbstractButton *read = screen->controlWithTag(KvConsoleLogic::kTagReadDeviation);
    // The read button's parent is the deviation panel, whose title label is the caption checked
    // here.
    auto *panel = qobject_cast<KvBackGroundView *>(read->parentWidget());
    QVERIFY(panel && panel->labletitle);
    const QLabel *caption = panel->labletitle;
    const int textHeight = caption->fontMetrics().height();
    // The caption must be at least one full line of its font high and must end above the read
    // button.
    QVERIFY(textHeight <= caption->height());
    QVERIFY(caption->geometry().bottom() < read->geometry().top());
}

// A file whose layout places rows beyond the panel's present size: every
// shown row must lie inside the scrollable area at once.
void TestMainViewController::openedFileFitsThePanelToItsRows()
{
    QTest::mouseClick(screen->controlWithTag(KvConsoleLogic::kTagAddAction), Qt::LeftButton);
    settle();
    // changeToData gives the list in file format; the last record starts kFileRecordSize bytes
    // from the end.
    QByteArray data = KvTools::changeToData(screen->logic().dataArray());
    // The last record's slots hold each row's place: servo 1 low, servo 9
    // low and far right.
    const qsizetype record = data.size() - KvTools::kFileRecordSize;
    const auto place = [&](int servo, int x, int y) {
        // Servo s's slot starts 8 + (s-1)*6 bytes into the record, with x and y stored low byte
        // first at slot offsets 2 and 4. For servo 9 that is record+58; x = 1500 is written as
        // 0xDC then 0x05.
        const qsizetype at = record + 8 + (servo - 1) * 6 + 2;
        data[at] = char(x & 0xFF);
        data[at + 1] = char(x >> 8);
        data[at + 2] = char(y & 0xFF);
        data[at + 3] = char(y >> 8);
    };
    place(1, 0, 572);
    place(9, 1500, 572);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("far.rob"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();
    // Reading the altered file back must still give exactly one action.
    const QList<KvPwmModel> loaded = KvTools::openFile(path);
    QCOMPARE(loaded.size(), 1);

    screen->logic().openFile(loaded, false, QString());

    // Row 9 must land exactly on the stored place, and every shown row must fit inside the panel,
    // so the panel grows to hold its rows.
    QCOMPARE(screen->arraySliderTextViews()[8]->pos(), QPoint(1500, 572));
    const QWidget *panel = screen->arraySliderTextViews()[0]->parentWidget();
    for (const KvSliderTextFieldView *row : screen->arraySliderTextViews()) {
        if (!row->isHidden())
            QVERIFY2(QRect(QPoint(0, 0), panel->size()).contains(row->geometry()),
                     qPrintable(QString::number(row->servoId())));
    }
}

QTEST_MAIN(TestMainViewController)
#include "tst_mainviewcontroller.moc"
