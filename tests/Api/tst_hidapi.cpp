// The real USB path, HidapiBackend and HidDeviceIo, through hidapi's own
// functions: a stand-in for libhidapi lists the boards, takes the reports
// written and hands back the board's answers.
#include "Api/BoardFrames.h"
#include "Api/HidapiBackend.h"
#include "Api/usbHid.h"
#include "Barrier.h"
#include "Base/BundleEx.h"
#include "Classes/Logic/console/KvConsoleLogicOf.h"
#include "CliArguments.h"
#include "CliRunner.h"
#include "FakeHidapi.h"
#include "RecordingConsoleView.h"
#include "ScriptedPresenter.h"
#include "VirtualBoard.h"

#include <QTest>
#include <QTextStream>
#include <QThread>

namespace {

// The path the board is listed under; plugIn, pullOut and board() use it unless given another.
const std::string kBoardPath = "/dev/hidraw3";
constexpr int kReplyWaitMs = 300;

bool isMainThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// Keeps every call the link makes, in order. onMainThread is cleared by the first call that
// arrives off the main thread and is never set again, so one stray call fails the test's final
// check.
struct RecordingDelegate : UsbHidDelegate
{
    void usbhidDidMatch(const HidDevice &device) override
    {
        matched.append(device);
        onMainThread = onMainThread && isMainThread();
    }
    void usbhidDidRemove(const HidDevice &device) override
    {
        removed.append(device);
        onMainThread = onMainThread && isMainThread();
    }
    void usbhidDidReadServos(const BoardReplies::JoinedReading &reading) override
    {
        readings.append(reading);
        onMainThread = onMainThread && isMainThread();
    }

    QList<HidDevice> matched;
    QList<HidDevice> removed;
    QList<BoardReplies::JoinedReading> readings;
    bool onMainThread = true;
};

// Builds a board with only its path set. The other fields keep their defaults, which
// onlyTheBoardIsMatched treats as the identifying numbers the backend matches on.
FakeHidapi::Board board(const std::string &path = kBoardPath)
{
    FakeHidapi::Board board;
    board.path = path;
    return board;
}

QList<int> allServos()
{
    QList<int> ids;
    for (int id = 1; id <= BoardLimits::kServoCount; ++id)
        ids.append(id);
    return ids;
}

// Waits until the backend has listed the boards twice more. It lists them
// on the main thread: a listing counted here has had its effects.
[[nodiscard]] bool outlastRescans()
{
    // Counts from the listings already made and waits for two more: the first may have begun
    // before the caller's change, but the second began after it. The bound is two rescan periods
    // plus Barrier's margin; false means the two listings did not come in time.
    const long before = FakeHidapi::enumerations();
    return QTest::qWaitFor([before] { return FakeHidapi::enumerations() >= before + 2; },
                           HidapiBackend::kRescanMs * 2 + Barrier::kBoundMs);
}

} // namespace

class TestHidapi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void onlyTheBoardIsMatched();
    void framesGoOutAsReportsOfTheirOwnLength();
    void readingOfFortyServosIsJoinedFromItsReports();
    void boardThatCannotBeOpenedIsToldOnce();
    void cliNamesTheCauseAndTheMend();
    void removal_data();
    void removal();
    void boardComesBackOnce();
    void cliSucceedsOnlyOnWholeWrites_data();
    void cliSucceedsOnlyOnWholeWrites();
    void aStuckWriteDoesNotHoldTheClosing();

private:
    int runCli(const QStringList &words, QString &complaints);
    void plugIn(const FakeHidapi::Board &board = ::board());
    void pullOut(const std::string &path = kBoardPath);
    // The shared usbHid manager, not owned here. The same one serves every test, so cleanup must
    // leave it with no board, connection or reason.
    usbHid *link = nullptr;
    RecordingDelegate delegate;
    // Made fresh for each test; tests read its tips to see what the user was told.
    std::unique_ptr<ScriptedPresenter> presenter;
};

void TestHidapi::initTestCase()
{
    BundleEx::setLanguage(QStringLiteral("en"));
    FakeHidapi::reset();
    usbHid::setReplyWaitMs(kReplyWaitMs);
    usbHid::useBackend(std::make_unique<HidapiBackend>());
    link = usbHid::sharedManager();
    link->setDelegate(&delegate);
}

void TestHidapi::init()
{
    presenter = std::make_unique<ScriptedPresenter>();
    // Assigned over the same object, so every list and onMainThread start afresh while the link
    // keeps the pointer it was given in initTestCase.
    delegate = RecordingDelegate();
}

void TestHidapi::cleanup()
{
    FakeHidapi::reset(); // every board gone
    // Each wait is a QTRY because the backend only notices that the boards are gone on a later
    // rescan. The next test then starts with no connection, no unusable board and no handle open.
    QTRY_VERIFY(!link->connection());
    QTRY_VERIFY(!link->unusableReason());
    QTRY_COMPARE(FakeHidapi::openHandles(), 0);
    presenter.reset();
}

void TestHidapi::plugIn(const FakeHidapi::Board &board)
{
    FakeHidapi::attach(board);
    // Marks every servo as present on the new board, so a reading that asks for all of them gets
    // an answer for each.
    FakeHidapi::withVirtualBoard(board.path, [](VirtualBoard &virtualBoard) {
        for (int id = 1; id <= BoardLimits::kServoCount; ++id)
            virtualBoard.setConnected(id, true);
    });
    // A board that refuses to be opened never gives a connection, so waiting for one would only
    // run out the QTRY bound.
    if (!board.refusesOpen)
        QTRY_VERIFY(link->connection());
}

void TestHidapi::pullOut(const std::string &path)
{
    FakeHidapi::detach(path);
    QTRY_VERIFY(!link->connection());
}

void TestHidapi::onlyTheBoardIsMatched()
{
    // Same identifying numbers as the board but another product, at another path: only the product
    // can keep it from being matched.
    FakeHidapi::Board other = board("/dev/hidraw4");
    other.product = L"Other Device"; // the board's numbers, another product
    FakeHidapi::attach(other);
    plugIn();
    QVERIFY(outlastRescans());
    QCOMPARE(delegate.matched.size(), 1);
    QCOMPARE(delegate.matched.first().path, QString::fromStdString(kBoardPath));
    QCOMPARE(link->getManageRef()->matchingDevices().size(), 1);
    QCOMPARE(FakeHidapi::openHandles(), 2); // the reader's and the writer's
    QVERIFY(delegate.onMainThread);
}

void TestHidapi::framesGoOutAsReportsOfTheirOwnLength()
{
    plugIn();
    // Drops whatever went out while the board was being opened, so only the three frames below are
    // counted.
    FakeHidapi::clearWrites();
    const QList<QByteArray> frames{BoardFrames::moveOne(3, 750, 500), BoardFrames::resetAll(),
                                   BoardFrames::runGroup(7)};
    link->sendOneSteering(3, 750, 500);
    link->sendReSetAllSteer();
    link->sendActionsRun(7);
    QTRY_COMPARE(FakeHidapi::writes().size(), size_t(3));
    const std::vector<FakeHidapi::Written> written = FakeHidapi::writes();
    for (size_t i = 0; i < written.size(); ++i)
        QCOMPARE(written[i].report, QByteArray(1, '\0') + frames[qsizetype(i)]);
}

void TestHidapi::readingOfFortyServosIsJoinedFromItsReports()
{
    plugIn();
    link->sendReadAngle(allServos());
    // One JoinedReading for all forty servos, however many reports the board sent them in.
    QTRY_COMPARE(delegate.readings.size(), 1);
    const BoardReplies::JoinedReading &reading = delegate.readings.first();
    QCOMPARE(reading.readings.size(), 40);
    QVERIFY(reading.missing.isEmpty());
    QVERIFY(delegate.onMainThread);
    QVERIFY(presenter->tips.isEmpty());
}

void TestHidapi::boardThatCannotBeOpenedIsToldOnce()
{
    RecordingConsoleView screen(KvConsoleConfig::normal().servoCount);
    KvConsoleLogicOf<KvPwmModel> console(screen, *link);
    FakeHidapi::Board locked = board();
    locked.refusesOpen = true;
    plugIn(locked);
    QTRY_COMPARE(presenter->tips.size(), 1);
    QVERIFY(screen.boardUnusable); // the link label says the board is there, but not usable
    // After two more listings there is still one tip: the backend does not repeat the message each
    // time it finds the locked board again.
    QVERIFY(outlastRescans());
    QCOMPARE(presenter->tips.size(), 1);
    // The one tip carries both the error text and the name of the rules file that mends it.
    QVERIFY(presenter->tips.first().contains(QStringLiteral("Permission denied")));
    QVERIFY(presenter->tips.first().contains(QStringLiteral("70-calyxor.rules")));
    QCOMPARE(link->unusableReason(), std::optional(QStringLiteral("Permission denied")));
    QVERIFY(!link->connection());

    // Pulled and plugged in again: a new arrival, told again.
    FakeHidapi::detach(kBoardPath);
    QTRY_VERIFY(!link->unusableReason());
    QVERIFY(!screen.boardUnusable);
    plugIn(locked);
    QTRY_COMPARE(presenter->tips.size(), 2);
}

void TestHidapi::cliNamesTheCauseAndTheMend()
{
    FakeHidapi::Board locked = board();
    locked.refusesOpen = true;
    plugIn(locked);
    QString complaints;
    // The same locked board reached through the command-line runner: the status must be
    // BoardFailure, and the tool's prefix must appear once, so the cause and the mend come in a
    // single complaint.
    const int status = runCli({"move", "3", "750"}, complaints);
    QCOMPARE(status, int(CliRunner::BoardFailure));
    QVERIFY2(complaints.contains(QStringLiteral("Permission denied")), qPrintable(complaints));
    QVERIFY(complaints.contains(QStringLiteral("70-calyxor.rules")));
    QCOMPARE(complaints.count(QStringLiteral("calyxor-cli: ")), 1);
}

void TestHidapi::removal_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("idle") << "idle";
    QTest::newRow("during a burst of writes") << "burst";
    QTest::newRow("during a reading") << "reading";
}

void TestHidapi::removal()
{
    QFETCH(QString, when);
    plugIn();
    if (when == QStringLiteral("burst")) {
        // 200 moves cycle through servos 1 to 40 with positions 0 to 995 in steps of 5; for
        // example, i = 41 sends servo 2 to 205. The board is pulled while these may still be
        // queued.
        for (int i = 0; i < 200; ++i)
            link->sendOneSteering(1 + i % 40, i * 5, 0);
    } else if (when == QStringLiteral("reading")) {
        // With no reply, the reading stays open until the board is pulled, so the pull meets a
        // reading under way.
        FakeHidapi::setAnswer([](const std::string &, const QByteArray &) {
            return std::vector<QByteArray>{}; // the board says nothing
        });
        FakeHidapi::clearWrites();
        link->sendReadAngle({1, 2});
        // The request out, the board is waited for (a loaded machine may
        // not have written it yet, and then its write fails).
        QTRY_COMPARE(FakeHidapi::writes().size(), size_t(1));
    }
    pullOut();
    QCOMPARE(delegate.removed.size(), 1);
    QTRY_COMPARE(FakeHidapi::openHandles(), 0);
    // The reading's wait ended with the link: no time-out message later.
    QVERIFY(Barrier::outlastTimers(kReplyWaitMs));
    QVERIFY(delegate.readings.isEmpty());
    // A burst may leave at most one tip; idle and reading must leave none.
    QVERIFY2(presenter->tips.size() <= (when == QStringLiteral("burst") ? 1 : 0),
             qPrintable(presenter->tips.join(u'|')));
    QVERIFY(delegate.onMainThread);
}

void TestHidapi::boardComesBackOnce()
{
    plugIn();
    pullOut();
    plugIn();
    QVERIFY(outlastRescans());
    // Two matches for two arrivals, one removal, one device listed and two handles: the first
    // opening's handles were closed, not kept beside the new ones.
    QCOMPARE(delegate.matched.size(), 2);
    QCOMPARE(delegate.removed.size(), 1);
    QCOMPARE(link->getManageRef()->matchingDevices().size(), 1);
    QCOMPARE(FakeHidapi::openHandles(), 2);
    // Reopened: frames reach the board again.
    FakeHidapi::clearWrites();
    link->sendStopActions();
    QTRY_COMPARE(FakeHidapi::writes().size(), size_t(1));
}

int TestHidapi::runCli(const QStringList &words, QString &complaints)
{
    // A parse error ends the whole run through qFatal; only the test's own words reach it.
    QString error;
    const std::optional<CliArguments> arguments = CliArguments::parse(words, error);
    if (!arguments)
        qFatal("%s", qPrintable(error));
    QString printed;
    QTextStream out(&printed);
    QTextStream err(&complaints);
    int status = -1;
    {
        presenter.reset(); // the tool's own presenter speaks
        CliRunner runner(*arguments, out, err);
        link->setDelegate(&runner);
        status = runner.run(link);
        link->setDelegate(&delegate);
    }
    err.flush();
    presenter = std::make_unique<ScriptedPresenter>();
    return status;
}

// A report the device took only in part, or not at all, did not reach the
// board: the command fails, and says so once. So does a write that never
// returns.
void TestHidapi::cliSucceedsOnlyOnWholeWrites_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<FakeHidapi::WriteFault>("fault");
    // Four commands times four faults give sixteen rows, named like "move, one byte short".
    const QList<QStringList> commands{{"move", "3", "750"}, {"reset"}, {"run", "4"}, {"stop"}};
    const QList<std::pair<FakeHidapi::WriteFault, const char *>> faults{
        {FakeHidapi::WriteFault::None, "whole"},
        {FakeHidapi::WriteFault::Short, "one byte short"},
        {FakeHidapi::WriteFault::Nothing, "nothing taken"},
        {FakeHidapi::WriteFault::Blocks, "never returns"},
    };
    for (const QStringList &command : commands)
        for (const auto &[fault, name] : faults)
            QTest::addRow("%s, %s", qPrintable(command.first()), name) << command << fault;
}

void TestHidapi::cliSucceedsOnlyOnWholeWrites()
{
    QFETCH(QStringList, words);
    QFETCH(FakeHidapi::WriteFault, fault);
    plugIn();
    FakeHidapi::setWriteFault(fault);
    QString complaints;
    const int status = runCli(words, complaints);
    const bool whole = fault == FakeHidapi::WriteFault::None;
    // The status is Success exactly when the whole report was taken, and any other fault yields
    // one complaint.
    QVERIFY2((status == CliRunner::Success) == whole, qPrintable(complaints));
    QCOMPARE(complaints.count(QStringLiteral("calyxor-cli: ")), whole ? 0 : 1);
    // Text that holds a line break must end with one, so the complaint is a finished line.
    QVERIFY(!complaints.contains(u'\n') || complaints.endsWith(u'\n'));
    // Lets a write held by Blocks return, so cleanup can see every handle closed.
    FakeHidapi::releaseBlockedWrites();
}

// A device whose write never returns is closed all the same: the reader
// goes, and the writer closes its handle once its write comes back.
void TestHidapi::aStuckWriteDoesNotHoldTheClosing()
{
    plugIn();
    FakeHidapi::setWriteFault(FakeHidapi::WriteFault::Blocks);
    link->sendStopActions();
    link->sendStopActions(); // queued behind the stuck one
    // Only the first write is held; the second waits behind it and is not counted.
    QTRY_COMPARE(FakeHidapi::blockedWrites(), 1);
    pullOut(); // waits (within QTRY's bound) for the device to be closed
    // The reader's handle is closed, while the writer's stays open as long as its write is stuck.
    QCOMPARE(FakeHidapi::openHandles(), 1); // the stuck writer's
    FakeHidapi::releaseBlockedWrites();
    QTRY_COMPARE(FakeHidapi::openHandles(), 0);
    QCOMPARE(FakeHidapi::blockedWrites(), 0);
}

QTEST_GUILESS_MAIN(TestHidapi)
#include "tst_hidapi.moc"
