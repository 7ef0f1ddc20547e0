// A long run of the normal console against the virtual board, as a robot
// at a show: a 510-action group played online pass after pass, downloaded
// into the board every few minutes. Not part of the test suite; run by hand
// or through scripts/soak:
//   build/bench/bench_soak [--minutes 60] [--download-every 5]
//
// Checked: no frame later than 3 ms against its schedule, every download
// complete, resident memory at the end within 2 MiB of the five-minute
// mark. Prints the figures and exits 1 when one check fails.
#include "Api/BoardFrames.h"
#include "Api/usbHid.h"
#include "Classes/Logic/console/KvConsoleLogicOf.h"
#include "QuietConsoleView.h"
#include "VirtualBench.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Console = KvConsoleLogicOf<KvPwmModel>;

constexpr int kActions = 510;
constexpr int kStepMs = 100;
constexpr double kLatestFrameMs = 3.0;
constexpr double kMostGrowthKiB = 2048.0;
constexpr auto kMemoryMark = std::chrono::minutes(5);

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble();
    return 0;
}

// Poses that differ from one action to the next by less than the soft start
// lets a servo move in one step, so that every pass keeps its schedule from
// its first frame on (a pass starts from where the last one ended).
void fill(Console &console, QuietView &view)
{
    view.timeText = QString::number(kStepMs);
    for (int a = 0; a < kActions; ++a) {
        for (int id = 1; id <= 40; ++id)
            view.setPosition(id, 480 + (a * 7 + id * 3) % 41);
        console.buttonClick(KvConsoleLogic::kTagAddAction);
    }
}

// Each frame's error against the run's schedule, in ms (late is positive).
struct Lateness
{
    std::vector<double> errors;

    long late() const
    {
        return std::count_if(errors.begin(), errors.end(),
                             [](double error) { return error > kLatestFrameMs; });
    }
    double quantile(double q) const
    {
        std::vector<double> sorted = errors;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : sorted[size_t(q * double(sorted.size() - 1))];
    }
};

// The pass's move frames only: the soft start's position reading goes first.
void measurePass(const QList<VirtualBoard::ReceivedFrame> &frames, Clock::time_point due,
                 Lateness &lateness)
{
    int step = 0;
    for (const VirtualBoard::ReceivedFrame &frame : frames)
        if (BoardFrames::commandOf(frame.bytes) == BoardFrames::MoveMany)
            lateness.errors.push_back(ms(frame.at - due) - double(step++ * kStepMs));
}

bool download(Console &console)
{
    bool completed = false;
    const QMetaObject::Connection told = QObject::connect(
        &console.groupDownload(), &ActionGroupDownload::finished,
        [&completed](ActionGroupDownload::Outcome outcome) {
            completed = outcome == ActionGroupDownload::Outcome::Completed;
        });
    console.buttonClick(KvConsoleLogic::kTagDownload);
    waitUntil([&] { return !console.groupDownload().isRunning(); });
    QObject::disconnect(told);
    return completed;
}

int argument(int argc, char **argv, const char *name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    return fallback;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto length = std::chrono::minutes(argument(argc, argv, "--minutes", 60));
    const auto downloadEvery = std::chrono::minutes(argument(argc, argv, "--download-every", 5));
    VirtualBench bench;
    VirtualBoard &board = bench.board();
    for (int id = 1; id <= 40; ++id)
        board.setConnected(id, true); // the soft start reads where they are
    QuietView view;
    Console console(view, *usbHid::sharedManager());
    console.initData();
    console.viewWillAppear(); // the console shown takes the replies
    fill(console, view);

    const Clock::time_point start = Clock::now();
    Clock::time_point lastDownload = start - downloadEvery;
    Lateness lateness;
    int passes = 0;
    int downloads = 0;
    int completed = 0;
    double markKiB = 0;
    while (Clock::now() - start < length) {
        if (Clock::now() - lastDownload >= downloadEvery) {
            lastDownload = Clock::now();
            ++downloads;
            completed += download(console);
        }
        board.clearFrames();
        console.buttonClick(KvConsoleLogic::kTagRunOnline);
        waitUntil([&] { return console.runStopped(); });
        measurePass(board.frames(), console.onlineRun().lastStart(), lateness);
        ++passes;
        if (markKiB == 0 && Clock::now() - start >= kMemoryMark)
            markKiB = residentKiB();
        std::printf("pass %d: latest frame so far %.3f ms, %ld frames past %.0f ms\n", passes,
                    lateness.quantile(1), lateness.late(), kLatestFrameMs);
        std::fflush(stdout);
    }
    const double endKiB = residentKiB();
    const bool memoryKept = markKiB == 0 || endKiB - markKiB <= kMostGrowthKiB;
    std::printf("soak of %lld min: %d passes, %zu frames; error vs schedule: min %.3f ms,"
                " median %.3f ms, p99 %.3f ms, max %.3f ms (%ld past %.0f ms); downloads %d of %d"
                " complete; resident %.0f KiB at 5 min, %.0f KiB at the end (%+.0f KiB)\n",
                static_cast<long long>(length.count()), passes, lateness.errors.size(),
                lateness.quantile(0), lateness.quantile(0.5), lateness.quantile(0.99),
                lateness.quantile(1), lateness.late(), kLatestFrameMs, completed, downloads,
                markKiB, endKiB, endKiB - markKiB);
    const bool passed = lateness.late() == 0 && completed == downloads && memoryKept;
    std::printf("%s\n", passed ? "soak passed" : "soak FAILED");
    return passed ? 0 : 1;
}
