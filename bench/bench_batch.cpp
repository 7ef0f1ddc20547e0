// The servo tool's batch download of ten 510-action files (all 40 servos)
// into a virtual board that acknowledges every step at once: the total time
// and the program's own cost per step, the time from one frame reaching the
// board to the next (the acknowledgement's way back through the event loop
// and the next frame's making and sending). Goal: under 0.2 ms per step.
// Run by hand: build/bench/bench_batch
#include "Api/usbHid.h"
#include "Classes/Logic/tool/KvServoToolLogic.h"
#include "Classes/Logic/tool/KvServoToolView.h"
#include "Classes/Model/KvToolsFiles.h"
#include "FrameGaps.h"
#include "FullActions.h"
#include "VirtualBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kFiles = 10;
constexpr int kActionsPerFile = 510;

// A screen that shows nothing: what is measured is the logic and the link.
struct QuietToolView : KvServoToolView
{
    void showSettings(const KvServoSettings &) override {}
    void showLiveState(const KvServoLiveState &) override {}
    void clearDeviation() override {}
    void setSetEnabled(bool) override {}
    void setReadEnabled(bool) override {}
    void showLinkState(bool) override {}
    void showWriteStarted() override {}
    void showWriteEnded(bool) override {}
    void showMotorMode(bool) override {}
    void showSpeed(int) override {}
    void showBatchGroups(const QStringList &) override {}
    void showBatchRunning(bool) override {}
    void showBatchProgress(const KvBatchDownload::Progress &) override {}
};

QStringList writeFiles(const QTemporaryDir &folder)
{
    const QByteArray bytes = KvTools::changeToData(fullActions(kActionsPerFile));
    QStringList paths;
    for (int i = 0; i < kFiles; ++i) {
        paths.append(folder.filePath(QStringLiteral("%1号bench.rob").arg(10 + i)));
        QFile file(paths.last());
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(paths.last()));
    }
    return paths;
}

void batchTiming(VirtualBoard &board)
{
    QuietToolView view;
    KvServoToolLogic tool(view, *usbHid::sharedManager());
    tool.batch().openClicked();
    if (tool.batch().files().size() != kFiles) {
        std::printf("the files were not taken (%lld)\n",
                    static_cast<long long>(tool.batch().files().size()));
        return;
    }
    board.clearFrames();
    QElapsedTimer total;
    total.start();
    tool.batch().downloadClicked();
    waitUntil([&] { return !tool.batch().isRunning(); });
    const double totalMs = double(total.nsecsElapsed()) / 1e6;

    const QList<VirtualBoard::ReceivedFrame> frames = board.frames();
    const qsizetype expected = qsizetype(kFiles) * (kActionsPerFile + 4);
    if (frames.size() != expected || !board.protocolErrors().isEmpty()) {
        std::printf("batch did not complete: %lld of %lld frames, %lld protocol errors\n",
                    static_cast<long long>(frames.size()), static_cast<long long>(expected),
                    static_cast<long long>(board.protocolErrors().size()));
        return;
    }
    const FrameGaps gaps(frames);
    std::printf("batch of %d files x %d actions: %lld frames in %.1f ms; per step mean %.4f ms,"
                " median %.4f ms, p99 %.4f ms, max %.4f ms\n",
                kFiles, kActionsPerFile, static_cast<long long>(frames.size()), totalMs,
                gaps.mean(), gaps.median(), gaps.p99(), gaps.max());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    VirtualBench bench;
    VirtualBoard &board = bench.board();

    const QTemporaryDir folder;
    bench.presenter().openAnswer = writeFiles(folder);
    for (int round = 0; round < 3; ++round)
        batchTiming(board);
    return 0;
}
