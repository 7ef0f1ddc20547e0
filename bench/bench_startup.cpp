// Start-up: from starting the calyxor process to its window's first frame on
// screen, side by side with a bare Qt window of the same size (the
// bench_bare_window program) started the same way, interleaved so that both
// see the same load. Prints min/median/max of each, the ratio of the
// medians and each one's peak memory. Run by hand, under a display (or with
// QT_QPA_PLATFORM=offscreen): build/bench/bench_startup [runs, default 9]
#include "BenchResult.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// A run that has not shown its window by then failed; so has one that does
// not end by then once it showed it.
constexpr auto kTimeLimit = std::chrono::seconds(10);
constexpr int kDefaultRuns = 9;

struct Program
{
    const char *label;
    const char *path;
};

struct Run
{
    double shownMs = 0;
    double peakMiB = 0;
};

struct Figures
{
    double min = 0;
    double median = 0;
    double max = 0;
};

Figures figuresOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Where the runs' diagnostics go: shown only when a run fails.
std::string diagnosticsFile;

[[noreturn]] void fail(const Program &program, const std::string &why)
{
    std::fprintf(stderr, "bench_startup: %s: %s\n", program.label, why.c_str());
    if (std::FILE *diagnostics = std::fopen(diagnosticsFile.c_str(), "r")) {
        std::fputs("its diagnostics:\n", stderr);
        char line[512];
        while (std::fgets(line, sizeof line, diagnostics))
            std::fputs(line, stderr);
        std::fclose(diagnostics);
    }
    std::exit(1);
}

// The environment every run gets: a fresh settings folder (a first start, as
// on a new machine), a single-instance channel of the benchmark's own and
// the report of the first frame.
class RunEnvironment
{
public:
    explicit RunEnvironment(const QString &settingsFolder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CALYXOR_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
        environment.insert(QStringLiteral("CALYXOR_INSTANCE_NAME"),
                           QStringLiteral("calyxor-bench-%1").arg(getpid()));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settingsFolder);
        for (const QString &entry : environment.toStringList())
            entries.push_back(entry.toLocal8Bit().toStdString());
        for (std::string &entry : entries)
            pointers.push_back(entry.data());
        pointers.push_back(nullptr);
    }

    char *const *envp() const { return pointers.data(); }

private:
    std::vector<std::string> entries;
    std::vector<char *> pointers;
};

std::string howItEnded(int status)
{
    if (WIFSIGNALED(status))
        return "was killed by signal " + std::to_string(WTERMSIG(status));
    return "ended with status " + std::to_string(WEXITSTATUS(status));
}

// Reads the child's output until it ends or the deadline passes; true once
// it ended. shownAt is set when "window shown" first appears.
bool readUntilEnd(int fd, Clock::time_point start, std::optional<double> &shownAt)
{
    QByteArray output;
    for (;;) {
        const Clock::time_point deadline =
            (shownAt ? start + std::chrono::milliseconds(qint64(*shownAt)) : start) + kTimeLimit;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd watched{fd, POLLIN, 0};
        const int ready = poll(&watched, 1, int(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        char buffer[4096];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return true;
        output.append(buffer, got);
        if (!shownAt && output.contains("window shown"))
            shownAt = msSince(start);
    }
}

// Starts program, times it to its first frame and takes its peak resident
// memory from the kernel's account of the ended child. Fails the benchmark
// on anything but a clean run.
Run runOnce(const Program &program, const RunEnvironment &environment)
{
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0)
        fail(program, "no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, diagnosticsFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char *const argv[] = {const_cast<char *>(program.path), nullptr};
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const int spawned =
        posix_spawn(&pid, program.path, &actions, nullptr, argv, environment.envp());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        fail(program, std::string("cannot start ") + program.path);
    }
    std::optional<double> shownAt;
    const bool ended = readUntilEnd(output[0], start, shownAt);
    close(output[0]);
    if (!ended)
        kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (!shownAt && ended)
        fail(program, "the program " + howItEnded(status) + " without reporting its window shown");
    if (!shownAt)
        fail(program, "the window was not reported shown within 10 s");
    if (!ended)
        fail(program, "the program did not end within 10 s of showing its window");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(program, "the program " + howItEnded(status) + " after showing its window");
    return {*shownAt, usage.ru_maxrss / 1024.0}; // ru_maxrss is in KiB on Linux
}

std::optional<int> runsFrom(int argc, char *argv[])
{
    if (argc < 2)
        return kDefaultRuns;
    char *end = nullptr;
    const long runs = std::strtol(argv[1], &end, 10);
    if (argc > 2 || *end != '\0' || runs < 1 || runs > 1000)
        return std::nullopt;
    return int(runs);
}

void printFigures(const char *what, const Figures &figures, const char *unit)
{
    std::printf("  %-34s min %8.1f  median %8.1f  max %8.1f %s\n", what, figures.min,
                figures.median, figures.max, unit);
}

} // namespace

int main(int argc, char *argv[])
{
    const std::optional<int> runs = runsFrom(argc, argv);
    if (!runs) {
        std::fprintf(stderr, "usage: bench_startup [runs, 1 to 1000, default %d]\n", kDefaultRuns);
        return 2;
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir settings;
    if (!settings.isValid()) {
        std::fprintf(stderr, "bench_startup: no temporary folder for the settings\n");
        return 1;
    }
    const RunEnvironment environment(settings.path());
    diagnosticsFile = settings.filePath(QStringLiteral("diagnostics.txt")).toStdString();
    const Program calyxor{"calyxor", CALYXOR_APP};
    const Program bare{"bare Qt window", BARE_WINDOW_APP};

    // One untimed start each, so that neither pays alone for a cold disk cache.
    runOnce(calyxor, environment);
    runOnce(bare, environment);

    std::vector<double> calyxorMs, bareMs, ratios, calyxorMiB, bareMiB;
    for (int pair = 0; pair < *runs; ++pair) {
        // Which goes first alternates, so that neither always follows the other.
        const bool calyxorFirst = pair % 2 == 0;
        const Run first = runOnce(calyxorFirst ? calyxor : bare, environment);
        const Run second = runOnce(calyxorFirst ? bare : calyxor, environment);
        const Run &ofCalyxor = calyxorFirst ? first : second;
        const Run &ofBare = calyxorFirst ? second : first;
        calyxorMs.push_back(ofCalyxor.shownMs);
        bareMs.push_back(ofBare.shownMs);
        ratios.push_back(ofCalyxor.shownMs / ofBare.shownMs);
        calyxorMiB.push_back(ofCalyxor.peakMiB);
        bareMiB.push_back(ofBare.peakMiB);
    }

    const Figures calyxorShown = figuresOf(calyxorMs);
    const Figures bareShown = figuresOf(bareMs);
    const Figures pairRatios = figuresOf(ratios);
    const double ratioOfMedians = calyxorShown.median / bareShown.median;
    const Figures calyxorPeak = figuresOf(calyxorMiB);
    const Figures barePeak = figuresOf(bareMiB);

    std::printf("start-up to the first frame shown, %d interleaved runs each:\n", *runs);
    printFigures("calyxor", calyxorShown, "ms");
    printFigures("bare Qt window (1260 x 800)", bareShown, "ms");
    printFigures("calyxor / bare, pair by pair", pairRatios, "x");
    std::printf("  ratio of the medians: %.2fx (goal <= 1.3x)\n", ratioOfMedians);
    std::printf("peak resident memory:\n");
    printFigures("calyxor", calyxorPeak, "MiB");
    printFigures("bare Qt window", barePeak, "MiB");

    benchResult("start-up, calyxor", calyxorShown.min, calyxorShown.median, calyxorShown.max, "ms");
    benchResult("start-up, bare Qt window", bareShown.min, bareShown.median, bareShown.max, "ms");
    benchResult("start-up / bare Qt window", pairRatios.min, ratioOfMedians, pairRatios.max, "x",
                "<= 1.3x", goalMet(ratioOfMedians <= 1.3));
    benchResult("peak memory at start-up, calyxor", calyxorPeak.min, calyxorPeak.median,
                calyxorPeak.max, "MiB");
    benchResult("peak memory at start-up, bare Qt window", barePeak.min, barePeak.median,
                barePeak.max, "MiB");
    return 0;
}
