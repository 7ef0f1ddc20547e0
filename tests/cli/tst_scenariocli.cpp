// calyxor-cli with the virtual board set up from scenario files.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kScenarioVariable = QStringLiteral("CALYXOR_VIRTUAL_BOARD_SCENARIO");

struct Outcome
{
    int status = -1;
    QString out;
    QString err;
};

// environment: variables set for this run, over the test's own.
Outcome runCli(const QStringList &arguments, const QMap<QString, QString> &environment = {})
{
    QProcess cli;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.remove(QStringLiteral("DISPLAY"));
    variables.remove(kScenarioVariable);
    for (auto variable = environment.cbegin(); variable != environment.cend(); ++variable)
        variables.insert(variable.key(), variable.value());
    cli.setProcessEnvironment(variables);
    cli.setStandardInputFile(QProcess::nullDevice());
    cli.start(QStringLiteral(CALYXOR_CLI), arguments);
    if (!cli.waitForFinished(60000))
        return {};
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            QString::fromUtf8(cli.readAllStandardOutput()),
            QString::fromUtf8(cli.readAllStandardError())};
}

QString explained(const Outcome &run)
{
    return QStringLiteral("status %1, out: %2, err: %3").arg(run.status).arg(run.out, run.err);
}

} // namespace

class TestScenarioCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void scenarioSetsUpTheBoard_data();
    void scenarioSetsUpTheBoard();
    void unusableScenarioIsAUsageError_data();
    void unusableScenarioIsAUsageError();

private:
    QString write(const QString &name, const QByteArray &text);

    QTemporaryDir folder;
    QString twoServos;
    QString badPosition;
};

QString TestScenarioCli::write(const QString &name, const QByteArray &text)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestScenarioCli::initTestCase()
{
    QVERIFY(folder.isValid());
    twoServos = write(QStringLiteral("two.json"),
                      R"({"servos": [{"id": 3, "position": 120}, {"id": 7, "position": 880}]})");
    badPosition = write(QStringLiteral("bad.json"),
                        "{\n  \"servos\": [\n    {\"id\": 3,\n     \"position\": 1200}\n  ]\n}\n");
}

void TestScenarioCli::scenarioSetsUpTheBoard_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("scenarioVariable"); // TWO and BAD stand for the files
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");

    const QStringList read{"read-positions", "3", "7"};
    QTest::newRow("--scenario FILE")
        << QStringList{"--scenario", "TWO"} + read << "" << 0 << "3 120\n7 880\n";
    QTest::newRow("--scenario=FILE")
        << QStringList{"--scenario=TWO"} + read << "" << 0 << "3 120\n7 880\n";
    QTest::newRow("with --virtual too")
        << QStringList{"--virtual", "--scenario", "TWO"} + read << "" << 0 << "3 120\n7 880\n";
    QTest::newRow("servos not in it do not answer")
        << QStringList{"--scenario", "TWO", "read-positions", "2", "3"} << "" << 1 << "3 120\n";
    QTest::newRow("the environment's, with --virtual")
        << QStringList{"--virtual"} + read << "TWO" << 0 << "3 120\n7 880\n";
    QTest::newRow("the command line's over the environment's")
        << QStringList{"--scenario", "TWO"} + read << "BAD" << 0 << "3 120\n7 880\n";
    // A script meant for the real board is not turned to a virtual one.
    QTest::newRow("the environment's is not read without --virtual") << read << "BAD" << 1 << "";
}

void TestScenarioCli::scenarioSetsUpTheBoard()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, scenarioVariable);
    QFETCH(int, status);
    QFETCH(QString, out);
    const auto named = [this](QString text) {
        return text.replace(QStringLiteral("TWO"), twoServos)
            .replace(QStringLiteral("BAD"), badPosition);
    };
    for (QString &argument : arguments)
        argument = named(argument);
    QMap<QString, QString> environment;
    if (!scenarioVariable.isEmpty())
        environment.insert(kScenarioVariable, named(scenarioVariable));

    const Outcome run = runCli(arguments, environment);

    QVERIFY2(run.status == status, qPrintable(explained(run)));
    QCOMPARE(run.out, out);
}

void TestScenarioCli::unusableScenarioIsAUsageError_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("inEnvironment");
    QTest::addColumn<QString>("message"); // after "calyxor-cli: "; FILE stands for the file

    QTest::newRow("out of range") << QStringList{"--scenario", "FILE", "servo-info"} << false
                                  << "FILE:4: servos[0].position: must be a whole number";
    QTest::newRow("out of range, in the environment")
        << QStringList{"--virtual", "servo-info"} << true
        << "FILE:4: servos[0].position: must be a whole number";
    QTest::newRow("even for a command that needs no board")
        << QStringList{"--scenario", "FILE", "dump", "x.rob"} << false << "FILE:4: ";
    QTest::newRow("missing file") << QStringList{"--scenario", "/nonexistent/a.json", "stop"}
                                  << false << "/nonexistent/a.json: cannot be read";
    QTest::newRow("no file named")
        << QStringList{"stop", "--scenario"} << false << "--scenario needs a file";
}

void TestScenarioCli::unusableScenarioIsAUsageError()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, inEnvironment);
    QFETCH(QString, message);
    arguments.replaceInStrings(QStringLiteral("FILE"), badPosition);
    QMap<QString, QString> environment;
    if (inEnvironment)
        environment.insert(kScenarioVariable, badPosition);

    const Outcome run = runCli(arguments, environment);

    QVERIFY2(run.status == 2, qPrintable(explained(run)));
    QVERIFY2(
        run.err.startsWith(QStringLiteral("calyxor-cli: ") + message.replace("FILE", badPosition)),
        qPrintable(run.err));
    QCOMPARE(run.out, QString());
}

QTEST_GUILESS_MAIN(TestScenarioCli)
#include "tst_scenariocli.moc"
