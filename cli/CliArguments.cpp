/*
 * Checks the command line of calyxor-cli without touching a board. parse first looks for a help or
 * version request anywhere on the line. It then takes the options out in one pass and collects the
 * remaining words. The first word must name a command in the command table, and the rest must fit
 * that command's arity. Options are independent, except that --scenario also turns on the virtual
 * board. usage and version return the texts printed for the two requests.
 */
#include "CliArguments.h"

#include "Api/BoardLimits.h"

#include <algorithm>
#include <map>

namespace {

// The number of operands a command takes, checked against the words left once the command itself
// is taken off.
struct Arity
{
    int least;
    int most; // -1: no upper bound
};

// Maps a command name to its arity, built once on first use. For example move takes 2 or 3, so
// "move 3 500" and "move 3 500 1000" pass but "move 3" does not. The read commands have no upper
// bound here; the runner bounds their ID count.
const std::map<QString, Arity> &commands()
{
    static const std::map<QString, Arity> table{
        {QStringLiteral("dump"), {1, 1}},
        {QStringLiteral("list"), {0, 0}},
        {QStringLiteral("move"), {2, 3}},
        {QStringLiteral("reset"), {0, 0}},
        {QStringLiteral("run"), {1, 1}},
        {QStringLiteral("stop"), {0, 0}},
        {QStringLiteral("erase"), {1, 1}},
        {QStringLiteral("download"), {2, 2}},
        {QStringLiteral("read-positions"), {1, -1}},
        {QStringLiteral("read-deviations"), {1, -1}},
        {QStringLiteral("servo-info"), {0, 0}},
        {QStringLiteral("export"), {2, 2}},
        {QStringLiteral("import"), {2, 2}},
    };
    return table;
}

// A user who asks for help mid-way through a command line gets it rather
// than a complaint about the rest of the line.
CliArguments::Request requestIn(const QStringList &arguments)
{
    // Only whole arguments count, and help is tested before version, so a line holding both prints
    // the usage.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h")))
        return CliArguments::Request::Help;
    if (arguments.contains(QStringLiteral("--version")))
        return CliArguments::Request::Version;
    return CliArguments::Request::Command;
}

const QString kScenarioOption = QStringLiteral("--scenario");

bool isScenarioOption(const QString &argument)
{
    // Accepts the option alone or with an "=" joined value; words like "--scenarios" fall through
    // to the unknown-option check.
    return argument == kScenarioOption || argument.startsWith(kScenarioOption + u'=');
}

// The file of "--scenario FILE" or "--scenario=FILE" at arguments[at], which
// is left on the last argument taken; empty when none is given.
QString scenarioFile(const QStringList &arguments, qsizetype &at)
{
    // For "--scenario=a.txt" the file is the text after the "=", here "a.txt". "--scenario=" gives
    // empty text, which parse reports as a missing file.
    const QString &option = arguments[at];
    if (option != kScenarioOption)
        return option.mid(kScenarioOption.size() + 1);
    // A bare "--scenario" as the last argument has no file to take.
    if (at + 1 == arguments.size())
        return {};
    // Advances the caller's index so the file name is not read again as a command word.
    return arguments[++at];
}

} // namespace

// Laid out as it prints: the columns line up in the source too.
// clang-format off
QString CliArguments::usage()
{
    // Placeholders %1 to %7 are filled, in the order of the arg calls below, from BoardLimits, so
    // the printed ranges match those the runner checks; %1, %2 and %7 appear more than once.
    return QStringLiteral(
        "usage: calyxor-cli [--virtual] [--scenario FILE] [--frames] COMMAND [ARGS]\n"
        "       calyxor-cli --help | --version\n"
        "  dump FILE.rob              list the actions of an action file\n"
        "  list                       list the attached controller boards\n"
        "  move ID POSITION [TIME]    move one servo (ID %1-%2, POSITION %3-%4, TIME ms)\n"
        "  reset                      move every servo to the middle position\n"
        "  run GROUP                  play an action group of the board once (%5-%6)\n"
        "  stop                       stop the group the board is playing\n"
        "  erase GROUP|all [--yes]    erase one action group or all of them\n"
        "  download FILE.rob GROUP    download an action file into a group\n"
        "  read-positions ID...       read the servos' positions\n"
        "  read-deviations ID...      read the servos' deviations\n"
        "  servo-info                 read the settings of the bus servo\n"
        "  export FILE.rob OUT.csv    write an action file as a sheet: a header row, then one row\n"
        "                             per action (number, time, a position per servo or empty);\n"
        "                             comma separated, tabs for OUT.tsv; %7 servo columns when\n"
        "                             every action moves exactly servos %1-%7, else %2\n"
        "  import IN.csv OUT.rob      write a sheet (comma or tab separated, header optional) as\n"
        "                             an action file; a header ending in ID:%7 asks for all %7\n"
        "                             servos in every row, any other sheet has %2 servo columns\n"
        "options:\n"
        "  --virtual   use the virtual board instead of a real one\n"
        "  --scenario FILE\n"
        "              set the virtual board up from a scenario file (implies --virtual);\n"
        "              with --virtual alone, the file CALYXOR_VIRTUAL_BOARD_SCENARIO names\n"
        "  --frames    print every frame sent, and every reply after \"< \"\n"
        "  --yes       do not ask before erasing\n"
        "  -h, --help  print this text and exit\n"
        "  --version   print the version and exit\n"
        "exit status: 0 success, 1 board absent, refusing or silent, 2 wrong usage or a "
        "scenario that cannot be used, 3 a file (a scenario too) that cannot be read, converted "
        "or written\n")
        .arg(BoardLimits::kLowestServoId)
        .arg(BoardLimits::kServoCount)
        .arg(BoardLimits::kLowestPosition)
        .arg(BoardLimits::kHighestPosition)
        .arg(BoardLimits::kLowestGroup)
        .arg(BoardLimits::kHighestGroup)
        .arg(BoardLimits::kRobotServoCount);
}
// clang-format on

QString CliArguments::version() { return QStringLiteral("calyxor-cli " CALYXOR_VERSION); }

std::optional<CliArguments> CliArguments::parse(const QStringList &arguments, QString &error)
{
    CliArguments parsed;
    parsed.request = requestIn(arguments);
    if (parsed.request != Request::Command)
        return parsed;
    // Options may sit anywhere on the line. Every argument not starting with "--" keeps its order
    // in words, so "--yes erase 3" and "erase 3 --yes" parse the same.
    QStringList words;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QStringLiteral("--virtual"))
            parsed.useVirtualBoard = true;
        else if (isScenarioOption(argument)) {
            // i is passed by reference and moves past the file name when the value is a separate
            // argument.
            parsed.scenarioPath = scenarioFile(arguments, i);
            if (parsed.scenarioPath.isEmpty()) {
                error = QStringLiteral("--scenario needs a file");
                return std::nullopt;
            }
            // Set whatever the order relative to --virtual, so --scenario alone is enough to
            // select the virtual board.
            parsed.useVirtualBoard = true;
        } else if (argument == QStringLiteral("--frames"))
            parsed.printFrames = true;
        else if (argument == QStringLiteral("--yes"))
            parsed.assumeYes = true;
        else if (argument.startsWith(QStringLiteral("--"))) {
            // Any other double-dash word is refused, so a mistyped option never becomes an
            // operand.
            error = QStringLiteral("unknown option %1").arg(argument);
            return std::nullopt;
        } else
            words.append(argument);
    }
    if (words.isEmpty()) {
        error = QStringLiteral("no command given");
        return std::nullopt;
    }
    // The first remaining word is the command and the rest are its operands, in the order given.
    parsed.command = words.takeFirst();
    const auto found = commands().find(parsed.command);
    if (found == commands().end()) {
        error = QStringLiteral("unknown command %1").arg(parsed.command);
        return std::nullopt;
    }
    const Arity arity = found->second;
    // Trace: "move 3" leaves one word, below the least of 2, and fails. "read-positions 1 2 3" has
    // most -1, so only its lower bound applies.
    if (words.size() < arity.least || (arity.most >= 0 && words.size() > arity.most)) {
        error = QStringLiteral("wrong number of arguments for %1").arg(parsed.command);
        return std::nullopt;
    }
    parsed.operands = words;
    return parsed;
}
