// The real USB path (HidapiBackend, HidDeviceIo) over the stand-in for
// libhidapi, measured where frames leave the program: at hid_write.
// Run by hand: build/bench/bench_hidio [--busy] [--runs N]
//
// Idle: a board attached and nothing sent for 3 s: the reader's wake-ups
// (calls of hid_read_timeout) per second and the process's CPU time.
// Send: 1,000 frames handed to the link 2 ms apart: time from the hand-over
// to hid_write. Goal: p99 under 0.2 ms.
// Run: 100 actions of 50 ms played online; each move frame's hid_write
// against its due time (RunSchedule: the stand-in board does not answer the
// soft start's position read, so its first step takes the whole range's
// time), with the soft start on once and off N times (--runs), quiet and,
// with --busy, with every core loaded. Goals where the run thread is
// real-time: p99 under 1 ms, max under 3 ms.
#include "Api/BoardFrames.h"
#include "Api/HidapiBackend.h"
#include "Api/usbHid.h"
#include "Classes/Logic/console/KvConsoleLogicOf.h"
#include "Classes/Logic/run/KvSoftStart.h"
#include "FakeHidapi.h"
#include "LatenessRuns.h"
#include "MachineLoad.h"
#include "QuietConsoleView.h"
#include "RunSchedule.h"
#include "SchedulingProbe.h"
#include "SilentPresenter.h"
#include "WaitUntil.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kRunActions = 100;
constexpr int kRunStepMs = 50;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Lets the event loop run, blocked as an idle program is.
void spin(std::chrono::milliseconds length)
{
    QEventLoop loop;
    QTimer::singleShot(length, &loop, &QEventLoop::quit);
    loop.exec();
}

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto toMs = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return toMs(usage.ru_utime) + toMs(usage.ru_stime);
}

void idle()
{
    spin(500ms); // the board's arrival settles
    const long readsBefore = FakeHidapi::readCalls();
    const double cpuBefore = cpuMs();
    const Clock::time_point start = Clock::now();
    spin(3s);
    const double seconds = ms(Clock::now() - start) / 1e3;
    const double wakeUps = double(FakeHidapi::readCalls() - readsBefore) / seconds;
    const double cpu = (cpuMs() - cpuBefore) / seconds;
    std::printf(
        "idle with a board attached: %.1f reader wake-ups/s, %.2f ms CPU/s (whole process)\n",
        wakeUps, cpu);
    benchResult("idle with a board attached: reader wake-ups", wakeUps, wakeUps, wakeUps, "/s");
    benchResult("idle with a board attached: CPU", cpu, cpu, cpu, "ms/s");
}

void sendLatency(usbHid &link)
{
    FakeHidapi::clearWrites();
    std::vector<Clock::time_point> handedOver;
    for (int i = 0; i < 1000; ++i) {
        handedOver.push_back(Clock::now());
        link.sendOneSteering(1 + i % 40, i % 1000, 0);
        std::this_thread::sleep_for(2ms);
    }
    spin(100ms);
    const std::vector<FakeHidapi::Written> written = FakeHidapi::writes();
    std::vector<double> latencies;
    for (size_t i = 0; i < std::min(written.size(), handedOver.size()); ++i)
        latencies.push_back(ms(written[i].at - handedOver[i]));
    const LatenessRuns::Figures spread = LatenessRuns::of(latencies);
    std::printf("sendData to hid_write: %zu frames  median %.3f ms  p99 %.3f ms  max %.3f ms\n",
                latencies.size(), spread.median, spread.p99, spread.max);
    benchResult("sendData to hid_write (median, p99, max)", spread.median, spread.p99, spread.max,
                "ms", "p99 < 0.2 ms", goalMet(spread.p99 < 0.2));
}

LatenessRuns::Figures runLateness(usbHid &link, bool busy, int softSpeed)
{
    KvSoftStart::setMaxSpeed(softSpeed);
    QuietView view;
    KvConsoleLogicOf<KvPwmModel> console(view, link);
    view.timeText = QString::number(kRunStepMs);
    for (int i = 0; i < kRunActions; ++i)
        console.buttonClick(KvConsoleLogic::kTagAddAction);
    FakeHidapi::clearWrites();
    const MachineLoad load(busy);
    console.buttonClick(KvConsoleLogic::kTagRunOnline);
    waitUntil([&] { return console.runStopped(); });
    const Clock::time_point due = console.onlineRun().lastStart();
    std::vector<RunSchedule::Sent> sent;
    for (const FakeHidapi::Written &write : FakeHidapi::writes())
        sent.push_back({write.at, write.report.mid(1)}); // the report ID goes first
    const RunSchedule schedule(sent, due, kRunStepMs, kRunActions);
    return LatenessRuns::ofRun("hid_write", load.busy(), softSpeed, schedule);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const LatenessRuns::Arguments arguments = LatenessRuns::Arguments::of(argc, argv);
    SilentPresenter presenter;
    KvTools::setMessagePresenter(&presenter);
    FakeHidapi::attach(FakeHidapi::Board{});
    usbHid::useBackend(std::make_unique<HidapiBackend>());
    usbHid &link = *usbHid::sharedManager();
    waitUntil([&] { return link.connection(); });

    idle();
    sendLatency(link);
    bool realtime = false;
    const std::string scheduling = grantedScheduling(&realtime);
    std::printf("run thread: %s\n", scheduling.c_str());
    const int chosenSpeed = KvSoftStart::maxSpeed();
    for (const bool busy : {false, true}) {
        if (busy && !arguments.busy)
            continue;
        LatenessRuns::measure(
            [&](int softSpeed) { return runLateness(link, busy, softSpeed); }, arguments.runs,
            std::string("run lateness at hid_write, ") + (busy ? "busy, " : "quiet, ") + scheduling,
            realtime);
    }
    KvSoftStart::setMaxSpeed(chosenSpeed);
    KvTools::setMessagePresenter(nullptr);
    return 0;
}
