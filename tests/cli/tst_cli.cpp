#include "CliArguments.h"
#include "ProgramRun.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

using ProgramRun::actionFile;
using Outcome = ProgramRun::Outcome;

Outcome runCli(const QStringList &arguments)
{
    return ProgramRun::run(QStringLiteral(CALYXOR_CLI), arguments);
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void moveWithFramesPrintsTheFrame();
    void downloadCompletesTheFiveSteps();
    void dumpListsTheActions();
    void readsAnswerFromTheBoard_data();
    void readsAnswerFromTheBoard();
    void eraseNeedsConfirmation();
    void statuses_data();
    void statuses();
    void helpAndVersion_data();
    void helpAndVersion();

private:
    QTemporaryDir folder;
    QString twoActions;
};

void TestCli::initTestCase()
{
    QVERIFY(folder.isValid());
    twoActions = folder.filePath(QStringLiteral("two.rob"));
    QFile file(twoActions);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(actionFile({{1000, {{1, 500}, {2, 730}}}, {500, {{3, 100}}}}));
}

void TestCli::moveWithFramesPrintsTheFrame()
{
    const Outcome run = runCli({"--virtual", "--frames", "move", "3", "750", "500"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out.trimmed(), QStringLiteral("55 55 07 02 03 EE 02 F4 01"));
    QCOMPARE(run.err, QString());
}

void TestCli::downloadCompletesTheFiveSteps()
{
    const Outcome run = runCli({"--virtual", "--frames", "download", twoActions, "7"});
    QCOMPARE(run.status, 0);
    QStringList steps;
    for (const QString &line : run.out.split(u'\n', Qt::SkipEmptyParts))
        if (line.startsWith(QStringLiteral("55 55")) && line.mid(9, 2) == QStringLiteral("05"))
            steps.append(line.mid(12, 2));
    QCOMPARE(steps, (QStringList{"01", "02", "03", "04", "04", "05"}));
    // Steps 1 to 3 and each of the two actions acknowledged before the next went out.
    QVERIFY(run.out.count(QStringLiteral("< 55 55 03 05")) >= 5);
    QCOMPARE(run.out.count(QStringLiteral("< 55 55 03 05 04")), 2);
    // Success is told only once step 5 was written.
    const qsizetype done = run.out.indexOf(QStringLiteral("downloaded 2 actions into group 7"));
    QVERIFY(done > run.out.indexOf(QStringLiteral("55 55 04 05 05")));
}

void TestCli::dumpListsTheActions()
{
    const Outcome run = runCli({"dump", twoActions});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("1 1000 #1 P500 #2 P730\n2 500 #3 P100\n"));
}

void TestCli::readsAnswerFromTheBoard_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::newRow("positions") << QStringList{"--virtual", "read-positions", "1", "2"}
                               << "1 500\n2 500\n";
    QTest::newRow("deviations") << QStringList{"--virtual", "read-deviations", "5"} << "5 0\n";
}

void TestCli::readsAnswerFromTheBoard()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    const Outcome run = runCli(arguments);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QCOMPARE(run.out, out);
}

void TestCli::eraseNeedsConfirmation()
{
    const Outcome unconfirmed = runCli({"--virtual", "--frames", "erase", "all"});
    QCOMPARE(unconfirmed.status, 1);
    QVERIFY(!unconfirmed.out.contains(QStringLiteral("55 55 03 08")));
    QCOMPARE(unconfirmed.err.count(u'\n'), 1);

    const Outcome confirmed = runCli({"--virtual", "--frames", "erase", "all", "--yes"});
    QCOMPARE(confirmed.status, 0);
    QVERIFY(confirmed.out.contains(QStringLiteral("55 55 03 08 FF")));
    QVERIFY(confirmed.out.contains(QStringLiteral("< 55 55 02 08")));
}

void TestCli::statuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::newRow("servo info") << QStringList{"--virtual", "servo-info"} << 0;
    QTest::newRow("run") << QStringList{"--virtual", "run", "3"} << 0;
    QTest::newRow("stop") << QStringList{"--virtual", "stop"} << 0;
    QTest::newRow("reset") << QStringList{"--virtual", "reset"} << 0;
    QTest::newRow("list virtual") << QStringList{"--virtual", "list"} << 0;
    QTest::newRow("no board here") << QStringList{"move", "1", "500"} << 1;
    QTest::newRow("no command") << QStringList{} << 2;
    QTest::newRow("unknown command") << QStringList{"fly"} << 2;
    QTest::newRow("unknown option") << QStringList{"--fast", "stop"} << 2;
    QTest::newRow("servo 41") << QStringList{"--virtual", "move", "41", "500"} << 2;
    QTest::newRow("position 1001") << QStringList{"--virtual", "move", "1", "1001"} << 2;
    QTest::newRow("group 231") << QStringList{"--virtual", "run", "231"} << 2;
    QTest::newRow("group in words") << QStringList{"--virtual", "erase", "some"} << 2;
    QTest::newRow("missing operand") << QStringList{"--virtual", "download", "x.rob"} << 2;
    QTest::newRow("usage before board") << QStringList{"move", "0", "500"} << 2;
    QTest::newRow("missing file") << QStringList{"dump", "/nonexistent/a.rob"} << 3;
    QTest::newRow("missing file to download")
        << QStringList{"--virtual", "download", "/nonexistent/a.rob", "1"} << 3;
    // Files that never end are read no further than the longest action file.
    QTest::newRow("dump of an endless file") << QStringList{"dump", "/dev/zero"} << 3;
    QTest::newRow("download of an endless file")
        << QStringList{"--virtual", "download", "/dev/zero", "7"} << 3;
    QStringList fortyOne{"--virtual", "read-positions"};
    for (int id = 1; id <= 41; ++id)
        fortyOne.append(QString::number(id % 40 + 1));
    QTest::newRow("41 servos to read") << fortyOne << 2;
    fortyOne[1] = QStringLiteral("read-deviations");
    QTest::newRow("41 deviations to read") << fortyOne << 2;
}

void TestCli::statuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    const Outcome run = runCli(arguments);
    QVERIFY2(run.status == status, qPrintable(QStringLiteral("status %1: %2").arg(run.status).arg(run.err)));
    if (status != 0) {
        QVERIFY2(run.err.startsWith(QStringLiteral("calyxor-cli: ")), qPrintable(run.err));
    }
}

void TestCli::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    const QString usage = CliArguments::usage();
    QTest::newRow("help") << QStringList{"--help"} << usage;
    QTest::newRow("short help") << QStringList{"-h"} << usage;
    QTest::newRow("help in the middle of a command") << QStringList{"download", "--help"} << usage;
    QTest::newRow("help despite a mistake") << QStringList{"--fast", "--help"} << usage;
    QTest::newRow("version") << QStringList{"--version"} << "calyxor-cli " CALYXOR_VERSION "\n";
}

// Asked for, help and version are answers, not complaints: stdout and success.
void TestCli::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    const Outcome run = runCli(arguments);
    QVERIFY2(run.status == 0, qPrintable(run.explained()));
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, QString());
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
