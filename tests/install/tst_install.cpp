// The build installed into a scratch prefix, laid out as the Debian package
// lays it out under /usr, and what was installed at work from there: the
// desktop metadata through the desktop's own validators, the man pages, the
// bash completion and both programs.
#include "ProgramRun.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using Outcome = ProgramRun::Outcome;

namespace {

// Paths relative to the install prefix. installed() joins them to prefix, and several tests share
// each one, so a renamed file needs changing in one place only.
const QString kDesktopEntry = QStringLiteral("share/applications/calyxor.desktop");
const QString kMetainfo = QStringLiteral("share/metainfo/io.github.calyxor.Calyxor.metainfo.xml");
const QString kCompletion = QStringLiteral("share/bash-completion/completions/calyxor-cli");
const QString kCliManPage = QStringLiteral("share/man/man1/calyxor-cli.1.gz");

// The tool's path on this machine, or empty.
QString toolOrEmpty(const QString &name)
{
    // findExecutable searches PATH and returns an empty string when the tool is absent. Callers
    // then skip their test instead of failing it.
    return QStandardPaths::findExecutable(name);
}

// Takes the list by value, so the caller's copy stays unsorted. Lists are compared this way so
// that neither the directory walk's order nor bash's order matters.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Collects capture group 1 of each match in order of first appearance and drops repeats. For
// example, an option named twice in the usage yields one entry. The pattern must have a first
// capture group.
QStringList uniqueMatches(const QString &text, const QRegularExpression &pattern)
{
    QStringList found;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(text))
        if (!found.contains(match.captured(1)))
            found.append(match.captured(1));
    return found;
}

// In roff a literal minus is written "\-", so "--scenario" is looked for in the page as
// "\-\-scenario".
QString roffEscaped(QString text)
{
    return text.replace(u'-', QStringLiteral("\\-"));
}

} // namespace

// Every slot runs against the single install that initTestCase makes. prefix holds the installed
// tree, files holds empty files the completion may offer, and usage holds the installed program's
// --help text.
class TestInstall : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void installsExactlyThePackagesFiles();
    void metadataValidates_data();
    void metadataValidates();
    void manPagesRenderWithoutWarnings_data();
    void manPagesRenderWithoutWarnings();
    void manPageCoversTheUsage();
    void releaseNamesTheProjectsVersion();
    void metadataNamesTheInstalledFiles();
    void installedAppStartsAndQuits();
    void completion_data();
    void completion();
    void completionCoversTheUsage();

private:
    QString installed(const QString &relative) const { return prefix.filePath(relative); }
    // Runs calyxor-cli from the prefix, not from the build tree, so the tests see what the package
    // would ship.
    Outcome runInstalledCli(const QStringList &arguments) const;
    // What the installed completion offers for a command line whose last
    // word is being typed, run in the fixture's folder of files.
    QStringList completions(const QStringList &words) const;
    // Decodes the installed file as UTF-8. If the file cannot be opened, it warns and returns an
    // empty string, so the caller's check fails with the reason in the log.
    QString text(const QString &relative) const;
    // Runs gzip -d -c and returns what reached stdout. When gzip fails it also warns with gzip's
    // stderr, and the result is usually empty.
    QString decompressed(const QString &relative) const;
    QStringList usageCommands() const;
    QStringList usageOptions() const;
    QStringList usageStatuses() const;

    // Scratch install prefix, removed together with the fixture by QTemporaryDir.
    QTemporaryDir prefix;
    QTemporaryDir files; // what the completion may offer
    QString usage;       // of the installed calyxor-cli
};

// The order matters. First install, then the completion's files, then --help. usage must be filled
// before any slot parses it, and a failure here stops every slot.
void TestInstall::initTestCase()
{
    QVERIFY(prefix.isValid());
    QVERIFY(files.isValid());
    // cmake --install copies the already built tree in CALYXOR_BUILD_DIR into the scratch prefix.
    // It does not build, so the build must already exist.
    const Outcome install =
        ProgramRun::run(QStringLiteral(CALYXOR_CMAKE),
                        {QStringLiteral("--install"), QStringLiteral(CALYXOR_BUILD_DIR),
                         QStringLiteral("--prefix"), prefix.path()});
    QVERIFY2(install.status == 0, qPrintable(install.explained()));

    // Upper-case names check matching by extension regardless of case. "with space.rob" is a name
    // the completion must keep whole. notes.txt is expected in none of the completion rows.
    for (const char *name :
         {"walk.rob", "WAVE.ROB", "with space.rob", "notes.txt", "board.json", "table.csv",
          "Sheet.TSV"}) {
        QFile file(files.filePath(name));
        // Opening with WriteOnly creates an empty file. Only the names matter to the completion.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Folders are offered alongside matching files in the completion rows, so one folder is made.
    QVERIFY(QDir(files.path()).mkdir(QStringLiteral("folder")));

    // The help text is read once and reused by usageCommands, usageOptions and usageStatuses.
    const Outcome help = runInstalledCli({QStringLiteral("--help")});
    QVERIFY2(help.status == 0, qPrintable(help.explained()));
    usage = help.out;
}

Outcome TestInstall::runInstalledCli(const QStringList &arguments) const
{
    return ProgramRun::run(installed(QStringLiteral("bin/calyxor-cli")), arguments);
}

// Where the package puts each file, and nothing more: a file installed by
// mistake would land in every user's /usr.
void TestInstall::installsExactlyThePackagesFiles()
{
    // Split in two because programs must be executable and data files must not be.
    const QStringList programs{QStringLiteral("bin/calyxor"), QStringLiteral("bin/calyxor-cli")};
    const QStringList data{QStringLiteral("lib/udev/rules.d/70-calyxor.rules"),
                           kDesktopEntry,
                           QStringLiteral("share/icons/hicolor/scalable/apps/calyxor.svg"),
                           kMetainfo,
                           QStringLiteral("share/man/man1/calyxor.1.gz"),
                           kCliManPage,
                           kCompletion,
                           QStringLiteral("share/doc/calyxor/copyright"),
                           QStringLiteral("share/doc/calyxor/changelog.gz")};

    QStringList found;
    // QDir::Hidden makes a stray dotfile count as well. Only files are listed, so directories
    // alone never fail the comparison.
    QDirIterator walk(prefix.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext())
        found.append(QDir(prefix.path()).relativeFilePath(walk.next()));
    // Sorting both sides removes the dependence on walk order. An extra or missing file shows up
    // in QCOMPARE's diff.
    QCOMPARE(sorted(found), sorted(programs + data));

    for (const QString &program : programs)
        QVERIFY2(QFileInfo(installed(program)).isExecutable(), qPrintable(program));
    for (const QString &file : data)
        QVERIFY2(!QFileInfo(installed(file)).isExecutable(), qPrintable(file));
}

void TestInstall::metadataValidates_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("desktop entry")
        << "desktop-file-validate" << QStringList{installed(kDesktopEntry)};
    // Strict: the software centres show what a warning is about.
    QTest::newRow("AppStream metadata")
        << "appstreamcli" << QStringList{"validate", "--no-net", "--strict", installed(kMetainfo)};
}

void TestInstall::metadataValidates()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    const QString path = toolOrEmpty(tool);
    // A missing validator skips its row rather than failing it.
    if (path.isEmpty())
        QSKIP(
            qPrintable(tool + QStringLiteral(" is not installed (scripts/bootstrap installs it)")));

    const Outcome run = ProgramRun::run(path, arguments);
    QVERIFY2(run.status == 0, qPrintable(run.explained()));
}

void TestInstall::manPagesRenderWithoutWarnings_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("calyxor") << "share/man/man1/calyxor.1.gz";
    QTest::newRow("calyxor-cli") << kCliManPage;
}

// As lintian checks them: a roff mistake shows as a warning of man's.
void TestInstall::manPagesRenderWithoutWarnings()
{
    QFETCH(QString, page);
    const QString man = toolOrEmpty(QStringLiteral("man"));
    if (man.isEmpty())
        QSKIP("man is not installed");

    // -l reads the installed file instead of searching the manual path. The encoding, locale,
    // empty MANROFFSEQ and fixed width keep the rendering independent of the machine's settings.
    const Outcome run =
        ProgramRun::run(man, {"--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", installed(page)},
                        {{"LC_ALL", "C.UTF-8"}, {"MANROFFSEQ", ""}, {"MANWIDTH", "80"}});
    QVERIFY2(run.status == 0, qPrintable(run.explained()));
    // Any text on stderr counts as a warning and fails the row, even when the status is 0.
    QCOMPARE(run.err, QString());
    // Guards against a run that exits 0 but renders nothing.
    QVERIFY(!run.out.isEmpty());
}

QString TestInstall::text(const QString &relative) const
{
    QFile file(installed(relative));
    if (!file.open(QIODevice::ReadOnly))
        qWarning("%s: %s", qPrintable(relative), qPrintable(file.errorString()));
    return QString::fromUtf8(file.readAll());
}

QString TestInstall::decompressed(const QString &relative) const
{
    const Outcome run = ProgramRun::run(QStringLiteral("gzip"), {"-d", "-c", installed(relative)});
    if (run.status != 0)
        qWarning("%s: %s", qPrintable(relative), qPrintable(run.err));
    return run.out;
}

// The commands listed between the usage line and the options.
QStringList TestInstall::usageCommands() const
{
    // The part before "\noptions:" is taken. A command is a lower-case word right after a newline
    // and exactly two spaces, so "\n  read-positions ID" gives "read-positions". Deeper-indented
    // lines have a space where the word would start, so they don't match.
    const QString commands = usage.section(QStringLiteral("\noptions:"), 0, 0);
    return uniqueMatches(commands, QRegularExpression(QStringLiteral("\n  ([a-z][a-z-]*)\\b")));
}

QStringList TestInstall::usageOptions() const
{
    // The lookbehind rejects a dash preceded by a word character or another dash. So
    // "read-positions" yields no "-positions", and "--scenario" yields no "-scenario". Both short
    // and long options are found.
    return uniqueMatches(usage, QRegularExpression(QStringLiteral("(?<![\\w-])(--?[a-z][a-z-]*)")));
}

QStringList TestInstall::usageStatuses() const
{
    // The part after "exit status:" is taken. A single digit followed by a space counts, so "  3 "
    // gives "3". A two-digit status has no word boundary before its last digit and is not found.
    const QString statuses = usage.section(QStringLiteral("exit status:"), 1);
    return uniqueMatches(statuses, QRegularExpression(QStringLiteral("\\b(\\d) ")));
}

// Every command, option and exit status the usage text names has its entry
// in the man page, so neither can grow without the other.
void TestInstall::manPageCoversTheUsage()
{
    const QString page = decompressed(kCliManPage);
    QVERIFY(!page.isEmpty());
    // The usage text is read as it is laid out.
    QVERIFY2(usageCommands().contains(QStringLiteral("read-positions")), qPrintable(usage));
    QVERIFY2(usageOptions().contains(QStringLiteral("--scenario")), qPrintable(usage));
    QVERIFY2(usageStatuses().contains(QStringLiteral("3")), qPrintable(usage));

    for (const QString &command : usageCommands()) {
        // An entry is a line starting ".B", ".BI" or ".BR", followed by the escaped name and then
        // a space or newline. For example "\n.B read\-positions\n" matches. The trailing character
        // keeps a shorter name from matching inside a longer one.
        const QRegularExpression entry(QStringLiteral("\n\\.B[IR]? ") +
                                       QRegularExpression::escape(roffEscaped(command)) +
                                       QStringLiteral("[ \n]"));
        QVERIFY2(page.contains(entry), qPrintable(command));
    }
    // An option need only appear somewhere in the page, in its roff-escaped form.
    for (const QString &option : usageOptions())
        QVERIFY2(page.contains(roffEscaped(option)), qPrintable(option));
    // Takes the text from ".SH EXIT STATUS" up to the next ".SH". Each status must stand alone on
    // a ".B" line in that text.
    const QString statuses =
        page.section(QStringLiteral(".SH EXIT STATUS"), 1).section(".SH", 0, 0);
    for (const QString &status : usageStatuses())
        QVERIFY2(statuses.contains(QStringLiteral("\n.B %1\n").arg(status)), qPrintable(status));
}

// A version change reaches the package's changelog, the release list of the
// software centres and the man pages, not only the programs.
void TestInstall::releaseNamesTheProjectsVersion()
{
    // A macro the build defines. Every installed file checked below must carry this same value.
    const QString version = QStringLiteral(CALYXOR_VERSION);

    // The whole output, trailing newline included, must match, so any extra text on --version
    // fails.
    const Outcome cli = runInstalledCli({QStringLiteral("--version")});
    QCOMPARE(cli.status, 0);
    QCOMPARE(cli.out, QStringLiteral("calyxor-cli %1\n").arg(version));
    // Answered before any window: no display needed.
    const Outcome app =
        ProgramRun::run(installed(QStringLiteral("bin/calyxor")), {QStringLiteral("--version")}, {},
                        {QStringLiteral("QT_QPA_PLATFORM")});
    QCOMPARE(app.status, 0);
    QCOMPARE(app.out, QStringLiteral("calyxor %1\n").arg(version));

    // The newest Debian changelog entry comes first and starts "calyxor (VERSION) ".
    QVERIFY(decompressed(QStringLiteral("share/doc/calyxor/changelog.gz"))
                .startsWith(QStringLiteral("calyxor (%1) ").arg(version)));
    // Each page must contain the quoted text "Calyxor VERSION".
    for (const QString &page : {QStringLiteral("share/man/man1/calyxor.1.gz"), kCliManPage})
        QVERIFY2(decompressed(page).contains(QStringLiteral("\"Calyxor %1\"").arg(version)),
                 qPrintable(page));

    // match() finds only the first <release> element, so the version in the first listed release
    // is the one compared.
    const QRegularExpression newest(QStringLiteral("<release version=\"([^\"]+)\""));
    QCOMPARE(newest.match(text(kMetainfo)).captured(1), version);
}

// The validators check each file alone; a menu entry whose program or icon
// was renamed would still pass them, and show nothing or start nothing.
void TestInstall::metadataNamesTheInstalledFiles()
{
    const QString entry = text(kDesktopEntry);
    // value(key) returns the text after "key=" on the first line starting with that key, or an
    // empty string when no such line exists.
    const auto value = [&entry](const QString &key) {
        return QRegularExpression(QStringLiteral("\n%1=([^\n]*)").arg(key))
            .match(entry)
            .captured(1);
    };
    // The entry's own and its actions' (Quit) programs.
    const QRegularExpression exec(QStringLiteral("\nExec=([^ \n]+)"));
    int programs = 0;
    for (const QRegularExpressionMatch &match : exec.globalMatch(entry)) {
        QVERIFY2(QFileInfo(installed(QStringLiteral("bin/") + match.captured(1))).isExecutable(),
                 qPrintable(match.captured(0)));
        ++programs;
    }
    // Exactly two Exec lines are expected. An added or removed action changes this count and fails
    // here.
    QCOMPARE(programs, 2);
    // Icon must name the SVG without its extension.
    QVERIFY(QFileInfo::exists(
        installed(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(value("Icon")))));

    const QString components = text(kMetainfo);
    const QRegularExpression launchable(QStringLiteral("<launchable type=\"desktop-id\">([^<]+)<"));
    // The desktop-id must equal the desktop file's own name.
    QCOMPARE(launchable.match(components).captured(1), QFileInfo(kDesktopEntry).fileName());
    const QRegularExpression binary(QStringLiteral("<binary>([^<]+)</binary>"));
    // Every <binary> listed must be an executable under bin/. A file that lists none passes.
    for (const QRegularExpressionMatch &match : binary.globalMatch(components))
        QVERIFY2(QFileInfo(installed(QStringLiteral("bin/") + match.captured(1))).isExecutable(),
                 qPrintable(match.captured(1)));
}

void TestInstall::installedAppStartsAndQuits()
{
    // A fresh XDG_CONFIG_HOME keeps the user's settings out of the run. The PID in the instance
    // name gives this run its own instance channel.
    QTemporaryDir settings;
    const QString instance =
        QStringLiteral("calyxor-tst-install-%1").arg(QCoreApplication::applicationPid());
    const Outcome run = ProgramRun::run(installed(QStringLiteral("bin/calyxor")), {},
                                        {{"CALYXOR_VIRTUAL_BOARD", "1"},
                                         {"CALYXOR_EXIT_WHEN_SHOWN", "1"},
                                         {"QT_QPA_PLATFORM", "offscreen"},
                                         {"XDG_CONFIG_HOME", settings.path()},
                                         {"CALYXOR_INSTANCE_NAME", instance}},
                                        {QStringLiteral("CALYXOR_VIRTUAL_BOARD_SCENARIO")});
    QVERIFY2(run.status == 0, qPrintable(run.explained()));
    // Status 0 alone would also pass if the app quit before showing anything. This line proves the
    // window was shown.
    QVERIFY2(run.out.contains(QStringLiteral("calyxor: window shown")),
             qPrintable(run.explained()));
}

QStringList TestInstall::completions(const QStringList &words) const
{
    const QString bash = toolOrEmpty(QStringLiteral("bash"));
    // This marker never equals an expected list, so a caller that did not skip fails with the
    // reason visible.
    if (bash.isEmpty())
        return {QStringLiteral("(no bash)")};
    // The script's positional parameters are $1, the completion file, $2, the folder to cd into,
    // and then the words. It sets COMP_WORDS and COMP_CWORD as bash would, with the last word
    // being typed, then prints one COMPREPLY entry per line. For example, {"calyxor-cli", "re"}
    // gives COMP_CWORD 1.
    const QString script = QStringLiteral(
        "source \"$1\" && cd \"$2\" && shift 2 && COMP_WORDS=(\"$@\") && COMP_CWORD=$(($# - 1)) "
        "&& { _calyxor_cli; printf '%s\\n' \"${COMPREPLY[@]}\"; }");
    const Outcome run = ProgramRun::run(
        bash, QStringList{"-c", script, "bash", installed(kCompletion), files.path()} + words);
    if (run.status != 0)
        return {QStringLiteral("(failed: %1)").arg(run.explained())};
    // Splitting on newlines keeps "with space.rob" whole. Dropping empty parts turns an empty
    // COMPREPLY into an empty list.
    QStringList offered = run.out.split(u'\n', Qt::SkipEmptyParts);
    offered.removeDuplicates();
    // Duplicates are removed and the list sorted, because the completion's own order is not what
    // is compared.
    return sorted(offered);
}

void TestInstall::completion_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("offered");

    // Every .rob file, whatever its case, plus the folder.
    const QStringList actionFiles{"WAVE.ROB", "folder", "walk.rob", "with space.rob"};
    QTest::newRow("command") << QStringList{"calyxor-cli", "re"}
                             << QStringList{"read-deviations", "read-positions", "reset"};
    QTest::newRow("option") << QStringList{"calyxor-cli", "--v"}
                            << QStringList{"--version", "--virtual"};
    // The last, empty word is the one being completed.
    QTest::newRow("file to dump") << QStringList{"calyxor-cli", "dump", ""} << actionFiles;
    // The prefix "w" is matched with case, so WAVE.ROB is not offered. The options before the
    // command must not disturb completing the file.
    QTest::newRow("file to download, after options")
        << QStringList{"calyxor-cli", "--virtual", "--frames", "download", "w"}
        << QStringList{"walk.rob", "with space.rob"};
    // download takes one file, so nothing follows it.
    QTest::newRow("no file for the group")
        << QStringList{"calyxor-cli", "download", "walk.rob", ""} << QStringList{};
    const QStringList sheets{"Sheet.TSV", "folder", "table.csv"};
    QTest::newRow("table to export into") << QStringList{"calyxor-cli", "export", "walk.rob", ""}
                                          << sheets;
    QTest::newRow("table to import") << QStringList{"calyxor-cli", "import", ""} << sheets;
    QTest::newRow("file to import into")
        << QStringList{"calyxor-cli", "import", "table.csv", ""} << actionFiles;
    QTest::newRow("scenario") << QStringList{"calyxor-cli", "--scenario", ""}
                              << QStringList{"board.json", "folder"};
    // bash splits "--scenario=FILE" at the "=".
    QTest::newRow("scenario after =")
        << QStringList{"calyxor-cli", "--scenario", "=", "b"} << QStringList{"board.json"};
    QTest::newRow("command after the scenario")
        << QStringList{"calyxor-cli", "--scenario", "=", "board.json", "erase", ""}
        << QStringList{"all"};
    // A servo ID has no list to offer, so nothing is offered, not even files.
    QTest::newRow("servo ID") << QStringList{"calyxor-cli", "move", ""} << QStringList{};
}

void TestInstall::completion()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, offered);
    if (toolOrEmpty(QStringLiteral("bash")).isEmpty())
        QSKIP("bash is not installed");
    QCOMPARE(completions(words), offered);
}

// A command or option added to the program is offered too.
void TestInstall::completionCoversTheUsage()
{
    if (toolOrEmpty(QStringLiteral("bash")).isEmpty())
        QSKIP("bash is not installed");
    // An empty last word offers every command, and each command in the usage must be among them.
    const QStringList commands = completions({QStringLiteral("calyxor-cli"), QString()});
    for (const QString &command : usageCommands())
        QVERIFY2(commands.contains(command), qPrintable(command));
    const QStringList options = completions({QStringLiteral("calyxor-cli"), QStringLiteral("--")});
    // Short options are exempt, since only "--" options can follow a "--" prefix.
    for (const QString &option : usageOptions())
        QVERIFY2(!option.startsWith(QStringLiteral("--")) || options.contains(option),
                 qPrintable(option));
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
