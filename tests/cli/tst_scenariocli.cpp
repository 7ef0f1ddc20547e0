// calyxor-cli with the virtual board set up from scenario files.
#include "ProgramRun.h"
#include "ScenarioFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Environment variable naming a scenario file for the virtual board.
const QString kScenarioVariable = QStringLiteral("CALYXOR_VIRTUAL_BOARD_SCENARIO");

using Outcome = ProgramRun::Outcome;

// environment: variables set for this run, over the test's own.
Outcome runCli(const QStringList &arguments, const QMap<QString, QString> &environment = {})
{
    // The scenario variable's name is passed to ProgramRun::run along with the variables set for
    // this run.
    return ProgramRun::run(QStringLiteral(CALYXOR_CLI), arguments, environment, {kScenarioVariable});
}

// An action file of `count` actions, each moving servo 1.
QByteArray actionFile(int count)
{
    // Every action takes 100 ms and moves servo 1 to 300 plus its index, so 20 actions give
    // positions 300 to 319.
    QList<QPair<int, QList<QPair<int, int>>>> actions;
    for (int action = 0; action < count; ++action)
        actions.append({100, {{1, 300 + action}}});
    return ProgramRun::actionFile(actions);
}

QString readyScenario(const QString &name)
{
    // Scenario files kept in the source tree under sim/scenarios, found through the
    // CALYXOR_SOURCE_DIR build definition.
    return QStringLiteral(CALYXOR_SOURCE_DIR "/sim/scenarios/") + name;
}

// "ID POSITION" lines of the servos the scenario lists, as read-positions prints them.
QString positionsIn(const QString &scenario)
{
    // A scenario that cannot be opened gives empty text, so a row expecting its positions fails on
    // the output comparison.
    QFile file(readyScenario(scenario));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString lines;
    // Builds one line per entry of the "servos" array in the file's order.
    for (const QJsonValue servo : QJsonDocument::fromJson(file.readAll())["servos"].toArray())
        lines += QStringLiteral("%1 %2\n").arg(servo["id"].toInt()).arg(servo["position"].toInt());
    return lines;
}

// Both ends are included; first greater than last gives an empty list.
QStringList servoIds(int first, int last)
{
    QStringList ids;
    for (int id = first; id <= last; ++id)
        ids.append(QString::number(id));
    return ids;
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
    void unreadableScenarioIsAFileError_data();
    void unreadableScenarioIsAFileError();
    void readyScenarios_data();
    void readyScenarios();

private:
    // Writes the text under the given name in the temporary folder and returns the file's path.
    QString write(const QString &name, const QByteArray &text);

    // Holds the scenario and action files written in initTestCase for the whole run.
    QTemporaryDir folder;
    QString twoServos;
    QString badPosition;
    QString twentyActions;
};

QString TestScenarioCli::write(const QString &name, const QByteArray &text)
{
    return ScenarioFiles::write(folder, name, text);
}

void TestScenarioCli::initTestCase()
{
    QVERIFY(folder.isValid());
    // Servo 3 at 120 and servo 7 at 880; the board rows expect exactly these answers.
    twoServos = write(QStringLiteral("two.json"),
                      R"({"servos": [{"id": 3, "position": 120}, {"id": 7, "position": 880}]})");
    twentyActions = write(QStringLiteral("twenty.rob"), actionFile(20));
    // The position 1200 sits on the file's fourth line, which is the line the error messages below
    // name as "FILE:4:".
    badPosition = write(QStringLiteral("bad.json"),
                        "{\n  \"servos\": [\n    {\"id\": 3,\n     \"position\": 1200}\n  ]\n}\n");
}

void TestScenarioCli::scenarioSetsUpTheBoard_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Empty means the variable is not set for the run.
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
    // Servo 2 is not in the scenario, yet servo 3 is still read and printed; the missing answer
    // makes the status 1.
    QTest::newRow("servos not in it do not answer")
        << QStringList{"--scenario", "TWO", "read-positions", "2", "3"} << "" << 1 << "3 120\n";
    QTest::newRow("the environment's, with --virtual")
        << QStringList{"--virtual"} + read << "TWO" << 0 << "3 120\n7 880\n";
    // The bad file in the environment would fail with 2 if it were read, so success shows the
    // command line's scenario replaces it unread.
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
    // Replaces the placeholders with the real paths, in arguments and in the variable alike.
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

    QVERIFY2(run.status == status, qPrintable(run.explained()));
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
    // dump needs no board, yet a bad scenario still fails the run with 2, so the scenario is
    // checked before the command runs.
    QTest::newRow("even for a command that needs no board")
        << QStringList{"--scenario", "FILE", "dump", "x.rob"} << false << "FILE:4: ";
    // --scenario as the last word leaves it without a file.
    QTest::newRow("no file named")
        << QStringList{"stop", "--scenario"} << false << "--scenario needs a file";
}

void TestScenarioCli::unusableScenarioIsAUsageError()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, inEnvironment);
    QFETCH(QString, message);
    // The placeholder is replaced both in the arguments and in the expected message.
    arguments.replaceInStrings(QStringLiteral("FILE"), badPosition);
    QMap<QString, QString> environment;
    if (inEnvironment)
        environment.insert(kScenarioVariable, badPosition);

    const Outcome run = runCli(arguments, environment);

    QVERIFY2(run.status == 2, qPrintable(run.explained()));
    QVERIFY2(
        run.err.startsWith(QStringLiteral("calyxor-cli: ") + message.replace("FILE", badPosition)),
        qPrintable(run.err));
    // A refused scenario prints nothing to standard output.
    QCOMPARE(run.out, QString());
}

void TestScenarioCli::readyScenarios_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("arguments"); // ACTIONS stands for an action file
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err"); // part of it

    // Reads all 40 servos; the expected output comes from the scenario file itself.
    QTest::newRow("full board") << "full-board.json"
                                << QStringList{"read-positions"} + servoIds(1, 40) << 0
                                << positionsIn("full-board.json") << "";
    // Servos 1 to 16 answer and print their positions; servo 17 does not, which gives status 1.
    QTest::newRow("robot-16") << "robot-16.json" << QStringList{"read-positions"} + servoIds(1, 17)
                              << 1 << positionsIn("robot-16.json") << "no answer from servo 17";
    QTest::newRow("lone bus servo")
        << "lone-bus-servo.json" << QStringList{"servo-info"} << 0
        << "id 1\nangle_limit 100 900\nvoltage_limit_mv 6000 8400\ntemperature_limit 80\n"
           "led on\nled_alarms stall,over-temperature\ndeviation 0\nposition 500\n"
           "temperature 33\nvoltage_mv 7600\n"
        << "";
    QTest::newRow("two bus servos")
        << "two-bus-servos.json" << QStringList{"read-positions", "1", "2", "3"} << 1
        << "1 320\n2 710\n"
        << "no answer from servo 3";
    QTest::newRow("the servo tool reaches the lower ID")
        << "two-bus-servos.json" << QStringList{"servo-info"} << 0
        << "id 1\nangle_limit 50 950\nvoltage_limit_mv 4500 14000\ntemperature_limit 75\n"
           "led on\nled_alarms stall,over-voltage,over-temperature\ndeviation 4\nposition 320\n"
           "temperature 35\nvoltage_mv 7450\n"
        << "";
    // Both download rows send the 20-action file into group 4; the scenario decides how the board
    // fails.
    QTest::newRow("download stops answering")
        << "download-stops-answering.json" << QStringList{"download", "ACTIONS", "4"} << 1 << ""
        << "stopped acknowledging the download";
    QTest::newRow("unplugged during a download")
        << "unplugged-during-run.json" << QStringList{"download", "ACTIONS", "4"} << 1 << ""
        << "went away during the download";
}

void TestScenarioCli::readyScenarios()
{
    QFETCH(QString, scenario);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // ACTIONS is replaced by the 20-action file written in initTestCase.
    arguments.replaceInStrings(QStringLiteral("ACTIONS"), twentyActions);

    const Outcome run = runCli(QStringList{"--scenario", readyScenario(scenario)} + arguments);

    QVERIFY2(run.status == status, qPrintable(run.explained()));
    QCOMPARE(run.out, out);
    // Only a part of standard error is checked; an empty part matches any text.
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
}

// A file that cannot be read is a file's fault, as for every other file
// the tool reads, not a wrong command line.
void TestScenarioCli::unreadableScenarioIsAFileError_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "/nonexistent/a.json" << "No such file or directory";
    // The system temporary folder exists but is a folder, not a file.
    QTest::newRow("a folder") << QDir::tempPath() << "not a regular file but a folder";
}

void TestScenarioCli::unreadableScenarioIsAFileError()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    const Outcome run = runCli({"--scenario", path, "stop"});
    QVERIFY2(run.status == 3, qPrintable(run.explained()));
    // The message quotes the path and ends with the reason after "cannot be read".
    QCOMPARE(run.err, QStringLiteral("calyxor-cli: “%1”: cannot be read: %2\n").arg(path, reason));
    QCOMPARE(run.out, QString());
}

QTEST_GUILESS_MAIN(TestScenarioCli)
#include "tst_scenariocli.moc"
