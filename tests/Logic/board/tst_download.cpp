/*
 * Tests the action-group download against a virtual HID board: each test builds move frames,
 * starts a download, then checks the download frames the board recorded, the emitted signals and
 * the outcome carried by finished. initTestCase installs the virtual backend once into the shared
 * usbHid manager and shortens the acknowledgement timeout to 200 ms. init plugs the board, waits
 * for the connection, clears recorded frames and makes a fresh download; cleanup clears write
 * faults, destroys the download and requires the link to hold no download. A download frame
 * carries its step at byte 4, and a step-4 frame also carries its block and index at bytes 6 and
 * 7.
 */
#include "Api/BoardFrames.h"
#include "Api/BoardReplies.h"
#include "Api/usbHid.h"
#include "Barrier.h"
#include "Classes/Logic/board/ActionGroupDownload.h"
#include "Settle.h"
#include "VirtualHidBackend.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Frame i moves at time 100 + i, servo 1 to i % 1001 and servo 2 to 500, so the third frame has
// time 102 and frame 256 has time 356, the values the tests read back from the board's stored
// group.
QList<QByteArray> moveFrames(int count)
{
    QList<QByteArray> frames;
    for (int i = 0; i < count; ++i)
        frames.append(BoardFrames::moveMany(100 + i, {{1, i % 1001}, {2, 500}}));
    return frames;
}

// (step, block, index) of each download frame the board received.
QList<QList<int>> downloadSteps(const VirtualBoard &board)
{
    QList<QList<int>> steps;
    for (const VirtualBoard::ReceivedFrame &frame : board.frames()) {
        // Other commands the link sends, such as a barrier marker, are skipped so only the
        // download sequence is compared.
        if (BoardFrames::commandOf(frame.bytes) != BoardFrames::Download)
            continue;
        const int step = frame.bytes[4];
        // Only step-4 frames carry block and index; the quint8 casts keep bytes above 127
        // non-negative.
        if (step == 4)
            steps.append({step, quint8(frame.bytes[6]), quint8(frame.bytes[7])});
        else
            steps.append(QList<int>{step});
    }
    return steps;
}

// Requires the board to have recorded at least one frame.
QByteArray lastFrame(const VirtualBoard &board)
{
    return board.frames().last().bytes;
}

} // namespace

class TestDownload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void threeActionsStepByStep();
    void threeHundredActionsNumberByBlocks();
    void otherAcknowledgementDoesNotRelease();
    void unplugEndsTheDownload();
    void silentBoardEndsTheDownloadAfterTheBound_data();
    void silentBoardEndsTheDownloadAfterTheBound();
    void failedWriteEndsTheDownloadUnfinished_data();
    void failedWriteEndsTheDownloadUnfinished();
    void cancelSendsNothingMore();

private:
    // Raw pointer taken before the backend's unique_ptr is moved into usbHid.
    VirtualHidBackend *backend = nullptr;
    usbHid *link = nullptr;
    // Recreated in every init and reset in cleanup, so no download outlives its test.
    std::unique_ptr<ActionGroupDownload> download;
};

void TestDownload::initTestCase()
{
    auto virtualBackend = std::make_unique<VirtualHidBackend>();
    backend = virtualBackend.get();
    usbHid::useBackend(std::move(virtualBackend));
    link = usbHid::sharedManager();
    ActionGroupDownload::setAcknowledgementTimeoutMs(200);
}

void TestDownload::init()
{
    backend->plug();
    QTRY_VERIFY(link->connection());
    backend->board().clearFrames();
    download = std::make_unique<ActionGroupDownload>(link);
}

void TestDownload::cleanup()
{
    backend->failWritesOf({});
    download.reset();
    backend->board().clearFaults();
    QVERIFY(!link->download);
}

void TestDownload::threeActionsStepByStep()
{
    QSignalSpy sent(download.get(), &ActionGroupDownload::actionSent);
    QSignalSpy steps(download.get(), &ActionGroupDownload::stepSent);
    QSignalSpy finished(download.get(), &ActionGroupDownload::finished);
    download->start(7, moveFrames(3));
    QVERIFY(link->download);

    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].value<ActionGroupDownload::Outcome>(),
             ActionGroupDownload::Outcome::Completed);
    QCOMPARE(downloadSteps(backend->board()),
             (QList<QList<int>>{{1}, {2}, {3}, {4, 0, 0}, {4, 0, 1}, {4, 0, 2}, {5}}));
    QCOMPARE(sent.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(sent[i][0].toInt(), i);
    // Every frame counted as it went out: 1 to 7 of 7.
    QCOMPARE(steps.size(), 7);
    // stepSent carries (frames sent so far, total), with total 3 + 3 actions + 1 = 7.
    for (int i = 0; i < 7; ++i)
        QCOMPARE(steps[i], (QVariantList{i + 1, 7}));
    QCOMPARE(backend->board().group(7).size(), 3);
    QCOMPARE(backend->board().group(7)[2].time, 102);
    QVERIFY(backend->board().protocolErrors().isEmpty());
}

void TestDownload::threeHundredActionsNumberByBlocks()
{
    QSignalSpy finished(download.get(), &ActionGroupDownload::finished);
    download->start(12, moveFrames(300));
    QTRY_COMPARE(finished.size(), 1);
    const QList<QList<int>> steps = downloadSteps(backend->board());
    // Three opening steps, one frame per action, one closing step: 304 in all.
    QCOMPARE(steps.size(), 3 + 300 + 1);
    // The test expects the frame for action 256 to be numbered block 1, index 1.
    QCOMPARE(steps[3 + 256], (QList<int>{4, 1, 1}));
    QCOMPARE(backend->board().group(12).size(), 300);
    QCOMPARE(backend->board().group(12)[256].time, 356);
}

void TestDownload::otherAcknowledgementDoesNotRelease()
{
    // With step 1 unanswered, only an explicit acknowledge(1) may release the next frame.
    backend->board().refuseDownloadStep(1); // the board stays silent on step 1
    download->start(3, moveFrames(1));
    settle(); // an answer of the board would have been heard by now
    download->acknowledge(2);
    download->acknowledge(4);
    // Acknowledgements for steps 2 and 4 do not match the pending step 1, so nothing more went
    // out.
    QCOMPARE(downloadSteps(backend->board()), (QList<QList<int>>{{1}}));
    download->acknowledge(1);
    // acknowledge(1) sends step 2 synchronously; the comparison follows without waiting.
    QCOMPARE(downloadSteps(backend->board()), (QList<QList<int>>{{1}, {2}}));
}

void TestDownload::unplugEndsTheDownload()
{
    constexpr int kAcknowledgementDelayMs = 10;
    // Delayed acknowledgements are still in flight when the board is unplugged after action 1.
    backend->board().delayReplies(BoardFrames::Download, kAcknowledgementDelayMs);
    QSignalSpy finished(download.get(), &ActionGroupDownload::finished);
    connect(download.get(), &ActionGroupDownload::actionSent, this, [this](int index) {
        if (index == 1)
            backend->unplug();
    });
    download->start(4, moveFrames(5));
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].value<ActionGroupDownload::Outcome>(),
             ActionGroupDownload::Outcome::LinkLost);
    QVERIFY(!link->download);
    const int framesAtUnplug = static_cast<int>(backend->board().frames().size());
    backend->plug();
    // The acknowledgements on their way, the delayed ones too, have been heard.
    QVERIFY(Barrier::sendMarker(*link));
    QVERIFY(Barrier::outlastTimers(kAcknowledgementDelayMs));
    // After replugging, the marker is the only new frame: no late acknowledgement restarted
    // sending.
    QCOMPARE(backend->board().frames().size(), framesAtUnplug + 1);
    QCOMPARE(lastFrame(backend->board()), Barrier::marker());
    QVERIFY(!download->isRunning());
}

void TestDownload::silentBoardEndsTheDownloadAfterTheBound_data()
{
    QTest::addColumn<int>("silentStep");
    QTest::addColumn<int>("stepsSent");
    // Silent on step 4: steps 1 to 3 and the first action went out, 4 frames; silent on step 5: 3
    // + 3 + 1 = 7.
    QTest::newRow("an action") << 4 << 4; // steps 1-3 and the first action
    // The board stores the group when it takes step 5: unacknowledged, the
    // download is not complete, whatever was written.
    QTest::newRow("the last step") << 5 << 7;
}

void TestDownload::silentBoardEndsTheDownloadAfterTheBound()
{
    QFETCH(int, silentStep);
    QFETCH(int, stepsSent);
    backend->board().refuseDownloadStep(silentStep, -1);
    QSignalSpy finished(download.get(), &ActionGroupDownload::finished);
    download->start(5, moveFrames(3));
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].value<ActionGroupDownload::Outcome>(),
             ActionGroupDownload::Outcome::NotAcknowledged);
    QVERIFY(!link->download);
    QCOMPARE(downloadSteps(backend->board()).size(), stepsSent);
    QVERIFY(backend->board().group(5).isEmpty());
}

void TestDownload::failedWriteEndsTheDownloadUnfinished_data()
{
    QTest::addColumn<int>("failingStep");
    QTest::addColumn<int>("stepsSent"); // download frames handed to the link
    QTest::newRow("step 1") << 1 << 1;
    QTest::newRow("an action's step 4") << 4 << 4;
    QTest::newRow("step 5, the last frame") << 5 << 7;
}

void TestDownload::failedWriteEndsTheDownloadUnfinished()
{
    QFETCH(int, failingStep);
    QFETCH(int, stepsSent);
    // Only download frames whose step byte equals failingStep fail; other frames, such as the
    // marker, are still written.
    backend->failWritesOf([failingStep](const QByteArray &frame) {
        return BoardFrames::commandOf(frame) == BoardFrames::Download && frame[4] == failingStep;
    });
    QSignalSpy finished(download.get(), &ActionGroupDownload::finished);
    download->start(7, moveFrames(3));
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].value<ActionGroupDownload::Outcome>(),
             ActionGroupDownload::Outcome::NotWritten);
    QVERIFY(!link->download);
    QVERIFY(Barrier::sendMarker(*link)); // nothing follows the failure
    QCOMPARE(lastFrame(backend->board()), Barrier::marker());
    // Still one: the failure finishes the download only once.
    QCOMPARE(finished.size(), 1);
    // stepsSent counts the failed frame handed to the link, which the board never received, hence
    // one fewer.
    QCOMPARE(downloadSteps(backend->board()).size(), stepsSent - 1); // the failed one never arrived
}

void TestDownload::cancelSendsNothingMore()
{
    QSignalSpy finished(download.get(), &ActionGroupDownload::finished);
    // Cancelling from the handler for action 1 leaves steps 1 to 3 and actions 0 and 1 as the last
    // frames sent.
    connect(download.get(), &ActionGroupDownload::actionSent, this, [this](int index) {
        if (index == 1)
            download->cancel();
    });
    download->start(9, moveFrames(5));
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].value<ActionGroupDownload::Outcome>(),
             ActionGroupDownload::Outcome::Cancelled);
    QVERIFY(!link->download);
    QVERIFY(Barrier::sendMarker(*link)); // the acknowledgement of the last frame moves nothing
    QCOMPARE(lastFrame(backend->board()), Barrier::marker());
    QCOMPARE(downloadSteps(backend->board()),
             (QList<QList<int>>{{1}, {2}, {3}, {4, 0, 0}, {4, 0, 1}}));
    QCOMPARE(finished.size(), 1);
}

QTEST_GUILESS_MAIN(TestDownload)
#include "tst_download.moc"
