// calyxor's own command line: help and version answered without a display,
// Qt's options left to Qt, anything else refused before a window opens.
#include "AppCommandLine.h"
#include "ProgramRun.h"

#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using Outcome = ProgramRun::Outcome;
using Request = AppCommandLine::Request;

// Tests the command-line parser directly and also runs the built program as a child process
// through ProgramRun, checking its exit status and its stdout and stderr.
class TestAppCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reading_data();
    void reading();
    void answersWithoutDisplay_data();
    void answersWithoutDisplay();
    void startsOrRefuses_data();
    void startsOrRefuses();
    void quitWithNoneRunning_data();
    void quitWithNoneRunning();
    void quitEndsTheRunningInstance();
};

void TestAppCommandLine::reading_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("unknown");

    QTest::newRow("nothing") << QStringList{} << Request::Start << QString();
    QTest::newRow("help") << QStringList{"--help"} << Request::Help << QString();
    QTest::newRow("short help") << QStringList{"-h"} << Request::Help << QString();
    QTest::newRow("version") << QStringList{"--version"} << Request::Version << QString();
    QTest::newRow("help wins over a mistake")
        << QStringList{"--virtual", "--help"} << Request::Help << QString();
    QTest::newRow("help wins over version")
        << QStringList{"--version", "-h"} << Request::Help << QString();
    QTest::newRow("option of calyxor-cli")
        << QStringList{"--virtual"} << Request::Unknown << "--virtual";
    QTest::newRow("a file") << QStringList{"walk.rob", "--frames"} << Request::Unknown
                            << "walk.rob";
    QTest::newRow("quit") << QStringList{"--quit"} << Request::Quit << QString();
    QTest::newRow("quit beside a file")
        << QStringList{"--quit", "walk.rob"} << Request::Unknown << "walk.rob";
    QTest::newRow("a file beside quit")
        << QStringList{"walk.rob", "--quit"} << Request::Unknown << "walk.rob";
    QTest::newRow("quit twice") << QStringList{"--quit", "--quit"} << Request::Unknown << "--quit";
    QTest::newRow("help wins over quit")
        << QStringList{"--quit", "-h"} << Request::Help << QString();
}

void TestAppCommandLine::reading()
{
    QFETCH(QStringList, arguments);
    QFETCH(Request, request);
    QFETCH(QString, unknown);
    // The parser is built from the arguments alone; no application object or display is involved.
    const AppCommandLine line(arguments);
    QCOMPARE(line.request(), request);
    // The unknown argument is empty whenever the request is not Unknown.
    QCOMPARE(line.unknownArgument(), unknown);
}

void TestAppCommandLine::answersWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::newRow("help") << QStringList{"--help"} << AppCommandLine::usage();
    // Qt's own options, such as -style fusion, do not hide a help request.
    QTest::newRow("help among Qt's options")
        << QStringList{"-style", "fusion", "-h"} << AppCommandLine::usage();
    // The expected version text is joined at compile time from the build's version macro and ends
    // in a newline.
    QTest::newRow("version") << QStringList{"--version"} << "calyxor " CALYXOR_VERSION "\n";
}

// With no display and no platform chosen, QApplication could not start: the
// answer comes before it, on stdout, with success.
void TestAppCommandLine::answersWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    // The third list sets variables for the child and the fourth removes them; here only the
    // platform and display variables are removed.
    const Outcome run =
        ProgramRun::run(QStringLiteral(CALYXOR_APP), arguments, {},
                        {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("WAYLAND_DISPLAY")});
    // explained() supplies the child's output as the failure message.
    QVERIFY2(run.status == 0, qPrintable(run.explained()));
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, QString());
}

void TestAppCommandLine::startsOrRefuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err"); // a line stderr holds; empty: anything

    // Successful starts exit with 0; unrecognised arguments exit with 2.
    QTest::newRow("no arguments") << QStringList{} << 0 << QString();
    QTest::newRow("Qt's own option") << QStringList{"-style", "fusion"} << 0 << QString();
    QTest::newRow("calyxor-cli's option")
        << QStringList{"--virtual"} << 2 << "calyxor: unknown argument --virtual";
    QTest::newRow("a file") << QStringList{"walk.rob"} << 2 << "calyxor: unknown argument walk.rob";
}

// A mistyped argument stops the start with a word about it rather than
// opening a window that silently did not do what was asked.
void TestAppCommandLine::startsOrRefuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, err);
    // The temporary directory becomes the child's config home, so its settings stay out of the
    // user's.
    QTemporaryDir settings;
    // Including the test's process id in the instance name keeps concurrent runs from finding each
    // other's instance.
    const QString instance =
        QStringLiteral("calyxor-tst-appcommandline-%1").arg(QCoreApplication::applicationPid());
    const Outcome run = ProgramRun::run(QStringLiteral(CALYXOR_APP), arguments,
                                        {{"CALYXOR_VIRTUAL_BOARD", "1"},
                                         {"CALYXOR_EXIT_WHEN_SHOWN", "1"},
                                         {"QT_QPA_PLATFORM", "offscreen"},
                                         {"XDG_CONFIG_HOME", settings.path()},
                                         {"CALYXOR_INSTANCE_NAME", instance}});
    QVERIFY2(run.status == status, qPrintable(run.explained()));
    // The "window shown" line must appear exactly when the start succeeds, so a refused start
    // never reaches its window.
    QCOMPARE(run.out.contains(QStringLiteral("calyxor: window shown")), status == 0);
    // err is matched against whole lines of stderr, and an empty err accepts any stderr.
    QVERIFY2(run.err.split(u'\n').contains(err) || err.isEmpty(), qPrintable(run.err));
}

namespace {

// Builds a name such as calyxor-tst-appcommandline-none-1234 from the label and the process id, so
// each test that sets it talks only to its own instance.
QString uniqueInstanceName(const char *what)
{
    return QStringLiteral("calyxor-tst-appcommandline-%1-%2")
        .arg(QLatin1String(what))
        .arg(QCoreApplication::applicationPid());
}

} // namespace

void TestAppCommandLine::quitWithNoneRunning_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("withQt"); // Qt itself may say things on stderr
    QTest::newRow("alone, without a display") << QStringList{"--quit"} << false;
    // Here the platform comes from the command line instead of the environment, and --quit is
    // still recognised after Qt's options.
    QTest::newRow("after Qt's options") << QStringList{"-platform", "offscreen", "--quit"} << true;
}

// Nothing runs, so nothing is left to do: said, and not an error.
void TestAppCommandLine::quitWithNoneRunning()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, withQt);
    const Outcome run =
        ProgramRun::run(QStringLiteral(CALYXOR_APP), arguments,
                        {{"CALYXOR_INSTANCE_NAME", uniqueInstanceName("none")}},
                        {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("WAYLAND_DISPLAY")});
    QVERIFY2(run.status == 0, qPrintable(run.explained()));
    // The same answer is expected in both rows; stderr is only checked when Qt was not started.
    QCOMPARE(run.out, QStringLiteral("calyxor: Calyxor is not running, nothing to quit\n"));
    if (!withQt)
        QCOMPARE(run.err, QString());
}

// The desktop's Quit action: a second start with --quit ends the running
// program, which has nothing unsaved to ask about.
void TestAppCommandLine::quitEndsTheRunningInstance()
{
    // The first instance gets its own settings folder and instance name, so the quit request
    // reaches only this process.
    QTemporaryDir settings;
    const QString instance = uniqueInstanceName("running");
    QProcess first;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CALYXOR_VIRTUAL_BOARD"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
    environment.insert(QStringLiteral("CALYXOR_INSTANCE_NAME"), instance);
    first.setProcessEnvironment(environment);
    // With a null stdin, the child cannot wait on the test's terminal.
    first.setStandardInputFile(QProcess::nullDevice());
    first.start(QStringLiteral(CALYXOR_APP), QStringList{});
    // If any check fails, the guard kills the first instance and waits for it, so no process is
    // left running.
    const auto stop = qScopeGuard([&first] {
        if (first.state() != QProcess::NotRunning) {
            first.kill();
            first.waitForFinished();
        }
    });
    QVERIFY(first.waitForStarted());
    // Listening once a plain connection gets through.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&instance] {
            QLocalSocket probe;
            probe.connectToServer(instance);
            return probe.waitForConnected(100);
        }(),
        60000);

    // The second start only clears the platform variable. Unlike the not-running case, a
    // successful hand-over prints nothing.
    const Outcome run =
        ProgramRun::run(QStringLiteral(CALYXOR_APP), {QStringLiteral("--quit")},
                        {{"CALYXOR_INSTANCE_NAME", instance}}, {QStringLiteral("QT_QPA_PLATFORM")});
    QVERIFY2(run.status == 0, qPrintable(run.explained()));
    QCOMPARE(run.out, QString());

    // The first instance must end by itself with a normal exit and status 0, not through the
    // guard's kill.
    QVERIFY2(first.waitForFinished(60000), "the running instance did not quit");
    QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(first.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestAppCommandLine)
#include "tst_appcommandline.moc"
