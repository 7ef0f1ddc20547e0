// Every board operation of the console and of calyxor-cli, under every fault
// the virtual board can play: no reply, a reply after the wait ran out, one
// just inside it, a malformed reply, every reply twice, a refused first or
// last download step, failing writes, writes that hang, the board pulled
// before or during the operation, and pulled and plugged in again. Whatever
// happens: the operation ends within its bound, success is never claimed
// when it did not happen, the user hears exactly the expected message (one,
// where there is news), the flags and buttons are as before, and nothing is
// sent once the link went down.
#include "Api/BoardFrames.h"
#include "Api/ServoReadingCollector.h"
#include "Barrier.h"
#include "Base/BundleEx.h"
#include "Classes/Logic/board/ActionGroupDownload.h"
#include "CliArguments.h"
#include "CliRunner.h"
#include "ConsoleFixture.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

namespace {

constexpr int kReplyWaitMs = 150;
constexpr int kLateMs = kReplyWaitMs * 2;
// Inside the wait, with room for the reply's trip: the board's delay only
// starts once the writer thread has sent the request, and the reply then
// crosses the reader thread; on a loaded machine under a sanitizer both
// take milliseconds, and a thinner margin made the case fail now and then.
constexpr int kJustInTimeMs = kReplyWaitMs * 4 / 5;
constexpr int kBoundMs = 3000; // no operation may take longer to end

enum class Fault
{
    None,
    NoReply,
    LateReply,
    JustInTimeReply,
    MalformedReply,
    RepeatedReplies,
    RefusedStep,
    RefusedLastStep,
    FailingWrite,
    HangingWrite,
    UnplugBefore,
    UnplugDuring,
    Replug,
};

const QList<std::pair<Fault, const char *>> kFaults{
    {Fault::None, "no fault"},
    {Fault::NoReply, "no reply"},
    {Fault::LateReply, "late reply"},
    {Fault::JustInTimeReply, "reply just inside its wait"},
    {Fault::MalformedReply, "malformed reply"},
    {Fault::RepeatedReplies, "every reply twice"},
    {Fault::RefusedStep, "refused step"},
    {Fault::RefusedLastStep, "refused last step"},
    {Fault::FailingWrite, "failing write"},
    {Fault::HangingWrite, "hanging write"},
    {Fault::UnplugBefore, "unplugged before"},
    {Fault::UnplugDuring, "unplugged during"},
    {Fault::Replug, "unplugged and plugged in again"},
};

// One operation: how it is started, the command whose replies the faults
// hit (-1: the board answers nothing), and what the user is told.
struct Operation
{
    const char *name;
    int tag = 0; // the console's button; 0 for the row and play paths
    int replyCommand = -1;
    const char *success = "";
    const char *silence = ""; // when the board does not answer
    bool gated = true;        // refused with "connect_robot" without a board
};

const QList<Operation> kOperations{
    {"move", 0, -1, "", "", false},
    {"read positions", KvConsoleLogic::kTagReadAngle, BoardFrames::ReadPositions, "read_success",
     "wait_timeout"},
    {"read deviations", KvConsoleLogic::kTagReadDeviation, BoardFrames::ReadDeviations,
     "read_success", "read_timeout"},
    {"store deviations", KvConsoleLogic::kTagDownloadDeviation, BoardFrames::StoreDeviations, "",
     "wait_timeout"},
    {"erase one group", KvConsoleLogic::kTagSingleErase, BoardFrames::EraseGroup, "erase_success",
     "erase_fail"},
    {"erase all groups", KvConsoleLogic::kTagAllErase, BoardFrames::EraseGroup, "erase_success",
     "erase_fail"},
    {"run group", KvConsoleLogic::kTagRunAction},
    {"stop group", KvConsoleLogic::kTagStopActions},
    {"online run", KvConsoleLogic::kTagRunOnline, -1, "run_over"},
    {"single play", 0, -1, "", "", false},
    {"download", KvConsoleLogic::kTagDownload, BoardFrames::Download, "download_success",
     "download_no_answer"},
};

QStringList keys(std::initializer_list<const char *> names)
{
    QStringList texts;
    for (const char *name : names)
        if (*name)
            texts.append(KvLocalized(QString::fromLatin1(name)));
    return texts;
}

bool answersNothing(const Operation &op)
{
    return op.replyCommand < 0;
}

QStringList expectedMessages(const Operation &op, Fault fault)
{
    const bool erase = op.replyCommand == BoardFrames::EraseGroup;
    const bool run = op.tag == KvConsoleLogic::kTagRunOnline;
    switch (fault) {
    case Fault::None:
    case Fault::JustInTimeReply:
    case Fault::RepeatedReplies:
        return keys({op.success});
    case Fault::NoReply:
    case Fault::LateReply:
    case Fault::MalformedReply:
    case Fault::HangingWrite:
        return answersNothing(op) ? keys({op.success}) : keys({op.silence});
    case Fault::RefusedStep:
    case Fault::RefusedLastStep:
        return op.tag == KvConsoleLogic::kTagDownload ? keys({op.silence}) : keys({op.success});
    case Fault::FailingWrite:
        return keys({erase ? "erase_fail" : "send_fail"});
    case Fault::UnplugBefore:
        return op.gated ? keys({"connect_robot"}) : QStringList{};
    case Fault::UnplugDuring:
    case Fault::Replug:
        return run ? keys({"stop_run"}) : QStringList{};
    }
    return {};
}

} // namespace

class TestFaultMatrix : public QObject, private ConsoleFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void consoleOperationUnderFault_data();
    void consoleOperationUnderFault();
    void cliCommandUnderFault_data();
    void cliCommandUnderFault();

private:
    void applyBefore(Fault fault, int command);
    void applyDuring(Fault fault);
    void start(const Operation &op);
    // The console at rest: no run (its thread holds none), no download, no
    // reading pending.
    bool atRest() const;
    // Stray news comes from timers no longer than a late reply's, or from a
    // reply wait that such a reply, when it comes, arms: past both.
    static bool outlastStrayNews();
    QTemporaryDir folder;
};

void TestFaultMatrix::initTestCase()
{
    installLink();
    usbHid::setReplyWaitMs(kReplyWaitMs);
    ActionGroupDownload::setAcknowledgementTimeoutMs(kReplyWaitMs);
    QVERIFY(folder.isValid());
}

void TestFaultMatrix::cleanup()
{
    dropConsole();
    backend->setWritesFail(false);
    backend->setWritesHang(false);
    link.board().clearFaults();
    link.setLink(true);
}

void TestFaultMatrix::applyBefore(Fault fault, int command)
{
    VirtualBoard &board = link.board();
    switch (fault) {
    case Fault::NoReply:
        if (command >= 0)
            board.dropReplies(command);
        break;
    case Fault::LateReply:
        if (command >= 0)
            board.delayReplies(command, kLateMs);
        break;
    case Fault::JustInTimeReply:
        if (command >= 0)
            board.delayReplies(command, kJustInTimeMs);
        break;
    case Fault::MalformedReply:
        if (command >= 0)
            board.malformReplies(command);
        break;
    case Fault::RepeatedReplies:
        if (command >= 0)
            board.repeatReplies(command);
        break;
    case Fault::RefusedStep:
        board.refuseDownloadStep(1);
        break;
    case Fault::RefusedLastStep:
        board.refuseDownloadStep(5);
        break;
    case Fault::FailingWrite:
        backend->setWritesFail(true);
        break;
    case Fault::HangingWrite:
        backend->setWritesHang(true);
        break;
    case Fault::UnplugBefore:
        link.setLink(false);
        break;
    case Fault::None:
    case Fault::UnplugDuring:
    case Fault::Replug:
        break;
    }
}

void TestFaultMatrix::applyDuring(Fault fault)
{
    if (fault != Fault::UnplugDuring && fault != Fault::Replug)
        return;
    backend->unplug();
    link.takeFrames();
    if (fault == Fault::Replug)
        backend->plug();
}

void TestFaultMatrix::start(const Operation &op)
{
    if (op.tag == 0 && QByteArray(op.name) == "move")
        logic->sliderTextFieldView(3, 700, KvConsoleLogic::kMovePosition);
    else if (op.tag == 0)
        logic->play(0);
    else
        logic->buttonClick(op.tag);
}

bool TestFaultMatrix::atRest() const
{
    return logic->runStopped() && logic->onlineRun().isIdle() && !hid->download &&
           !logic->groupDownload().isRunning();
}

bool TestFaultMatrix::outlastStrayNews()
{
    return Barrier::outlastTimers(kLateMs) && Barrier::outlastTimers(kReplyWaitMs);
}

void TestFaultMatrix::consoleOperationUnderFault_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<Fault>("fault");
    for (qsizetype o = 0; o < kOperations.size(); ++o)
        for (const auto &[fault, faultName] : kFaults)
            QTest::addRow("%s, %s", kOperations[o].name, faultName) << int(o) << fault;
}

void TestFaultMatrix::consoleOperationUnderFault()
{
    QFETCH(int, operation);
    QFETCH(Fault, fault);
    const Operation &op = kOperations[operation];

    makeConsole();
    showAndSetUp();
    for (int id = 1; id <= BoardLimits::kServoCount; ++id)
        link.board().setConnected(id, true);
    view->timeText = QStringLiteral("100");
    logic->buttonClick(KvConsoleLogic::kTagAddAction);
    logic->buttonClick(KvConsoleLogic::kTagAddAction);
    presenter->defaultAnswer = true;
    presenter->tips.clear();
    link.takeFrames();

    applyBefore(fault, op.replyCommand);
    QElapsedTimer ending;
    ending.start();
    start(op);
    applyDuring(fault);

    const QStringList expected = expectedMessages(op, fault);
    QTRY_VERIFY_WITH_TIMEOUT(atRest() && presenter->tips.size() >= expected.size(), kBoundMs);
    const qint64 endedMs = ending.elapsed();
    QVERIFY(outlastStrayNews());
    QCOMPARE(presenter->tips, expected);
    QVERIFY(atRest());
    QVERIFY(endedMs < kBoundMs + kLateMs); // the bound, give or take QTRY's last look
    QVERIFY(view->runTitle.isEmpty() || view->runTitle == QStringLiteral("run_online"));
    QVERIFY(!view->downloadBusy.value_or(false));
    QCOMPARE(logic->checkState(KvConsoleLogic::kTagAddAction), true);
    if (fault == Fault::UnplugDuring || fault == Fault::Replug || fault == Fault::UnplugBefore)
        QVERIFY2(link.takeFrames().isEmpty(), "a frame went out after the link went down");
}

// --- calyxor-cli, run in this process over the same link

namespace {

struct CliCase
{
    const char *name;
    QStringList arguments;
    int replyCommand = -1;
    bool answered = false; // succeeds only on the board's answer
};

QList<CliCase> cliCases(const QString &file)
{
    return {
        {"move", {"move", "3", "750"}},
        {"read-positions", {"read-positions", "1", "2"}, BoardFrames::ReadPositions, true},
        {"read-deviations", {"read-deviations", "1"}, BoardFrames::ReadDeviations, true},
        {"erase", {"--yes", "erase", "3"}, BoardFrames::EraseGroup, true},
        {"run", {"run", "3"}},
        {"stop", {"stop"}},
        {"download", {"download", file, "7"}, BoardFrames::Download, true},
        {"servo-info", {"servo-info"}, BoardFrames::ReadServoInfo, true},
    };
}

} // namespace

void TestFaultMatrix::cliCommandUnderFault_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<Fault>("fault");
    const QList<CliCase> cases = cliCases({});
    for (qsizetype c = 0; c < cases.size(); ++c)
        for (const auto &[fault, faultName] : kFaults)
            QTest::addRow("%s, %s", cases[c].name, faultName) << int(c) << fault;
}

void TestFaultMatrix::cliCommandUnderFault()
{
    QFETCH(int, command);
    QFETCH(Fault, fault);
    const QString file = folder.filePath(QStringLiteral("two.rob"));
    if (!QFile::exists(file)) {
        makeConsole();
        logic->buttonClick(KvConsoleLogic::kTagAddAction);
        logic->buttonClick(KvConsoleLogic::kTagAddAction);
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(KvTools::changeToData(logic->dataArray()));
        dropConsole();
    }
    const CliCase cli = cliCases(file)[command];
    QString error;
    const std::optional<CliArguments> arguments = CliArguments::parse(cli.arguments, error);
    QVERIFY2(arguments, qPrintable(error));

    link.takeFrames();
    applyBefore(fault, cli.replyCommand);
    QString printed;
    QString complaints;
    QTextStream out(&printed);
    QTextStream err(&complaints);
    int status = -1;
    QElapsedTimer ending;
    ending.start();
    {
        CliRunner runner(*arguments, out, err);
        hid->setDelegate(&runner);
        QTimer::singleShot(0, [this, fault] { applyDuring(fault); });
        status = runner.run(hid);
        hid->setDelegate(nullptr);
    }
    err.flush();
    QVERIFY(ending.elapsed() < kBoundMs);

    // Which faults leave the command without what it needs.
    const bool linkLost = fault == Fault::UnplugBefore || fault == Fault::UnplugDuring ||
                          fault == Fault::Replug || fault == Fault::FailingWrite ||
                          fault == Fault::HangingWrite;
    const bool refusedDownload = (fault == Fault::RefusedStep || fault == Fault::RefusedLastStep) &&
                                 cli.replyCommand == BoardFrames::Download;
    const bool noAnswer = cli.answered && (fault == Fault::NoReply || fault == Fault::LateReply ||
                                           fault == Fault::MalformedReply || refusedDownload);
    const bool fails = linkLost || noAnswer;
    QVERIFY2((status == CliRunner::Success) != fails,
             qPrintable(QStringLiteral("status %1: %2").arg(status).arg(complaints)));
    // One line for one failure, none for a success.
    QCOMPARE(complaints.count(QStringLiteral("calyxor-cli: ")), fails ? 1 : 0);
    QVERIFY(!hid->download);
    if (fault == Fault::LateReply)
        QVERIFY(Barrier::outlastTimers(kLateMs)); // the late answer must not land in the next case
    if (linkLost && fault != Fault::FailingWrite && fault != Fault::HangingWrite) {
        QVERIFY(outlastStrayNews());
        QVERIFY2(link.takeFrames().isEmpty(), "a frame went out after the link went down");
    }
}

QTEST_MAIN(TestFaultMatrix)
#include "tst_faultmatrix.moc"
