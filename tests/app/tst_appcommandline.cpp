// calyxor's own command line: help and version answered without a display,
// Qt's options left to Qt, anything else refused before a window opens.
#include "AppCommandLine.h"
#include "ProgramRun.h"

#include <QTemporaryDir>
#include <QTest>

using Outcome = ProgramRun::Outcome;
using Request = AppCommandLine::Request;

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
}

void TestAppCommandLine::reading()
{
    QFETCH(QStringList, arguments);
    QFETCH(Request, request);
    QFETCH(QString, unknown);
    const AppCommandLine line(arguments);
    QCOMPARE(line.request(), request);
    QCOMPARE(line.unknownArgument(), unknown);
}

void TestAppCommandLine::answersWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::newRow("help") << QStringList{"--help"} << AppCommandLine::usage();
    QTest::newRow("help among Qt's options")
        << QStringList{"-style", "fusion", "-h"} << AppCommandLine::usage();
    QTest::newRow("version") << QStringList{"--version"} << "calyxor " CALYXOR_VERSION "\n";
}

// With no display and no platform chosen, QApplication could not start: the
// answer comes before it, on stdout, with success.
void TestAppCommandLine::answersWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    const Outcome run =
        ProgramRun::run(QStringLiteral(CALYXOR_APP), arguments, {},
                        {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("WAYLAND_DISPLAY")});
    QVERIFY2(run.status == 0, qPrintable(run.explained()));
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, QString());
}

void TestAppCommandLine::startsOrRefuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err"); // a line stderr holds; empty: anything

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
    QTemporaryDir settings;
    const QString instance =
        QStringLiteral("calyxor-tst-appcommandline-%1").arg(QCoreApplication::applicationPid());
    const Outcome run = ProgramRun::run(QStringLiteral(CALYXOR_APP), arguments,
                                        {{"CALYXOR_VIRTUAL_BOARD", "1"},
                                         {"CALYXOR_EXIT_WHEN_SHOWN", "1"},
                                         {"QT_QPA_PLATFORM", "offscreen"},
                                         {"XDG_CONFIG_HOME", settings.path()},
                                         {"CALYXOR_INSTANCE_NAME", instance}});
    QVERIFY2(run.status == status, qPrintable(run.explained()));
    QCOMPARE(run.out.contains(QStringLiteral("calyxor: window shown")), status == 0);
    QVERIFY2(run.err.split(u'\n').contains(err) || err.isEmpty(), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(TestAppCommandLine)
#include "tst_appcommandline.moc"
