// Every reader of a file the user hands the program or calyxor-cli, under
// the faults a real file system produces: a read that fails part of the way
// through, reads that come back short, reads interrupted by a signal, and a
// path that names a pipe instead of a file. The faults come from a stand-in
// for read() preloaded into this program and into the tool it starts.
#include "ActionFileWriter.h"
#include "Base/BundleEx.h"
#include "Base/OutsideText.h"
#include "Classes/Logic/tool/KvServoToolLogic.h"
#include "Classes/Model/KvActionSheet.h"
#include "ConsoleFixture.h"
#include "ProgramRun.h"
#include "RecordingToolView.h"
#include "ScenarioFiles.h"
#include "SheetText.h"
#include "VirtualBoardScenario.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ControlFunction = void (*)(const char *);

const QString kMarker = QStringLiteral("faulty");
constexpr int kActions = 20;
// Past the head and the first few records of the action file, and well
// inside the sheet and the scenario.
constexpr int kFailAfter = 1256;

// What came of one reader's run.
struct Outcome
{
    bool refused = false;
    int exitCode = 0;  // calyxor-cli's
    QString message;   // its standard error, or the tips the program showed
    QString result;    // what the reader made: output, list, groups
    QString untouched; // the result when the faulty file is not taken at all
};

// The files of one run, the one whose name holds the marker made faulty.
struct Inputs
{
    QTemporaryDir folder;
    QString clean;    // an action file of 2 actions
    QString actions;  // the faulty one, of kActions actions
    QString sheet;    // the same actions as a sheet
    QString scenario; // a scenario that sets up 40 servos
    QString out;      // where an output goes

    explicit Inputs(bool pipe)
    {
        clean = ActionFileWriter::write(folder, QStringLiteral("1号clean.rob"),
                                        ActionFileWriter::actions(2));
        actions = folder.filePath(QStringLiteral("2号walk-%1.rob").arg(kMarker));
        sheet = folder.filePath(QStringLiteral("walk-%1.csv").arg(kMarker));
        scenario = folder.filePath(QStringLiteral("board-%1.json").arg(kMarker));
        out = folder.filePath(QStringLiteral("out"));
        if (pipe) {
            for (const QString &path : {actions, sheet, scenario})
                QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
            return;
        }
        ActionFileWriter::write(folder, QFileInfo(actions).fileName(),
                                ActionFileWriter::actions(kActions));
        QString text = SheetText::headerRow(40);
        for (int a = 0; a < kActions; ++a)
            text += SheetText::row(a + 1, 100 * (a + 1), SheetText::allServos(40, a), 40);
        ScenarioFiles::write(folder, QFileInfo(sheet).fileName(), text.toUtf8());
        ScenarioFiles::write(folder, QFileInfo(scenario).fileName(), fullBoard());
    }

    static QByteArray fullBoard()
    {
        QFile file(QStringLiteral(CALYXOR_SOURCE_DIR "/sim/scenarios/full-board.json"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

ControlFunction control()
{
    return reinterpret_cast<ControlFunction>(dlsym(RTLD_DEFAULT, "calyxor_readfault_set"));
}

// The fault for this program's own reads, for as long as it lives.
class InProcessFault
{
public:
    explicit InProcessFault(const QString &fault)
    {
        control()(qPrintable(fault.isEmpty() ? fault : fault + u':' + kMarker));
    }
    ~InProcessFault() { control()(""); }
    InProcessFault(const InProcessFault &) = delete;
    InProcessFault &operator=(const InProcessFault &) = delete;
};

QString systemWords(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

QString fileContents(const QString &path)
{
    QFile file(path);
    // Byte for byte: an action file is no text.
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll())
                                          : QStringLiteral("(no file)");
}

} // namespace

class TestReadFaults : public QObject, private ConsoleFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void everyReaderRefusesAFailedReadAndReadsAllOtherwise_data();
    void everyReaderRefusesAFailedReadAndReadsAllOtherwise();
    void outputThatIsNoFileIsLeftAsItIs_data();
    void outputThatIsNoFileIsLeftAsItIs();

private:
    Outcome run(const QString &reader, const QString &fault, Inputs &inputs);
    Outcome runCli(const QString &reader, const QString &fault, Inputs &inputs);
    Outcome openInConsole(const QString &reader, const QString &fault, Inputs &inputs);
    Outcome openBatch(const QString &fault, Inputs &inputs);
    Outcome readScenario(const QString &fault, Inputs &inputs);
};

void TestReadFaults::initTestCase()
{
    QVERIFY(control());
    control()("");
    installLink();
}

void TestReadFaults::init()
{
    makeConsole();
}

void TestReadFaults::cleanup()
{
    dropConsole();
}

Outcome TestReadFaults::runCli(const QString &reader, const QString &fault, Inputs &inputs)
{
    const QString command = reader.section(u' ', 1);
    QStringList arguments;
    QString output; // the file the command writes, if any
    if (command == QStringLiteral("download"))
        arguments = {"--virtual", "--frames", "download", inputs.actions, "7"};
    else if (command == QStringLiteral("dump"))
        arguments = {"dump", inputs.actions};
    else if (command == QStringLiteral("export"))
        arguments = {"export", inputs.actions, output = inputs.out + ".csv"};
    else if (command == QStringLiteral("import"))
        arguments = {"import", inputs.sheet, output = inputs.out + ".rob"};
    else
        arguments = {"--scenario", inputs.scenario, "read-positions", "1", "2", "40"};
    QMap<QString, QString> environment{
        {"CALYXOR_READFAULT", fault.isEmpty() ? QString() : fault + u':' + kMarker}};
    const ProgramRun::Outcome ran =
        ProgramRun::run(QStringLiteral(CALYXOR_CLI), arguments, environment);
    Outcome outcome;
    // Each run has a folder of its own.
    const auto inAnyFolder = [&inputs](QString text) {
        return text.replace(inputs.folder.path(), QStringLiteral("FOLDER"));
    };
    outcome.exitCode = ran.status;
    outcome.refused = ran.status != 0;
    outcome.message = inAnyFolder(ran.err);
    outcome.result = inAnyFolder(output.isEmpty() ? ran.out : ran.out + fileContents(output));
    outcome.untouched = output.isEmpty() ? QString() : QStringLiteral("(no file)");
    return outcome;
}

// Opens the clean file, then opens or merges the faulty one.
Outcome TestReadFaults::openInConsole(const QString &reader, const QString &fault, Inputs &inputs)
{
    const auto list = [this] {
        QStringList lines{QFileInfo(view->filePath).fileName()};
        for (const KvPwmModel &action : logic->dataArray())
            lines.append(QStringLiteral("%1 %2").arg(action.time).arg(action.action.trimmed()));
        return lines.join(u'\n');
    };
    presenter->openAnswers = {{inputs.clean}};
    logic->buttonClick(KvConsoleLogic::kTagOpenAction);
    Outcome outcome;
    outcome.untouched = list();
    presenter->openAnswers = {
        {reader.endsWith(QStringLiteral("csv")) ? inputs.sheet : inputs.actions}};
    {
        const InProcessFault faulty(fault);
        logic->buttonClick(reader.startsWith(QStringLiteral("merge"))
                               ? KvConsoleLogic::kTagIntegrateAction
                               : KvConsoleLogic::kTagOpenAction);
    }
    outcome.refused = !presenter->tips.isEmpty();
    outcome.message = presenter->tips.join(u'\n');
    outcome.result = list();
    return outcome;
}

// A batch of the clean file (group 1) and the faulty one (group 2).
Outcome TestReadFaults::openBatch(const QString &fault, Inputs &inputs)
{
    RecordingToolView toolView;
    KvServoToolLogic tool(toolView, *hid);
    presenter->openAnswers = {{inputs.clean, inputs.actions}};
    {
        const InProcessFault faulty(fault);
        tool.batch().openClicked();
    }
    Outcome outcome;
    outcome.refused = !presenter->tips.isEmpty();
    outcome.message = presenter->tips.join(u'\n');
    outcome.result = toolView.groups.join(u',');
    outcome.untouched = QStringLiteral("1");
    return outcome;
}

Outcome TestReadFaults::readScenario(const QString &fault, Inputs &inputs)
{
    QString ignored;
    const std::optional<VirtualBoardScenario> whole =
        VirtualBoardScenario::fromJson(Inputs::fullBoard(), QString(), ignored);
    QString error;
    bool unreadable = false;
    std::optional<VirtualBoardScenario> read;
    {
        const InProcessFault faulty(fault);
        read = VirtualBoardScenario::fromFile(inputs.scenario, error, &unreadable);
    }
    Outcome outcome;
    outcome.refused = !read;
    outcome.exitCode = unreadable ? 3 : 0; // how the tools tell an unreadable file
    outcome.message = error;
    outcome.result = !read           ? QStringLiteral("none")
                     : read == whole ? QStringLiteral("whole")
                                     : QStringLiteral("other");
    outcome.untouched = QStringLiteral("none");
    return outcome;
}

Outcome TestReadFaults::run(const QString &reader, const QString &fault, Inputs &inputs)
{
    if (reader.startsWith(QStringLiteral("cli")))
        return runCli(reader, fault, inputs);
    if (reader == QStringLiteral("batch open"))
        return openBatch(fault, inputs);
    if (reader == QStringLiteral("scenario"))
        return readScenario(fault, inputs);
    return openInConsole(reader, fault, inputs);
}

void TestReadFaults::everyReaderRefusesAFailedReadAndReadsAllOtherwise_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("fault"); // "pipe": the file is a pipe without a writer
    const QStringList readers{"cli download", "cli export", "cli dump",  "cli import",
                              "cli scenario", "open rob",   "merge rob", "open csv",
                              "merge csv",    "batch open", "scenario"};
    const QStringList faults{QStringLiteral("fail:%1").arg(kFailAfter), "short:7", "eintr", "pipe"};
    for (const QString &reader : readers) {
        for (const QString &fault : faults)
            QTest::addRow("%s, %s", qPrintable(reader), qPrintable(fault)) << reader << fault;
    }
}

void TestReadFaults::everyReaderRefusesAFailedReadAndReadsAllOtherwise()
{
    QFETCH(QString, reader);
    QFETCH(QString, fault);
    const bool pipe = fault == QStringLiteral("pipe");
    Inputs faultyInputs(pipe);
    const Outcome outcome = run(reader, pipe ? QString() : fault, faultyInputs);

    if (!pipe && !fault.startsWith(QStringLiteral("fail"))) {
        // Read whole: as if nothing had happened.
        cleanup();
        init();
        Inputs inputs(false);
        const Outcome plain = run(reader, QString(), inputs);
        QVERIFY2(!plain.refused, qPrintable(plain.message));
        QVERIFY(plain.result != plain.untouched);
        QVERIFY2(!outcome.refused, qPrintable(outcome.message));
        QCOMPARE(outcome.result, plain.result);
        QCOMPARE(outcome.message, plain.message);
        return;
    }
    QVERIFY2(outcome.refused, qPrintable(outcome.result));
    QCOMPARE(outcome.result, outcome.untouched);
    const bool inTheTool =
        reader.startsWith(QStringLiteral("cli")) || reader == QStringLiteral("scenario");
    if (inTheTool) {
        QCOMPARE(outcome.exitCode, 3);
        const QString why =
            pipe ? QStringLiteral("not a regular file but a pipe") : systemWords(EIO);
        QVERIFY2(outcome.message.contains(why), qPrintable(outcome.message));
        QVERIFY2(outcome.message.contains(kMarker), qPrintable(outcome.message));
        return;
    }
    const QString name = QFileInfo(reader.endsWith(QStringLiteral("csv")) ? faultyInputs.sheet
                                                                          : faultyInputs.actions)
                             .fileName();
    const QString why =
        pipe ? KvLocalized(QStringLiteral("file_reason_not_regular")) : systemWords(EIO);
    QCOMPARE(outcome.message,
             KvLocalized(QStringLiteral("file_unreadable")).arg(OutsideText::quoted(name), why));
}

void TestReadFaults::outputThatIsNoFileIsLeftAsItIs_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("output"); // empty: a pipe in the test's folder
    for (const QString writer : {"cli export", "cli import", "save"}) {
        QTest::addRow("%s into a pipe", qPrintable(writer)) << writer << QString();
        QTest::addRow("%s into /dev/null", qPrintable(writer))
            << writer << QStringLiteral("/dev/null");
    }
}

void TestReadFaults::outputThatIsNoFileIsLeftAsItIs()
{
    QFETCH(QString, writer);
    QFETCH(QString, output);
    QTemporaryDir folder;
    if (output.isEmpty()) {
        output = folder.filePath(QStringLiteral("out.csv"));
        QVERIFY(::mkfifo(QFile::encodeName(output).constData(), 0600) == 0);
    }
    struct stat before = {};
    QVERIFY(::stat(QFile::encodeName(output).constData(), &before) == 0);
    const QString actions =
        ActionFileWriter::write(folder, QStringLiteral("walk.rob"), ActionFileWriter::actions(3));

    if (writer == QStringLiteral("save")) {
        presenter->saveAnswers = {output};
        QVERIFY(!KvTools::saveFileWith(ActionFileWriter::actions(3)));
        QCOMPARE(presenter->tips,
                 QStringList{KvLocalized(QStringLiteral("file_not_saved"))
                                 .arg(OutsideText::quoted(QFileInfo(output).fileName()),
                                      KvLocalized(QStringLiteral("file_reason_not_regular")))});
    } else {
        QString source = actions;
        if (writer == QStringLiteral("cli import")) {
            source = folder.filePath(QStringLiteral("walk.csv"));
            QVERIFY(
                ProgramRun::run(QStringLiteral(CALYXOR_CLI), {"export", actions, source}).status ==
                0);
        }
        const ProgramRun::Outcome ran =
            ProgramRun::run(QStringLiteral(CALYXOR_CLI), {writer.section(u' ', 1), source, output});
        QCOMPARE(ran.status, 3);
        QVERIFY2(ran.err.contains(QStringLiteral("cannot write")), qPrintable(ran.err));
        QVERIFY2(ran.err.contains(QStringLiteral("not a regular file")), qPrintable(ran.err));
        QVERIFY(ran.out.isEmpty());
    }
    struct stat after = {};
    QVERIFY(::stat(QFile::encodeName(output).constData(), &after) == 0);
    QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
    QCOMPARE(after.st_ino, before.st_ino);
    // Nor is a copy of the output left beside it.
    QStringList kept{QStringLiteral("walk.rob")};
    if (writer == QStringLiteral("cli import"))
        kept.append(QStringLiteral("walk.csv"));
    if (output.startsWith(folder.path()))
        kept.append(QStringLiteral("out.csv"));
    kept.sort();
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
             kept);
}

namespace {

// Adds option to a sanitizer's options in the environment.
void addSanitizerOption(const char *variable, const char *option)
{
    const char *options = std::getenv(variable);
    const std::string added = std::string(options ? options : "") + ':' + option;
    ::setenv(variable, added.c_str(), 1);
}

} // namespace

// The stand-in must be in place before anything reads: without it in this
// program, the program starts itself again with it.
int main(int argc, char *argv[])
{
    if (!control()) {
        ::setenv("LD_PRELOAD", CALYXOR_READFAULT_LIBRARY, 1);
        // AddressSanitizer wants its runtime first; the stand-in goes before it.
        addSanitizerOption("ASAN_OPTIONS", "verify_asan_link_order=0");
        // QProcess starts calyxor-cli with clone(CLONE_VM | CLONE_VFORK), which
        // ThreadSanitizer takes for a fork of this program with its threads and
        // then refuses the next thread this program starts. The child only execs.
        addSanitizerOption("TSAN_OPTIONS", "die_after_fork=0");
        ::execv("/proc/self/exe", argv);
        std::perror("cannot start again with the read stand-in");
        return 1;
    }
    QCoreApplication app(argc, argv);
    TestReadFaults test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_readfaults.moc"
