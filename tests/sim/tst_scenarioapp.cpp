// The application started with CALYXOR_VIRTUAL_BOARD_SCENARIO.
#include "ProgramRun.h"
#include "ScenarioFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using Outcome = ProgramRun::Outcome;

// Starts the built application as a separate process for each row. folder holds the scenario files
// the rows write, and it is removed with the fixture.
class TestScenarioApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void goodScenarioStarts_data();
    void goodScenarioStarts();
    void unusableScenarioStopsTheStart_data();
    void unusableScenarioStopsTheStart();

private:
    QString write(const QString &name, const QByteArray &text);
    // Started offscreen with fresh settings and its own instance channel,
    // told to quit once its window is shown.
    Outcome runApp(const QString &scenario);

    QTemporaryDir folder;
};

QString TestScenarioApp::write(const QString &name, const QByteArray &text)
{
    // Returns the written file's path, which the rows then hand to runApp.
    return ScenarioFiles::write(folder, name, text);
}

Outcome TestScenarioApp::runApp(const QString &scenario)
{
    // settings is removed when runApp returns, after the app has quit. The PID in the instance
    // name keeps concurrent test runs apart.
    QTemporaryDir settings;
    const QString instance =
        QStringLiteral("calyxor-tst-scenarioapp-%1").arg(QCoreApplication::applicationPid());
    return ProgramRun::run(QStringLiteral(CALYXOR_APP), {},
                           {{QStringLiteral("CALYXOR_VIRTUAL_BOARD_SCENARIO"), scenario},
                            {QStringLiteral("CALYXOR_EXIT_WHEN_SHOWN"), QStringLiteral("1")},
                            {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")},
                            {QStringLiteral("XDG_CONFIG_HOME"), settings.path()},
                            {QStringLiteral("CALYXOR_INSTANCE_NAME"), instance}},
                           {QStringLiteral("CALYXOR_VIRTUAL_BOARD")});
}

void TestScenarioApp::initTestCase()
{
    QVERIFY(folder.isValid());
}

void TestScenarioApp::goodScenarioStarts_data()
{
    QTest::addColumn<QString>("path");
    // A QVERIFY here aborts the test when no ready scenario is found, so the row list is never
    // silently empty.
    const QStringList paths = ScenarioFiles::readyScenarios();
    QVERIFY(!paths.isEmpty());
    for (const QString &path : paths)
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

// The scenario alone attaches the virtual board.
void TestScenarioApp::goodScenarioStarts()
{
    QFETCH(QString, path);
    const Outcome run = runApp(path);

    QVERIFY2(run.status == 0, qPrintable(run.explained()));
    QVERIFY2(run.out.contains(QStringLiteral("calyxor: window shown")), qPrintable(run.explained()));
    // The stderr line must name this exact path, proving this file was the one loaded.
    QVERIFY2(run.err.contains(QStringLiteral("virtual board set up from ") + path),
             qPrintable(run.explained()));
}

void TestScenarioApp::unusableScenarioStopsTheStart_data()
{
    QTest::addColumn<QByteArray>("text"); // empty: no such file; "PIPE": a pipe without a writer
    QTest::addColumn<QString>("message"); // after the file's name

    QTest::newRow("servo ID out of range")
        << QByteArray("{\n  \"servos\": [\n    {\"id\": 41}\n  ]\n}\n") << ":3: servos[0].id: ";
    QTest::newRow("not JSON") << QByteArray("{\n  \"servos\": [\n") << ":3: servos: not valid JSON";
    // The message starts with a closing quotation mark, so the path is expected just before it.
    QTest::newRow("no such file") << QByteArray() << "”: cannot be read";
    QTest::newRow("a pipe") << QByteArray("PIPE")
                            << "”: cannot be read: not a regular file but a pipe";
}

// Before any window: stopped with the message on stderr and status 2.
void TestScenarioApp::unusableScenarioStopsTheStart()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QString path = folder.filePath(QStringLiteral("absent.json"));
    if (text == "PIPE") {
        path = folder.filePath(QStringLiteral("pipe.json"));
        // A FIFO no one writes to. The row expects it refused as a pipe rather than read.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else if (!text.isEmpty()) {
        path = write(QStringLiteral("bad.json"), text);
    }

    const Outcome run = runApp(path);

    // Status 2 together with no "window shown" on stdout means the start stopped before any window
    // existed.
    QVERIFY2(run.status == 2, qPrintable(run.explained()));
    QVERIFY2(run.err.contains(QStringLiteral("calyxor: ")), qPrintable(run.err));
    QVERIFY2(run.err.contains(path + message), qPrintable(run.err));
    QVERIFY2(!run.out.contains(QStringLiteral("window shown")), qPrintable(run.out));
}

QTEST_GUILESS_MAIN(TestScenarioApp)
#include "tst_scenarioapp.moc"
