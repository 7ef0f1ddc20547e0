// The application started with CALYXOR_VIRTUAL_BOARD_SCENARIO.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Outcome
{
    int status = -1;
    QString out;
    QString err;
};

QString explained(const Outcome &run)
{
    return QStringLiteral("status %1, out: %2, err: %3").arg(run.status).arg(run.out, run.err);
}

} // namespace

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
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

Outcome TestScenarioApp::runApp(const QString &scenario)
{
    QTemporaryDir settings;
    QProcess app;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("CALYXOR_VIRTUAL_BOARD"));
    environment.insert(QStringLiteral("CALYXOR_VIRTUAL_BOARD_SCENARIO"), scenario);
    environment.insert(QStringLiteral("CALYXOR_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
    environment.insert(
        QStringLiteral("CALYXOR_INSTANCE_NAME"),
        QStringLiteral("calyxor-tst-scenarioapp-%1").arg(QCoreApplication::applicationPid()));
    app.setProcessEnvironment(environment);
    app.setStandardInputFile(QProcess::nullDevice());
    app.start(QStringLiteral(CALYXOR_APP), {});
    if (!app.waitForFinished(60000)) {
        app.kill();
        app.waitForFinished();
        return {};
    }
    return {app.exitStatus() == QProcess::NormalExit ? app.exitCode() : -1,
            QString::fromUtf8(app.readAllStandardOutput()),
            QString::fromUtf8(app.readAllStandardError())};
}

void TestScenarioApp::initTestCase()
{
    QVERIFY(folder.isValid());
}

void TestScenarioApp::goodScenarioStarts_data()
{
    QTest::addColumn<QString>("path");
    const QDir folder(QStringLiteral(CALYXOR_SOURCE_DIR "/sim/scenarios"));
    const QStringList names = folder.entryList({QStringLiteral("*.json")}, QDir::Files);
    QVERIFY(!names.isEmpty());
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << folder.filePath(name);
}

// The scenario alone attaches the virtual board.
void TestScenarioApp::goodScenarioStarts()
{
    QFETCH(QString, path);
    const Outcome run = runApp(path);

    QVERIFY2(run.status == 0, qPrintable(explained(run)));
    QVERIFY2(run.out.contains(QStringLiteral("calyxor: window shown")), qPrintable(explained(run)));
    QVERIFY2(run.err.contains(QStringLiteral("virtual board set up from ") + path),
             qPrintable(explained(run)));
}

void TestScenarioApp::unusableScenarioStopsTheStart_data()
{
    QTest::addColumn<QByteArray>("text"); // empty: no such file
    QTest::addColumn<QString>("message"); // after the file's name

    QTest::newRow("servo ID out of range")
        << QByteArray("{\n  \"servos\": [\n    {\"id\": 41}\n  ]\n}\n") << ":3: servos[0].id: ";
    QTest::newRow("not JSON") << QByteArray("{\n  \"servos\": [\n") << ":3: servos: not valid JSON";
    QTest::newRow("no such file") << QByteArray() << ": cannot be read";
}

// Before any window: stopped with the message on stderr and status 2.
void TestScenarioApp::unusableScenarioStopsTheStart()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    const QString path = text.isEmpty() ? folder.filePath(QStringLiteral("absent.json"))
                                        : write(QStringLiteral("bad.json"), text);

    const Outcome run = runApp(path);

    QVERIFY2(run.status == 2, qPrintable(explained(run)));
    QVERIFY2(run.err.contains(QStringLiteral("calyxor: ") + path + message), qPrintable(run.err));
    QVERIFY2(!run.out.contains(QStringLiteral("window shown")), qPrintable(run.out));
}

QTEST_GUILESS_MAIN(TestScenarioApp)
#include "tst_scenarioapp.moc"
