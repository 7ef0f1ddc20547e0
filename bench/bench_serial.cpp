// An online run over the serial link, measured where its frames reach the
// line: the far end of a pseudo-terminal, read by a thread of the
// benchmark's own (real-time when the system grants it, like the program's
// threads, so that its own wake-up does not count as the program's delay).
// Run by hand: build/bench/bench_serial [--busy] [--runs N]
//
// 100 actions of 50 ms played online from the normal console with its
// serial port open (no USB board, as when the serial link is used); each
// frame's arrival against its due time (RunSchedule), with the soft start
// on (no board answers its position read over serial: its first step takes
// the whole range's time) and off. --busy loads every core; --runs repeats
// the soft-start-off run.
#include "Api/SerialPortManager.h"
#include "Api/usbHid.h"
#include "Base/KvToolsDialogs.h"
#include "Base/RealtimeScheduling.h"
#include "Classes/Logic/board/SerialLinkController.h"
#include "Classes/Logic/board/SerialPanelView.h"
#include "Classes/Logic/console/KvConsoleLogicOf.h"
#include "Classes/Logic/run/KvSoftStart.h"
#include "LatenessRuns.h"
#include "MachineLoad.h"
#include "PseudoTerminal.h"
#include "QuietConsoleView.h"
#include "RunSchedule.h"
#include "SchedulingProbe.h"
#include "SilentPresenter.h"
#include "VirtualHidBackend.h"
#include "WaitUntil.h"

#include <QCoreApplication>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kActions = 100;
constexpr int kStepMs = 50;
const QString kPortName = QStringLiteral("bench-line");

// The far end of the line: cuts frames off the bytes as they arrive.
class LineEnd
{
public:
    LineEnd()
    {
        if (!line.isOpen()) {
            std::fprintf(stderr, "benchmark: no pseudo-terminal\n");
            std::exit(1);
        }
        reader = std::thread([this] { readLoop(); });
    }
    ~LineEnd()
    {
        stopping = true;
        reader.join();
    }
    QString path() const { return line.slavePath(); }
    int frameCount()
    {
        const std::lock_guard guard(lock);
        return int(frames.size());
    }
    std::vector<RunSchedule::Sent> takeFrames()
    {
        const std::lock_guard guard(lock);
        return std::exchange(frames, {});
    }

private:
    void readLoop()
    {
        RealtimeScheduling::raiseCallingThread();
        QByteArray pending;
        char buffer[512];
        while (!stopping) {
            pollfd far{line.master(), POLLIN, 0};
            if (::poll(&far, 1, 50) <= 0)
                continue;
            const ssize_t read = ::read(line.master(), buffer, sizeof buffer);
            const Clock::time_point at = Clock::now();
            if (read <= 0)
                continue;
            pending.append(buffer, read);
            // A frame: 55 55, its length byte, then that many bytes less one.
            while (pending.size() >= 3 && pending.size() >= 2 + quint8(pending[2])) {
                const qsizetype size = 2 + quint8(pending[2]);
                const std::lock_guard guard(lock);
                frames.push_back({at, pending.first(size)});
                pending.remove(0, size);
            }
        }
    }

    PseudoTerminal line;
    std::atomic<bool> stopping{false};
    std::mutex lock;
    std::vector<RunSchedule::Sent> frames; // guarded by lock
    std::thread reader;
};

struct NoPanel : SerialPanelView
{
    void setButtonWirelessTitle(const QString &) override {}
    void setButtonWirelessEnabled(bool) override {}
    void setImageWirelessState(const QString &) override {}
    void setBoxCOMEntries(const QStringList &, int) override {}
    void setBoxCOMEnabled(bool) override {}
    void setBoxBpsEntries(const QList<qint32> &, int) override {}
    void setBoxBpsEnabled(bool) override {}
    void showRunStateCaption() override {}
    void enterIdleRunState() override {}
};

LatenessRuns::Figures runOnce(LineEnd &line, bool busy, int softSpeed)
{
    KvSoftStart::setMaxSpeed(softSpeed);
    QuietView view;
    KvConsoleLogicOf<KvPwmModel> console(view, *usbHid::sharedManager());
    NoPanel panel;
    SerialLinkController serial(&panel);
    serial.initPortManager();
    serial.setSerialPort(kPortName);
    serial.openOrCloseSerialPort();
    if (!serial.isSerialPortOpen()) {
        std::fprintf(stderr, "benchmark: the serial port did not open\n");
        std::exit(1);
    }
    console.setSerialLink(&serial);
    view.timeText = QString::number(kStepMs);
    for (int i = 0; i < kActions; ++i)
        console.buttonClick(KvConsoleLogic::kTagAddAction);
    line.takeFrames();
    const MachineLoad load(busy);
    console.buttonClick(KvConsoleLogic::kTagRunOnline);
    waitUntil([&] { return console.runStopped(); });
    // The last frame is on its way once the run has ended.
    waitUntil([&] { return line.frameCount() >= kActions; }, 5000);
    const RunSchedule schedule(line.takeFrames(), console.onlineRun().lastStart(), kStepMs,
                               kActions);
    const LatenessRuns::Figures figures =
        LatenessRuns::ofRun("the serial line", busy, softSpeed, schedule);
    console.setSerialLink(nullptr);
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const LatenessRuns::Arguments arguments = LatenessRuns::Arguments::of(argc, argv);
    SilentPresenter presenter;
    KvTools::setMessagePresenter(&presenter);
    auto backend = std::make_unique<VirtualHidBackend>();
    backend->setStartPlugged(false); // the serial link opens only without a USB board
    usbHid::useBackend(std::move(backend));
    usbHid::sharedManager();
    LineEnd line;
    SerialPortManager::sharedManager()->addVirtualPort(kPortName, line.path());

    bool realtime = false;
    const std::string scheduling = grantedScheduling(&realtime);
    std::printf("run thread: %s\n", scheduling.c_str());
    const int chosenSpeed = KvSoftStart::maxSpeed();
    LatenessRuns::measure([&](int softSpeed) { return runOnce(line, arguments.busy, softSpeed); },
                          arguments.runs,
                          std::string("run lateness at the serial line, ") +
                              (arguments.busy ? "busy, " : "quiet, ") + scheduling,
                          realtime);
    KvSoftStart::setMaxSpeed(chosenSpeed);
    KvTools::setMessagePresenter(nullptr);
    return 0;
}
