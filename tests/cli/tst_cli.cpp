/*
 * Runs the built command-line program as a separate process for each case and checks its exit
 * status, standard output and standard error. Board commands mostly use --virtual, and --frames
 * makes the program print each frame it sends and, prefixed with "<", each frame it receives, so a
 * test can check the order of a conversation such as a download. Action files are built in memory
 * with ProgramRun::actionFile and sheets with SheetText, written into one temporary folder shared
 * by all cases, and read back through the program's own dump command. The statuses seen are 0 for
 * success, 1 for a board that is missing or does not answer, 2 for a wrong command line and 3 for
 * a file that cannot be used.
 */
#include "Base/OutsideText.h"
#include "CliArguments.h"
#include "ProgramRun.h"
#include "SheetText.h"

#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

using ProgramRun::actionFile;
using Outcome = ProgramRun::Outcome;

// Each call starts a fresh process of the program whose path the CALYXOR_CLI build definition
// gives, so no state carries over between runs except files on disk.
Outcome runCli(const QStringList &arguments)
{
    return ProgramRun::run(QStringLiteral(CALYXOR_CLI), arguments);
}

using SheetText::allServos;
using SheetText::headerRow;
using SheetText::Positions;
using SheetText::row;

// Column counts of the two sheet layouts: the console's 40 servos and the robot's 16.
constexpr int kConsole = 40;
constexpr int kRobot = 16;

using FileActions = QList<QPair<int, QList<QPair<int, int>>>>;

// Flattens a Positions container into (servo, position) pairs in the order the container iterates,
// the form actionFile takes for one action.
QList<QPair<int, int>> pairsOf(const Positions &positions)
{
    QList<QPair<int, int>> pairs;
    for (auto servo = positions.cbegin(); servo != positions.cend(); ++servo)
        pairs.append({servo.key(), servo.value()});
    return pairs;
}

// Stops the whole test run with qFatal when the file cannot be opened or fewer bytes than given
// were written, since every later check would read a wrong file.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A file that cannot be opened gives the marker text instead of empty bytes, so a comparison
// against an expected empty or missing output fails visibly rather than passing.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Two actions of the robot's 16 servos.
QByteArray robotFile()
{
    return actionFile({{700, pairsOf(allServos(kRobot))}, {800, pairsOf(allServos(kRobot, 300))}});
}

} // namespace

// Each slot runs the program at least once; the _data slots feed rows to the slot of the same name
// without the suffix.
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
    void outsideTextStaysOnOneLine_data();
    void outsideTextStaysOnOneLine();
    void helpAndVersion_data();
    void helpAndVersion();

    void exportWritesTheSheet_data();
    void exportWritesTheSheet();
    void exportRefusesWhatASheetCannotHold_data();
    void exportRefusesWhatASheetCannotHold();
    void exportOfNoActionsIsRefused();
    void importTellsOfTimesBroughtIntoRange();
    void importThenExportGivesTheSameText_data();
    void importThenExportGivesTheSameText();
    void exportThenImportKeepsTheActions_data();
    void exportThenImportKeepsTheActions();
    void importReadsWhatSpreadsheetsWrite_data();
    void importReadsWhatSpreadsheetsWrite();
    void refusedSheetLeavesTheOutputAlone_data();
    void refusedSheetLeavesTheOutputAlone();
    void writingOverTheSourceIsRefused();

private:
    // Removed with everything in it when the test object is destroyed; every case writes its files
    // here, and some reuse the same names, so each case writes its inputs before running.
    QTemporaryDir folder;
    // Path of the two-action file written once in initTestCase and read by the dump, download and
    // several status rows.
    QString twoActions;
};

// The file holds action 1 of 1000 ms moving servos 1 and 2 to 500 and 730, and action 2 of 500 ms
// moving servo 3 to 100; dumpListsTheActions expects exactly these values back.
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
    // Servo 3 to position 750 over 500 ms on the virtual board; with --frames the only output is
    // the frame sent.
    const Outcome run = runCli({"--virtual", "--frames", "move", "3", "750", "500"});
    QCOMPARE(run.status, 0);
    // Trimmed so the trailing newline does not matter.
    QCOMPARE(run.out.trimmed(), QStringLiteral("55 55 07 02 03 EE 02 F4 01"));
    // A successful run writes nothing to standard error.
    QCOMPARE(run.err, QString());
}

void TestCli::downloadCompletesTheFiveSteps()
{
    // Downloads the two actions of initTestCase into group 7.
    const Outcome run = runCli({"--virtual", "--frames", "download", twoActions, "7"});
    QCOMPARE(run.status, 0);
    // Collects the fifth byte of every outgoing frame whose fourth byte is 05: in "55 55 LL CC SS"
    // the fourth byte starts at character 9 and the fifth at character 12. Received lines begin
    // with "<" and fail the startsWith check, so they are not counted.
    QStringList steps;
    for (const QString &line : run.out.split(u'\n', Qt::SkipEmptyParts))
        if (line.startsWith(QStringLiteral("55 55")) && line.mid(9, 2) == QStringLiteral("05"))
            steps.append(line.mid(12, 2));
    // Step 04 appears once per action, so two actions give two 04 entries between 03 and 05.
    QCOMPARE(steps, (QStringList{"01", "02", "03", "04", "04", "05"}));
    // Steps 1 to 3 and each of the two actions acknowledged before the next went out.
    QVERIFY(run.out.count(QStringLiteral("< 55 55 03 05")) >= 5);
    // Exactly two acknowledgements of step 04, one per action.
    QCOMPARE(run.out.count(QStringLiteral("< 55 55 03 05 04")), 2);
    // Success is told only once the board acknowledged step 5.
    const qsizetype done = run.out.indexOf(QStringLiteral("downloaded 2 actions into group 7"));
    // The step-5 acknowledgement must come after the step-5 frame was sent, and the success line
    // after that acknowledgement.
    const qsizetype stored = run.out.indexOf(QStringLiteral("< 55 55 03 05 05"));
    QVERIFY(stored > run.out.indexOf(QStringLiteral("55 55 04 05 05")));
    QVERIFY(done > stored);
}

void TestCli::dumpListsTheActions()
{
    // Runs without --virtual because dump only reads the file and needs no board.
    const Outcome run = runCli({"dump", twoActions});
    QCOMPARE(run.status, 0);
    // Each line is the action's number, its time, then "#servo Pposition" for each servo it moves.
    QCOMPARE(run.out, QStringLiteral("1 1000 #1 P500 #2 P730\n2 500 #3 P100\n"));
}

void TestCli::readsAnswerFromTheBoard_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    // The virtual board answers 500 for servos 1 and 2 when no scenario sets them.
    QTest::newRow("positions") << QStringList{"--virtual", "read-positions", "1", "2"}
                               << "1 500\n2 500\n";
    QTest::newRow("deviations") << QStringList{"--virtual", "read-deviations", "5"} << "5 0\n";
}

void TestCli::readsAnswerFromTheBoard()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    const Outcome run = runCli(arguments);
    // The error text is shown if the status is wrong, which makes a failing row easier to read.
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QCOMPARE(run.out, out);
}

void TestCli::eraseNeedsConfirmation()
{
    // Without --yes the erase must not go out: no frame starting "55 55 03 08" is sent and the
    // refusal is a single line.
    const Outcome unconfirmed = runCli({"--virtual", "--frames", "erase", "all"});
    QCOMPARE(unconfirmed.status, 1);
    QVERIFY(!unconfirmed.out.contains(QStringLiteral("55 55 03 08")));
    QCOMPARE(unconfirmed.err.count(u'\n'), 1);

    // With --yes the frame is sent and an answer from the board is seen.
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
    // Without --virtual and with no board attached the command fails with 1.
    QTest::newRow("no board here") << QStringList{"move", "1", "500"} << 1;
    QTest::newRow("no command") << QStringList{} << 2;
    QTest::newRow("unknown command") << QStringList{"fly"} << 2;
    QTest::newRow("unknown option") << QStringList{"--fast", "stop"} << 2;
    // Servos run from 1 to 40 and positions from 0 to 1000, so 41 and 1001 are refused as a wrong
    // command line.
    QTest::newRow("servo 41") << QStringList{"--virtual", "move", "41", "500"} << 2;
    QTest::newRow("position 1001") << QStringList{"--virtual", "move", "1", "1001"} << 2;
    QTest::newRow("group 231") << QStringList{"--virtual", "run", "231"} << 2;
    QTest::newRow("group in words") << QStringList{"--virtual", "erase", "some"} << 2;
    QTest::newRow("missing operand") << QStringList{"--virtual", "download", "x.rob"} << 2;
    // Servo 0 is refused with 2 although no board is attached, so the operands are checked before
    // a board is looked for.
    QTest::newRow("usage before board") << QStringList{"move", "0", "500"} << 2;
    QTest::newRow("missing file") << QStringList{"dump", "/nonexistent/a.rob"} << 3;
    QTest::newRow("missing file to download")
        << QStringList{"--virtual", "download", "/nonexistent/a.rob", "1"} << 3;
    // Files that never end are read no further than the longest action file.
    QTest::newRow("dump of an endless file") << QStringList{"dump", "/dev/zero"} << 3;
    QTest::newRow("download of an endless file")
        << QStringList{"--virtual", "download", "/dev/zero", "7"} << 3;
    // Builds 41 operands that are each a valid ID: id % 40 + 1 gives 2 to 40, then 1 for id 40 and
    // 2 for id 41, so only their count can cause the refusal with 2.
    QStringList fortyOne{"--virtual", "read-positions"};
    for (int id = 1; id <= 41; ++id)
        fortyOne.append(QString::number(id % 40 + 1));
    QTest::newRow("41 servos to read") << fortyOne << 2;
    // Same 41 IDs for the other read command, reusing the list by replacing its command word.
    fortyOne[1] = QStringLiteral("read-deviations");
    QTest::newRow("41 deviations to read") << fortyOne << 2;
    // Output path for the rows below; their inputs fail first, so it is never written.
    const QString out = folder.filePath(QStringLiteral("status-out"));
    QTest::newRow("export of a missing file") << QStringList{"export", "/nonexistent/a.rob", out} << 3;
    QTest::newRow("import of a missing sheet") << QStringList{"import", "/nonexistent/a.csv", out} << 3;
    QTest::newRow("import of an endless file") << QStringList{"import", "/dev/zero", out} << 3;
    QTest::newRow("export into a missing folder")
        << QStringList{"export", twoActions, "/nonexistent/dir/a.csv"} << 3;
    // Export and import take exactly a source and a target; one or three files is a wrong command
    // line.
    QTest::newRow("export without its sheet") << QStringList{"export", twoActions} << 2;
    QTest::newRow("import with three files") << QStringList{"import", "a.csv", "b.rob", "c"} << 2;
}

void TestCli::statuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    const Outcome run = runCli(arguments);
    QVERIFY2(run.status == status, qPrintable(QStringLiteral("status %1: %2").arg(run.status).arg(run.err)));
    // Every failing run names the program at the start of its message, whatever the status.
    if (status != 0) {
        QVERIFY2(run.err.startsWith(QStringLiteral("calyxor-cli: ")), qPrintable(run.err));
    }
}

void TestCli::outsideTextStaysOnOneLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Empty for rows whose failure needs no sheet file.
    QTest::addColumn<QByteArray>("sheet"); // written to the sheet argument, if any
    QTest::addColumn<QString>("shown");
    const QString sheet = folder.filePath(QStringLiteral("colours.csv"));
    const QString out = folder.filePath(QStringLiteral("colours.rob"));
    // An operand holding an escape character and a newline must come back with both written as
    // backslash sequences inside quotes.
    QTest::newRow("operand") << QStringList{"--virtual", "move", "\x1b[31m1\n2", "500"}
                             << QByteArray() << "not “\\e[31m1\\n2”";
    QTest::newRow("file name") << QStringList{"dump", "/nonexistent/a\n\x1b[2Jb.rob"}
                               << QByteArray() << "/nonexistent/a\\n\\e[2Jb.rob";
    // The third cell holds an escape sequence; the error names it as the value that is not a
    // position.
    QTest::newRow("sheet cell") << QStringList{"import", sheet, out}
                                << QByteArray("1,500,\x1b[31mRED\n")
                                << "\"\\e[31mRED\" is not a position";
}

// Text from outside is escaped: it neither steers the terminal nor adds lines.
void TestCli::outsideTextStaysOnOneLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, sheet);
    QFETCH(QString, shown);
    // arguments[1] is the sheet path only in the import row, the one row with sheet bytes.
    if (!sheet.isEmpty())
        writeBytes(arguments[1], sheet);
    const Outcome run = runCli(arguments);
    QVERIFY(run.status != 0);
    // One newline in all of standard error shows the embedded newline was escaped rather than
    // printed.
    QCOMPARE(run.err.count(u'\n'), 1);
    QVERIFY2(!run.err.contains(u'\x1b'), qPrintable(run.err));
    QVERIFY2(run.err.contains(shown), qPrintable(run.err));
}

void TestCli::exportWritesTheSheet_data()
{
    QTest::addColumn<QByteArray>("actions");
    QTest::addColumn<QString>("sheetName");
    QTest::addColumn<QString>("sheet");

    // Servos 1 and 2 in the first action and servo 3 in the second, the same values as the shared
    // two-action file.
    const Positions first{{1, 500}, {2, 730}};
    const Positions second{{3, 100}};
    const QByteArray two = actionFile({{1000, pairsOf(first)}, {500, pairsOf(second)}});
    QTest::newRow("40 servos, commas")
        << two << "two.csv"
        << headerRow(kConsole) + row(1, 1000, first, kConsole) + row(2, 500, second, kConsole);
    // The upper-case extension still selects tabs, so the extension is matched without regard to
    // case.
    QTest::newRow("tabs for .tsv")
        << two << "two.TSV"
        << headerRow(kConsole, u'\t') + row(1, 1000, first, kConsole, u'\t')
               + row(2, 500, second, kConsole, u'\t');
    // When the actions use no servo outside 1 to 16, the sheet has only the 16 robot columns.
    QTest::newRow("exactly servos 1-16: the robot's columns")
        << robotFile() << "robot.csv"
        << headerRow(kRobot) + row(1, 700, allServos(kRobot), kRobot)
               + row(2, 800, allServos(kRobot, 300), kRobot);
    const Positions seventeen = allServos(17);
    // A single action using servo 17 widens the whole sheet to 40 columns, including the rows that
    // use only 1 to 16.
    QTest::newRow("servo 17 too: 40 columns")
        << actionFile({{700, pairsOf(allServos(kRobot))}, {900, pairsOf(seventeen)}}) << "wide.csv"
        << headerRow(kConsole) + row(1, 700, allServos(kRobot), kConsole)
               + row(2, 900, seventeen, kConsole);
}

void TestCli::exportWritesTheSheet()
{
    QFETCH(QByteArray, actions);
    QFETCH(QString, sheetName);
    QFETCH(QString, sheet);
    const QString source = folder.filePath(QStringLiteral("export-source.rob"));
    writeBytes(source, actions);
    const QString target = folder.filePath(sheetName);

    const Outcome run = runCli({"export", source, target});
    // explained() gives the run's details if the status is not success.
    QVERIFY2(run.status == 0, qPrintable(run.explained()));
    // The whole sheet text, header included, must match exactly, separators and line ends too.
    QCOMPARE(QString::fromUtf8(bytesOf(target)), sheet);
    QVERIFY(run.out.startsWith(QStringLiteral("wrote ")));
}

void TestCli::exportRefusesWhatASheetCannotHold_data()
{
    QTest::addColumn<QByteArray>("actions");
    QTest::addColumn<QString>("reason");
    // A time of 20 ms is outside 50 to 30000 ms; export refuses it rather than changing it as
    // import would.
    QTest::newRow("a time below 50 ms")
        << actionFile({{20, {{1, 500}}}}) << "action 1: its time of 20 ms is not within 50 to 30000 ms";
    // The error counts actions from 1 and sheet columns from 1, with servo 1 in column 3, after
    // the number and time columns.
    QTest::newRow("a position past 1000")
        << actionFile({{500, {{1, 500}}}, {500, {{1, 1200}}}})
        << "action 2, column 3 (ID:1): \"1200\" is not a position from 0 to 1000";
    QTest::newRow("an action without servos")
        << actionFile({{500, {}}}) << "action 1: the action gives no servo a position";
    // The robot reader would show 1001 as 1000; the sheet must not take that for the file's value.
    Positions pastTheRange = allServos(kRobot);
    // Changes servo 1 only, so just the second action is out of range.
    pastTheRange[1] = 1001;
    QTest::newRow("robot servos, one past 1000")
        << actionFile({{700, pairsOf(allServos(kRobot))}, {700, pairsOf(pastTheRange)}})
        << "action 2, column 3 (ID:1): \"1001\" is not a position from 0 to 1000";
}

// A file a sheet cannot give back unchanged is refused rather than changed.
void TestCli::exportRefusesWhatASheetCannotHold()
{
    QFETCH(QByteArray, actions);
    QFETCH(QString, reason);
    const QString source = folder.filePath(QStringLiteral("odd.rob"));
    writeBytes(source, actions);
    const QString target = folder.filePath(QStringLiteral("odd.csv"));
    // Removes any sheet left from an earlier row so the check below shows this run wrote nothing.
    QFile::remove(target);

    const Outcome run = runCli({"export", source, target});
    QCOMPARE(run.status, 3);
    // Status 3 and exactly this one line, naming the source and the reason.
    QCOMPARE(run.err, QStringLiteral("calyxor-cli: %1 cannot be exported: %2\n").arg(source, reason));
    QVERIFY(!QFile::exists(target));
}

// Import refuses a sheet of a header alone: export does not make one.
void TestCli::exportOfNoActionsIsRefused()
{
    const QString source = folder.filePath(QStringLiteral("empty.rob"));
    // An action file with no actions at all.
    writeBytes(source, actionFile({}));
    const QString target = folder.filePath(QStringLiteral("empty.csv"));

    const Outcome run = runCli({"export", source, target});
    QCOMPARE(run.status, 3);
    QCOMPARE(run.err, QStringLiteral("calyxor-cli: %1 cannot be exported: it holds no actions\n")
                          .arg(OutsideText::quoted(source)));
    QVERIFY(!QFile::exists(target));
}

// The table's rule brings a time into range, as the console does with a
// typed one; a script is told how many it changed.
void TestCli::importTellsOfTimesBroughtIntoRange()
{
    const QString source = folder.filePath(QStringLiteral("times.csv"));
    // Times 20 and 99999 are outside 50 to 30000 ms, while 700 and 30000 are inside; the two
    // outside ones become 50 and 30000, so the message counts 2.
    writeBytes(source, (headerRow(kConsole) + row(1, 20, {{1, 500}}, kConsole)
                        + row(2, 700, {{1, 600}}, kConsole) + row(3, 99999, {{1, 700}}, kConsole)
                        + row(4, 30000, {{1, 800}}, kConsole))
                           .toUtf8());
    const QString target = folder.filePath(QStringLiteral("times.rob"));

    const Outcome run = runCli({"import", source, target});
    QVERIFY2(run.status == 0, qPrintable(run.explained()));
    QCOMPARE(run.err, QStringLiteral("calyxor-cli: import: 2 times in %1 were outside 50–30000 ms "
                                     "and were brought into range\n")
                          .arg(OutsideText::quoted(source)));
    // The file written holds the times after they were brought into range: 50, 700, 30000, 30000.
    QCOMPARE(runCli({"dump", target}).out,
             QStringLiteral("1 50 #1 P500\n2 700 #1 P600\n3 30000 #1 P700\n4 30000 #1 P800\n"));

    // A sheet whose only time is within range must give no notice at all on standard error.
    writeBytes(source, (headerRow(kConsole) + row(1, 50, {{1, 500}}, kConsole)).toUtf8());
    const Outcome inRange = runCli({"import", source, target});
    QVERIFY2(inRange.status == 0, qPrintable(inRange.explained()));
    QCOMPARE(inRange.err, QString());
}

void TestCli::importThenExportGivesTheSameText_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("dump");
    // Row 1 uses servos 1 and 40 only; row 2 sets every one of the 40 servos at the maximum time
    // of 30000 ms.
    QTest::newRow("40 servos")
        << headerRow(kConsole) + row(1, 1000, {{1, 500}, {40, 0}}, kConsole)
               + row(2, 30000, allServos(kConsole), kConsole)
        << "1 1000 #1 P500 #40 P0";
    // Both rows set all 16 robot servos, so the file keeps the robot's 16-column layout when
    // exported again.
    QTest::newRow("16 servos")
        << headerRow(kRobot) + row(1, 50, allServos(kRobot), kRobot)
               + row(2, 2000, allServos(kRobot, 999), kRobot)
        << "1 50 #1 P37 #2 P74";
}

void TestCli::importThenExportGivesTheSameText()
{
    QFETCH(QString, sheet);
    QFETCH(QString, dump);
    const QString source = folder.filePath(QStringLiteral("sheet.csv"));
    writeBytes(source, sheet.toUtf8());
    const QString imported = folder.filePath(QStringLiteral("imported.rob"));
    const QString exported = folder.filePath(QStringLiteral("exported.csv"));

    const Outcome import = runCli({"import", source, imported});
    QVERIFY2(import.status == 0, qPrintable(import.explained()));
    // Standard output reports the count of actions and the target path.
    QCOMPARE(import.out, QStringLiteral("wrote 2 actions to %1\n").arg(imported));
    const Outcome listed = runCli({"dump", imported});
    // Only the start of the dump is compared: the first action's number, time and first servos.
    QVERIFY2(listed.out.startsWith(dump), qPrintable(listed.out));

    const Outcome exportRun = runCli({"export", imported, exported});
    QVERIFY2(exportRun.status == 0, qPrintable(exportRun.explained()));
    // Export of the imported file must reproduce the sheet byte for byte.
    QCOMPARE(QString::fromUtf8(bytesOf(exported)), sheet);
}

void TestCli::exportThenImportKeepsTheActions_data()
{
    QTest::addColumn<QByteArray>("actions");
    // Uses the lowest and highest servo IDs and the maximum time, all of which must survive the
    // trip through a sheet.
    QTest::newRow("40 servos")
        << actionFile({{1000, {{1, 500}, {2, 730}}}, {500, {{3, 100}}}, {30000, {{40, 1000}}}});
    QTest::newRow("16 servos") << robotFile();
}

void TestCli::exportThenImportKeepsTheActions()
{
    QFETCH(QByteArray, actions);
    const QString original = folder.filePath(QStringLiteral("original.rob"));
    writeBytes(original, actions);
    const QString sheet = folder.filePath(QStringLiteral("between.csv"));
    const QString again = folder.filePath(QStringLiteral("again.rob"));

    QCOMPARE(runCli({"export", original, sheet}).status, 0);
    const Outcome import = runCli({"import", sheet, again});
    QVERIFY2(import.status == 0, qPrintable(import.explained()));
    const Outcome before = runCli({"dump", original});
    const Outcome after = runCli({"dump", again});
    // Guards against both dumps being empty, which would compare equal.
    QVERIFY(!before.out.isEmpty());
    QCOMPARE(after.out, before.out);
}

void TestCli::importReadsWhatSpreadsheetsWrite_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QString>("dump");
    // A time of "1,200" is read as 1200, and the empty cell for servo 2 leaves that servo out,
    // giving "#1 P5 #3 P7".
    const QString tabs = headerRow(kConsole, u'\t') + QStringLiteral("1\t1,200\t5\t\t7\n");
    // Writes UTF-16 little-endian text with a byte order mark in front.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QTest::newRow("UTF-16 text with tabs") << QByteArray(utf16(tabs)) << "1 1200 #1 P5 #3 P7\n";
    // The same header with CRLF line ends, then a quoted time of "1,500" read as 1500.
    const QString crlf = QString(headerRow(kConsole)).replace(QStringLiteral("\n"), QStringLiteral("\r\n"))
                         + QStringLiteral("1,\"1,500\",9\r\n");
    QTest::newRow("UTF-8 with a mark, CRLF, quotes")
        << QByteArray("\xEF\xBB\xBF") + crlf.toUtf8() << "1 1500 #1 P9\n";
}

void TestCli::importReadsWhatSpreadsheetsWrite()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QString, dump);
    // The .txt extension shows import also reads a sheet named without .csv or .tsv.
    const QString source = folder.filePath(QStringLiteral("spreadsheet.txt"));
    writeBytes(source, sheet);
    const QString target = folder.filePath(QStringLiteral("spreadsheet.rob"));
    const Outcome import = runCli({"import", source, target});
    QVERIFY2(import.status == 0, qPrintable(import.explained()));
    QCOMPARE(runCli({"dump", target}).out, dump);
}

void TestCli::refusedSheetLeavesTheOutputAlone_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QString>("problem");
    QTest::newRow("position past 1000")
        << (headerRow(kConsole) + QStringLiteral("1,500,1001\n")).toUtf8()
        << "row 2, column 3 (ID:1): \"1001\" is not a position from 0 to 1000";
    Positions gap = allServos(kRobot);
    // Removes servo 7 from the second action; servo 7 sits in column 9, two columns after the
    // number and time.
    gap.remove(7);
    QTest::newRow("robot action without servo 7")
        << (headerRow(kRobot) + row(1, 500, allServos(kRobot), kRobot) + row(2, 500, gap, kRobot)).toUtf8()
        << "row 3, column 9 (ID:7): a robot action needs a position for each of its 16 servos";
    // The row has 43 cells: number, time and 41 positions, one more than the 42 columns of a
    // 40-servo sheet.
    QTest::newRow("too many cells") << QByteArray("1,500,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,"
                                                  "21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,"
                                                  "40,41\n")
                                    << "row 1: more cells than the 42 columns";
    // A row without a header is accepted as row 1, so the quote error is reported there.
    QTest::newRow("unclosed quote") << QByteArray("1,\"500,1\n") << "row 1, column 2 (time): a cell that "
                                                                    "starts with a quote does not end with one";
    QTest::newRow("no actions") << headerRow(kConsole).toUtf8() << "holds no actions";
    QTest::newRow("not text") << QByteArray("1,500,\xC3\x28\n") << "was not opened: row 1 is not valid UTF-8";
    QTest::newRow("cut inside a character")
        << QByteArray("1,500,1\n2,500,2\n3,500,3\n4,50\xC3") << "was not opened: row 4 is not valid UTF-8";
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    // Dropping one byte leaves an odd byte count, which cannot be whole UTF-16 text.
    QTest::newRow("UTF-16 without its last byte")
        << QByteArray(utf16(QStringLiteral("1,500"))).chopped(1) << "was not opened: row 1 is not valid UTF-16LE";
}

void TestCli::refusedSheetLeavesTheOutputAlone()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QString, problem);
    const QString source = folder.filePath(QStringLiteral("bad.csv"));
    writeBytes(source, sheet);
    const QString target = folder.filePath(QStringLiteral("kept.rob"));
    // An earlier file at the target must still hold the same bytes after a refused import.
    writeBytes(target, QByteArray("an earlier file"));

    const Outcome run = runCli({"import", source, target});
    QCOMPARE(run.status, 3);
    // The message starts with the source path, unquoted here.
    QVERIFY2(run.err.startsWith(QStringLiteral("calyxor-cli: %1").arg(source)), qPrintable(run.err));
    QVERIFY2(run.err.contains(problem), qPrintable(run.err));
    QCOMPARE(run.err.count(u'\n'), 1);
    QCOMPARE(bytesOf(target), QByteArray("an earlier file"));
}

// An output naming its own source would destroy the file it is made from.
void TestCli::writingOverTheSourceIsRefused()
{
    const QString actions = folder.filePath(QStringLiteral("own.rob"));
    const QByteArray actionBytes = actionFile({{1000, {{1, 500}}}});
    writeBytes(actions, actionBytes);
    const QString sheet = folder.filePath(QStringLiteral("own.csv"));
    const QByteArray sheetBytes("1,1000,500\n");
    writeBytes(sheet, sheetBytes);

    // "./own.rob" names the action file by another spelling of its path, so the refusal does not
    // depend on the two strings being equal.
    const Outcome exportRun = runCli({"export", actions, folder.filePath(QStringLiteral("./own.rob"))});
    // Writing over the source counts as a wrong command line, and the source keeps its bytes.
    QCOMPARE(exportRun.status, 2);
    QCOMPARE(bytesOf(actions), actionBytes);
    const Outcome importRun = runCli({"import", sheet, sheet});
    QCOMPARE(importRun.status, 2);
    QCOMPARE(bytesOf(sheet), sheetBytes);
    QVERIFY2(importRun.err.startsWith(QStringLiteral("calyxor-cli: ")), qPrintable(importRun.err));
}

void TestCli::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    // Every help row must print exactly the usage text that CliArguments::usage gives.
    const QString usage = CliArguments::usage();
    QTest::newRow("help") << QStringList{"--help"} << usage;
    QTest::newRow("short help") << QStringList{"-h"} << usage;
    // Help after a command word still prints usage and runs nothing.
    QTest::newRow("help in the middle of a command") << QStringList{"download", "--help"} << usage;
    // An unknown option does not stop help from being shown with status 0.
    QTest::newRow("help despite a mistake") << QStringList{"--fast", "--help"} << usage;
    // Help wins: nothing on the line is done.
    QTest::newRow("help after an erase") << QStringList{"--virtual", "erase", "all", "--yes", "-h"}
                                         << usage;
    // The version comes from the CALYXOR_VERSION build definition joined into one literal.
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
