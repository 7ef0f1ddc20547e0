// The console's online run and download against the virtual board. Run by
// hand: build/bench/bench_run [--busy]
//
// Run timing: 200 actions of 50 ms; each move frame's arrival at the board
// is compared with its due time: the first at the run's start, the next
// after the first step's time as sent (the soft start stretches it so that
// no servo moves faster than its speed from where the board says it
// stands), then 50 ms apart. With the main thread idle and stalled 30 ms
// every 100 ms, each with the soft start on and off.
// --busy: every core is loaded by a CPU-bound process of its own during the
// run timing, as on a machine busy compiling. CALYXOR_RUN_PRIORITY=normal or
// =nice measures the run thread without real-time scheduling.
// Download: 510 actions into a board that acknowledges every step at once.
#include "Api/usbHid.h"
#include "Base/KvToolsDialogs.h"
#include "BenchResult.h"
#include "Classes/Logic/console/KvConsoleLogicOf.h"
#include "Classes/Logic/run/KvSoftStart.h"
#include "FrameGaps.h"
#include "MachineLoad.h"
#include "QuietConsoleView.h"
#include "RunSchedule.h"
#include "VirtualBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kRunActions = 200;
constexpr int kRunStepMs = 50;
constexpr int kDownloadActions = 510;

using Console = KvConsoleLogicOf<KvPwmModel>;

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void fill(Console &console, QuietView &view, int count, int timeMs)
{
    view.timeText = QString::number(timeMs);
    for (int i = 0; i < count; ++i)
        console.buttonClick(KvConsoleLogic::kTagAddAction);
}

void runTiming(VirtualBoard &board, bool stalled, bool busy, int softSpeed)
{
    KvSoftStart::setMaxSpeed(softSpeed);
    QuietView view;
    Console console(view, *usbHid::sharedManager());
    // Shown, as a console whose run starts: the board's replies reach it.
    console.initData();
    console.viewWillAppear();
    fill(console, view, kRunActions, kRunStepMs);
    board.clearFrames();

    QTimer staller;
    if (stalled) {
        QObject::connect(&staller, &QTimer::timeout, [] { std::this_thread::sleep_for(30ms); });
        staller.start(100);
    }
    const MachineLoad load(busy);
    const Clock::time_point start = Clock::now();
    console.buttonClick(KvConsoleLogic::kTagRunOnline);
    waitUntil([&] { return console.runStopped(); });
    staller.stop();

    // Errors against the run's own schedule, from the moment its first step
    // was due; the time the button took to get there (the soft start's
    // reading among it) is reported on its own.
    std::vector<RunSchedule::Sent> sent;
    for (const VirtualBoard::ReceivedFrame &frame : board.frames())
        sent.push_back({frame.at, frame.bytes});
    const Clock::time_point due = console.onlineRun().lastStart();
    const RunSchedule schedule(sent, due, kRunStepMs, kRunActions);
    const std::vector<double> &errors = schedule.lateMs;
    const int firstStep = schedule.firstStepMs;
    std::vector<double> sorted = errors;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double q) { return sorted[size_t(q * double(sorted.size() - 1))]; };
    std::printf("run, machine %-5s main thread %-8s soft start %-4s frames %lld  first step %d ms"
                "  button to schedule %.3f ms;  error vs schedule:"
                " median %.3f ms  p99 %.3f ms  max %.3f ms  min %.3f ms  last %.3f ms\n",
                load.busy() ? "busy" : "quiet", stalled ? "stalled" : "idle",
                softSpeed > 0 ? "on" : "off", static_cast<long long>(errors.size()), firstStep,
                ms(due - start), at(0.5), at(0.99), sorted.back(), sorted.front(), errors.back());
    const std::string label = std::string("run lateness at the virtual board, ") +
                              (load.busy() ? "busy" : "quiet") + ", main thread " +
                              (stalled ? "stalled" : "idle") + ", soft start " +
                              (softSpeed > 0 ? "on" : "off") + " (median, p99, max)";
    benchResult(label.c_str(), at(0.5), at(0.99), sorted.back(), "ms", "p99 < 1 ms, max < 3 ms",
                goalMet(at(0.99) < 1.0 && sorted.back() < 3.0));
}

void downloadTiming(VirtualBoard &board)
{
    QuietView view;
    Console console(view, *usbHid::sharedManager());
    console.initData(); // the replies come to it
    fill(console, view, kDownloadActions, 100);
    board.clearFrames();

    QElapsedTimer total;
    total.start();
    console.buttonClick(KvConsoleLogic::kTagDownload);
    waitUntil([&] { return !console.groupDownload().isRunning(); });
    const double totalMs = double(total.nsecsElapsed()) / 1e6;

    // The board answers at once; what each step costs is the program's own
    // time from one acknowledgement to the next frame, and the hop of the
    // reply through the event loop.
    const QList<VirtualBoard::ReceivedFrame> frames = board.frames();
    if (frames.size() < 2 || console.groupDownload().isRunning()) {
        std::printf("download did not complete (%lld frames)\n",
                    static_cast<long long>(frames.size()));
        return;
    }
    const FrameGaps gaps(frames);
    std::printf(
        "download of %d actions: %lld frames in %.2f ms; per step median %.4f ms, p99 %.4f ms,"
        " max %.4f ms\n",
        kDownloadActions, static_cast<long long>(frames.size()), totalMs, gaps.median(),
        gaps.p99(), gaps.max());
    benchResult("download of 510 actions: per step (median, p99, max)", gaps.median(), gaps.p99(),
                gaps.max(), "ms");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    VirtualBench bench;
    VirtualBoard &board = bench.board();

    bool busy = false;
    for (int i = 1; i < argc; ++i)
        busy = busy || std::strcmp(argv[i], "--busy") == 0;
    const int chosenSpeed = KvSoftStart::maxSpeed();
    for (const int speed : {KvSoftStart::kDefaultMaxSpeed, 0}) {
        runTiming(board, false, busy, speed);
        runTiming(board, true, busy, speed);
    }
    KvSoftStart::setMaxSpeed(chosenSpeed);
    for (int i = 0; i < 3; ++i)
        downloadTiming(board);
    return 0;
}
