/*
 * Turns the arguments left after the program's name into one request, and supplies the fixed usage
 * and version texts that are printed when help or version is asked for.
 */
#include "AppCommandLine.h"

namespace {

// A QLatin1String, so comparing it with the QString arguments needs no QString to be built.
constexpr QLatin1String kQuit("--quit");

} // namespace

// An empty list matches no branch, so the request stays Start and there is no unknown argument.
AppCommandLine::AppCommandLine(const QStringList &arguments)
{
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h")))
        asked = Request::Help;
    else if (arguments.contains(QStringLiteral("--version")))
        asked = Request::Version;
    else if (arguments.size() == 1 && arguments.first() == kQuit)
        asked = Request::Quit;
    else if (!arguments.isEmpty()) {
        // For example, ["--quit", "-x"] and ["-x", "--quit"] both give Unknown with "-x" as the
        // argument.
        asked = Request::Unknown;
        // What stands beside --quit is what is not understood.
        unknown = arguments.first() == kQuit ? arguments.value(1) : arguments.first();
    }
}

QString AppCommandLine::usage()
{
    return QStringLiteral(
        "usage: calyxor [Qt options]\n"
        "       calyxor --quit\n"
        "       calyxor --help | --version\n"
        "Starts Calyxor; when it runs already, brings its window back instead.\n"
        "options:\n"
        "  --quit      ask the running Calyxor to quit: it asks first when actions\n"
        "              are not saved; when none runs, say so and exit with 0\n"
        "  -h, --help  print this text and exit\n"
        "  --version   print the version and exit\n"
        "  Qt's own options apply, such as -platform NAME or -style NAME.\n"
        "environment:\n"
        "  CALYXOR_VIRTUAL_BOARD=1      attach the virtual board\n"
        "  CALYXOR_VIRTUAL_BOARD_SCENARIO=FILE\n"
        "                               attach a virtual board set up from a scenario file\n"
        "  CALYXOR_VIRTUAL_BOARD_LOG=FILE\n"
        "                               append every frame the virtual board receives to FILE\n"
        "exit status: 0 success, 2 wrong usage or a scenario that cannot be used\n");
}

QString AppCommandLine::version()
{
    // CALYXOR_VERSION must be a string literal, because it is joined to the prefix at compile
    // time.
    return QStringLiteral("calyxor " CALYXOR_VERSION);
}
