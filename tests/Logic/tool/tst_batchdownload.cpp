/*
 * Runs the servo tool's batch download of action files against a virtual board and checks each
 * part of it. Every test starts from a connected link, a board with no faults and every group
 * empty, and a new temporary folder, presenter, view and tool. open writes real action files and
 * hands their paths to the scripted open panel, and runToEnd presses download and waits for the
 * batch to stop. Results come from three places: the download frames the board logged, reduced to
 * (group, step) pairs and compared with wholeDownload; the groups the board stored; and the tips,
 * progress and running states the presenter and view recorded.
 */
#include "ActionFileWriter.h"
#include "Api/BoardFrames.h"
#include "Api/usbHid.h"
#include "Barrier.h"
#include "Base/BundleEx.h"
#include "Classes/Logic/tool/KvBatchDownload.h"
#include "Classes/Logic/tool/KvServoToolLogic.h"
#include "RecordingToolView.h"
#include "ScriptedPresenter.h"
#include "VirtualLink.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using Outcome = ActionGroupDownload::Outcome;

// (group, step) of each download frame the board took, in order.
QList<QPair<int, int>> downloadFramesOf(const QList<QByteArray> &frames)
{
    // Keeps only download frames. Byte 5 gives the group and byte 4 the step, each read through
    // quint8 so that a byte above 127 does not turn negative.
    QList<QPair<int, int>> steps;
    for (const QByteArray &frame : frames)
        if (BoardFrames::commandOf(frame) == BoardFrames::Download)
            steps.append({quint8(frame[5]), quint8(frame[4])});
    return steps;
}

// The frames of a whole download of count actions into group.
QList<QPair<int, int>> wholeDownload(int group, int count)
{
    // Three fixed steps come first, then one step 4 per action, then step 5. wholeDownload(3, 2)
    // gives (3,1), (3,2), (3,3), (3,4), (3,4), (3,5): six frames, the same six that a two-action
    // file's progress counts.
    QList<QPair<int, int>> steps{{group, 1}, {group, 2}, {group, 3}};
    for (int i = 0; i < count; ++i)
        steps.append({group, 4});
    steps.append({group, 5});
    return steps;
}

QString local(const char *key)
{
    // Looks up the same localized text the tool shows, so expected tips compare against identical
    // strings.
    return KvLocalized(QString::fromLatin1(key));
}

} // namespace

// The servo tool's batch download against the virtual board: which files
// it takes, the order and acknowledgement of every step, what it shows on
// the way, and how a failure, an unplugging or a cancel end it.
class TestBatchDownload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void selection_data();
    void selection();
    void selectionNeverGuessesAGroup();
    void filesGoIntoTheirGroupsInOrder();
    void openKeepsWhatItCan_data();
    void openKeepsWhatItCan();
    void nothingOpenedAsksForFilesFirst();
    void failureEndsTheBatchNamingTheFile_data();
    void failureEndsTheBatchNamingTheFile();
    void anUnacknowledgedLastStepIsNoSuccess();
    void cancelLeavesTheGroupUnderWay();
    void gateAndMotorMode();

private:
    // Opens the files (name, action count) through the open panel.
    void open(const QList<QPair<QString, int>> &files);
    void runToEnd();

    // Installed once in initTestCase and shared by every test; init and cleanup put its state back
    // between tests.
    VirtualLink link;
    // Replaced in each init, so the previous test's folder and files are removed along with the
    // old QTemporaryDir.
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ScriptedPresenter> presenter;
    std::unique_ptr<RecordingToolView> view;
    std::unique_ptr<KvServoToolLogic> tool;
};

void TestBatchDownload::initTestCase()
{
    // The 300 ms acknowledgement timeout makes a silent board fail a step quickly, well inside
    // runToEnd's 20 s wait.
    link = VirtualLink::install();
    ActionGroupDownload::setAcknowledgementTimeoutMs(300);
}

void TestBatchDownload::init()
{
    // Undoes whatever an earlier test left behind: the link is up, there are no faults, and every
    // group from 0 to kGroupCount - 1 is empty. Any group contents seen later therefore come from
    // this test alone.
    link.setLink(true);
    link.board().clearFaults();
    for (int group = 0; group < VirtualBoard::kGroupCount; ++group)
        link.board().setGroup(group, {});
    folder = std::make_unique<QTemporaryDir>();
    presenter = std::make_unique<ScriptedPresenter>();
    view = std::make_unique<RecordingToolView>();
    // The tool is built over the view and the link's hid, so it is made after them and destroyed
    // before the view in cleanup.
    tool = std::make_unique<KvServoToolLogic>(*view, *link.hid);
    // Drops the frames logged so far, so each test's frame lists begin with its own frames.
    link.takeFrames();
}

void TestBatchDownload::cleanup()
{
    // Once the tool is gone, the hid's download flag must be clear. Every test, including failed
    // and cancelled batches, has to leave it that way.
    tool.reset();
    QVERIFY(!link.hid->download);
    // Cleared by hand so that motor mode from gateAndMotorMode cannot reach the next test.
    link.hid->motorMode = false;
    view.reset();
    presenter.reset();
}

void TestBatchDownload::open(const QList<QPair<QString, int>> &files)
{
    QStringList paths;
    // Each name becomes a real file of count actions in the temporary folder. All paths are then
    // queued as a single answer, so one open panel picks them all at once.
    for (const auto &[name, count] : files)
        paths.append(ActionFileWriter::write(*folder, name, ActionFileWriter::actions(count)));
    presenter->openAnswers = {paths};
    tool->batch().openClicked();
}

void TestBatchDownload::runToEnd()
{
    // The batch must be running right after the press. It then has up to 20 s to end, whether by
    // success, failure or cancel.
    tool->batch().downloadClicked();
    QVERIFY(tool->batch().isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!tool->batch().isRunning(), 20000);
}

void TestBatchDownload::selection_data()
{
    QTest::addColumn<QList<int>>("counts"); // actions per file "<i>号.rob"
    QTest::addColumn<QList<int>>("taken");  // groups taken
    QTest::addColumn<QStringList>("empty");
    QTest::addColumn<QStringList>("tooLong");
    QTest::newRow("one action") << QList{1} << QList{0} << QStringList{} << QStringList{};
    // 510 actions is the most a group takes. With 511 the file is listed as tooLong and no group
    // is taken.
    QTest::newRow("a group's most") << QList{510} << QList{0} << QStringList{} << QStringList{};
    QTest::newRow("one past the most")
        << QList{511} << QList<int>{} << QStringList{} << QStringList{"0号.rob"};
    // With counts 2, 0, 3, the middle file is reported as empty and only groups 0 and 2 are taken.
    QTest::newRow("empty among others")
        << QList{2, 0, 3} << QList{0, 2} << QStringList{"1号.rob"} << QStringList{};
}

void TestBatchDownload::selection()
{
    QFETCH(QList<int>, counts);
    QFETCH(QList<int>, taken);
    QFETCH(QStringList, empty);
    QFETCH(QStringList, tooLong);
    QStringList names;
    QList<QList<KvPwmModel>> actions;
    // File i is named i号.rob, so its group equals its index. That is what lets counts[file.group]
    // and actions[file.group] find the file's own data below.
    for (int i = 0; i < counts.size(); ++i) {
        names.append(QStringLiteral("%1号.rob").arg(i));
        actions.append(ActionFileWriter::actions(counts[i], 2));
    }
    const KvBatchDownload::Selection selection = KvBatchDownload::select(names, actions);
    QList<int> groups;
    for (const KvBatchDownload::File &file : selection.files) {
        groups.append(file.group);
        // Each taken file holds one move frame per action, and its first frame equals the bytes of
        // its first action.
        QCOMPARE(file.moveFrames.size(), counts[file.group]);
        QCOMPARE(file.moveFrames.first(), actions[file.group].first().bytes);
    }
    QCOMPARE(groups, taken);
    QCOMPARE(selection.empty, empty);
    QCOMPARE(selection.tooLong, tooLong);
}

// Whoever hands names to the batch, a name that gives no group is never
// downloaded into group 0.
void TestBatchDownload::selectionNeverGuessesAGroup()
{
    const QStringList names{"wave号.rob", "7号.rob", "231号.rob", "run.rob"};
    const QList<QList<KvPwmModel>> actions(names.size(), ActionFileWriter::actions(1, 2));
    const KvBatchDownload::Selection selection = KvBatchDownload::select(names, actions);
    // Of the four names only 7号.rob gives a group. The other three, 231号.rob among them, end up in
    // misnamed and in no group.
    QCOMPARE(selection.files.size(), 1);
    QCOMPARE(selection.files.first().group, 7);
    QCOMPARE(selection.misnamed, (QStringList{"wave号.rob", "231号.rob", "run.rob"}));
}

// Every step goes out only once the board acknowledged the one before; a
// strict board logs any frame out of order as a protocol error.
void TestBatchDownload::filesGoIntoTheirGroupsInOrder()
{
    open({{QStringLiteral("3号a.rob"), 2}, {QStringLiteral("12号b.rob"), 1}});
    // Opening lists the groups in file order and shows no tip, and the panel it offered allows
    // several files at once.
    QCOMPARE(view->groups, (QStringList{"3", "12"}));
    QVERIFY(presenter->tips.isEmpty());
    QVERIFY(presenter->panels.last().allowsMultipleSelection);

    runToEnd();
    // Group 3's six frames come first, then group 12's five. A frame sent early would show up in
    // the strict board's protocolErrors.
    QCOMPARE(downloadFramesOf(link.takeFrames()), wholeDownload(3, 2) + wholeDownload(12, 1));
    QVERIFY(link.board().protocolErrors().isEmpty());
    QCOMPARE(link.board().group(3).size(), 2);
    QCOMPARE(link.board().group(3)[1].time, 200);
    QCOMPARE(link.board().group(12).size(), 1);
    QCOMPARE(presenter->tips, QStringList{local("download_success")});
    // The view saw the batch start once and stop once.
    QCOMPARE(view->batchRunning, (QList<bool>{true, false}));
    QVERIFY(!link.hid->download);

    // Each file announced, then each of its frames counted: 6 for two
    // actions, 5 for one.
    QList<KvBatchDownload::Progress> expected;
    // Each entry holds the file's number out of two, its name and group, the step and the file's
    // step total. Step 0 is the announcement, so two actions give seven entries, steps 0 to 6.
    for (int step = 0; step <= 6; ++step)
        expected.append({1, 2, QStringLiteral("3号a.rob"), 3, step, 6});
    for (int step = 0; step <= 5; ++step)
        expected.append({2, 2, QStringLiteral("12号b.rob"), 12, step, 5});
    QCOMPARE(view->batchProgress, expected);
}

void TestBatchDownload::openKeepsWhatItCan_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QStringList>("groups"); // shown after the open
    QTest::addColumn<QStringList>("tips");
    // Tips put the file name in “ ” quotes. The too-long tip also carries the 510-action limit.
    const QString emptyTip = local("mass_file_empty").arg(QStringLiteral("“5号empty.rob”"));
    const QString longTip =
        local("mass_file_too_long").arg(QStringLiteral("“6号long.rob”")).arg(510);
    // Two misnamed files still give only one file_error tip.
    QTest::newRow("misnamed, told once")
        << QStringList{"walk.rob", "3号a.rob", "run.rob"} << QList{1, 1, 1} << QStringList{"3"}
        << QStringList{local("file_error")};
    QTest::newRow("a name that does not start with its group")
        << QStringList{"wave号.rob", "3号a.rob", "号b.rob"} << QList{1, 1, 1} << QStringList{"3"}
        << QStringList{local("file_error")};
    // Nothing is taken, so the 9 from the earlier open remains. In rows that take a file, 9 is
    // gone, because an open that takes something replaces the files opened before.
    QTest::newRow("only names without a group")
        << QStringList{"wave号.rob"} << QList{1} << QStringList{"9"}
        << QStringList{local("file_error")};
    // The 號 mark gives a group just as 号 does, and no tip is shown.
    QTest::newRow("traditional mark")
        << QStringList{"7號a.rob"} << QList{1} << QStringList{"7"} << QStringList{};
    QTest::newRow("empty file named") << QStringList{"5号empty.rob", "3号a.rob"} << QList{0, 2}
                                      << QStringList{"3"} << QStringList{emptyTip};
    QTest::newRow("511 actions named") << QStringList{"3号a.rob", "6号long.rob"} << QList{1, 511}
                                       << QStringList{"3"} << QStringList{longTip};
    // Nothing taken: the files opened before stay.
    QTest::newRow("only refused files")
        << QStringList{"5号empty.rob"} << QList{0} << QStringList{"9"} << QStringList{emptyTip};
}

void TestBatchDownload::openKeepsWhatItCan()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, counts);
    QFETCH(QStringList, groups);
    QFETCH(QStringList, tips);
    // Opens 9号before.rob first, so each row shows whether its own open replaced that file or left
    // it in place.
    open({{QStringLiteral("9号before.rob"), 1}});
    QList<QPair<QString, int>> files;
    for (int i = 0; i < names.size(); ++i)
        files.append({names[i], counts[i]});
    open(files);
    QCOMPARE(view->groups, groups);
    QCOMPARE(presenter->tips, tips);
    // The batch holds exactly the files the view lists.
    QCOMPARE(tool->batch().files().size(), groups.size());
}

void TestBatchDownload::nothingOpenedAsksForFilesFirst()
{
    tool->batch().downloadClicked();
    QCOMPARE(presenter->tips, QStringList{local("add_action_first_mass")});
    QVERIFY(!tool->batch().isRunning());
    QVERIFY(view->batchRunning.isEmpty());
    // The marker sent through the same hid is the only frame logged, so the refused press sent
    // nothing before it.
    QVERIFY(Barrier::sendMarker(*link.hid));
    QCOMPARE(link.takeFrames(), QList<QByteArray>{Barrier::marker()});
}

void TestBatchDownload::failureEndsTheBatchNamingTheFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("board stops answering") << "silent";
    QTest::newRow("board unplugged") << "unplug";
}

// The first file is on the board; the second fails at its second step. The
// batch ends with the second file named, the flag cleared and nothing sent
// after the failure.
void TestBatchDownload::failureEndsTheBatchNamingTheFile()
{
    QFETCH(QString, fault);
    open({{QStringLiteral("3号a.rob"), 2}, {QStringLiteral("12号b.rob"), 1}});
    if (fault == QStringLiteral("silent")) {
        // The first file's six acknowledgements (steps 1 to 3, two actions,
        // step 5) and step 1's of the second get through.
        link.board().dropReplies(BoardFrames::Download, -1, 7);
    } else {
        // Unplugs from the view's progress callback when the second file reports step 2, so the
        // fault lands in the middle of that file.
        view->onBatchProgress = [this](const KvBatchDownload::Progress &progress) {
            if (progress.file == 2 && progress.step == 2)
                link.backend->unplug();
        };
    }
    runToEnd();
    // Both faults end with the failure tip naming 12号b.rob and group 12.
    QCOMPARE(presenter->tips.last(),
             local("mass_download_failed").arg(QStringLiteral("“12号b.rob”")).arg(12));
    QVERIFY(!link.hid->download);
    QCOMPARE(view->batchRunning, (QList<bool>{true, false}));
    QCOMPARE(link.board().group(3).size(), 2);
    QVERIFY(link.board().group(12).isEmpty());
    const QList<QPair<int, int>> sent = downloadFramesOf(link.takeFrames());
    // Eight download frames in total: group 3's six, then steps 1 and 2 of group 12, and nothing
    // after the failure.
    QCOMPARE(sent.mid(0, 8), (wholeDownload(3, 2) + QList<QPair<int, int>>{{12, 1}, {12, 2}}));
    QCOMPARE(sent.size(), 8);
    // Plugs the link back in after the unplug row.
    link.setLink(true);
}

// The board stores a group when it acknowledges step 5: every frame
// written is not enough.
void TestBatchDownload::anUnacknowledgedLastStepIsNoSuccess()
{
    open({{QStringLiteral("3号a.rob"), 2}});
    // The board refuses the step 5 frame, while every earlier frame of the file goes through.
    link.board().refuseDownloadStep(5, -1);
    runToEnd();
    QCOMPARE(presenter->tips,
             QStringList{local("mass_download_failed").arg(QStringLiteral("“3号a.rob”")).arg(3)});
    // Group 3 stays empty even though every action frame went out.
    QVERIFY(link.board().group(3).isEmpty());
    QVERIFY(!link.hid->download);
    // Lifts the refusal before the next test.
    link.board().clearFaults();
}

void TestBatchDownload::cancelLeavesTheGroupUnderWay()
{
    open({{QStringLiteral("3号a.rob"), 2},
          {QStringLiteral("12号b.rob"), 3},
          {QStringLiteral("20号c.rob"), 1}});
    // Cancel is pressed from the progress callback once the second file reports step 4, which is
    // right after its first action frame.
    view->onBatchProgress = [this](const KvBatchDownload::Progress &progress) {
        if (progress.file == 2 && progress.step == 4)
            tool->batch().cancelClicked();
    };
    runToEnd();
    QCOMPARE(presenter->tips,
             QStringList{local("mass_download_cancelled").arg(QStringLiteral("“12号b.rob”")).arg(12)});
    QVERIFY(Barrier::sendMarker(*link.hid)); // the acknowledgement of the last frame moves nothing
    const QList<QByteArray> frames = link.takeFrames();
    // The marker is the last frame, so nothing for group 12 or group 20 followed the cancel.
    QCOMPARE(frames.last(), Barrier::marker());
    QCOMPARE(downloadFramesOf(frames),
             (wholeDownload(3, 2) + QList<QPair<int, int>>{{12, 1}, {12, 2}, {12, 3}, {12, 4}}));
    QVERIFY(!link.hid->download);
    QVERIFY(link.board().group(20).isEmpty());
    QCOMPARE(link.board().expectedDownloadStep(), 4); // group 12 waits for the rest
}

void TestBatchDownload::gateAndMotorMode()
{
    open({{QStringLiteral("3号a.rob"), 1}});

    // A second press while a batch runs, and motor mode meanwhile.
    link.board().delayReplies(BoardFrames::Download, 30);
    tool->batch().downloadClicked();
    tool->batch().downloadClicked();
    tool->batch().openClicked();
    tool->idTextEdited(QStringLiteral("1"));
    QVERIFY(!tool->motion().selectMode(1));
    QVERIFY(!link.hid->motorMode);
    // The four calls made during the batch leave three progress tips and no switch into motor
    // mode.
    QCOMPARE(presenter->tips, QStringList(3, local("progress")));
    QCOMPARE(presenter->panels.size(), 1); // only the first open's
    // The single-action batch ends on its own. Faults are cleared afterwards so the delay does not
    // slow the rest of the test.
    QTRY_VERIFY_WITH_TIMEOUT(!tool->batch().isRunning(), 10000);
    link.board().clearFaults();

    // In motor mode nothing of the batch starts.
    presenter->tips.clear();
    // Motor mode can be entered once the batch has ended.
    QVERIFY(tool->motion().selectMode(1));
    link.takeFrames();
    tool->batch().openClicked();
    tool->batch().downloadClicked();
    QCOMPARE(presenter->panels.size(), 1);
    QVERIFY(!tool->batch().isRunning());
    QVERIFY(downloadFramesOf(link.takeFrames()).isEmpty());
    // Stops the motor so the part without the board starts outside motor mode.
    QVERIFY(tool->motion().stopMotor());

    // Without the board.
    link.setLink(false);
    // With the link down, the press is refused with connect_robot and no batch starts.
    tool->batch().downloadClicked();
    QCOMPARE(presenter->tips.last(), local("connect_robot"));
    QVERIFY(!tool->batch().isRunning());
    link.setLink(true);
}

QTEST_MAIN(TestBatchDownload)
#include "tst_batchdownload.moc"
