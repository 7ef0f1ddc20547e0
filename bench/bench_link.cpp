// The cost of the link's send path and the round trip of a reply, against
// the virtual board. Run by hand: build/bench/bench_link
#include "Api/BoardFrames.h"
#include "Api/usbHid.h"
#include "VirtualHidBackend.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

VirtualHidBackend *virtualBackend = nullptr;

// Every reply the link hands on: raw frames, and the joined readings that
// position and deviation reads arrive as.
struct ReplyCounter : UsbHidDelegate
{
    void usbhidDidRecvData(const quint8 *, int) override { ++replies; }
    void usbhidDidReadServos(const BoardReplies::JoinedReading &) override { ++replies; }
    int replies = 0;
};

constexpr int kReplyBoundMs = 2000;

// A reply that never comes fails the benchmark instead of hanging it.
bool awaitReply(const ReplyCounter &counter, int before)
{
    QElapsedTimer waited;
    waited.start();
    while (counter.replies == before) {
        if (waited.elapsed() > kReplyBoundMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

// Keeps the board's frame log from growing through millions of iterations.
void forgetFrames(benchmark::State &state)
{
    if (state.iterations() % 4096 == 0)
        virtualBackend->board().clearFrames();
}

void BM_BuildMoveFrame(benchmark::State &state)
{
    int position = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BoardFrames::moveOne(7, position, 0));
        position = (position + 1) % 1001;
    }
}
BENCHMARK(BM_BuildMoveFrame);

// What the device write costs here: the virtual board taking the frame.
void BM_VirtualBoardReceive(benchmark::State &state)
{
    const QByteArray frame = BoardFrames::moveOne(7, 600, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(virtualBackend->board().receive(frame));
        forgetFrames(state);
    }
    virtualBackend->board().clearFrames();
}
BENCHMARK(BM_VirtualBoardReceive);

// Build plus sendData, the board's receive included.
void BM_BuildAndSendMove(benchmark::State &state)
{
    usbHid *link = usbHid::sharedManager();
    int position = 0;
    for (auto _ : state) {
        link->sendOneSteering(7, position, 0);
        position = (position + 1) % 1001;
        forgetFrames(state);
    }
    virtualBackend->board().clearFrames();
}
BENCHMARK(BM_BuildAndSendMove);

void BM_BuildAndSendStep4(benchmark::State &state)
{
    usbHid *link = usbHid::sharedManager();
    QList<BoardFrames::ServoPosition> servos;
    for (int id = 1; id <= 40; ++id)
        servos.append({id, 500});
    const QByteArray move = BoardFrames::moveMany(1000, servos);
    link->download = true;
    for (auto _ : state) {
        link->sendDownloadStep4WithAction(3, 0, 0, move);
        forgetFrames(state);
    }
    link->download = false;
    virtualBackend->board().clearFrames();
    QCoreApplication::processEvents(); // the acknowledgements it queued
}
BENCHMARK(BM_BuildAndSendStep4);

// A position read of six servos out and its reply delivered to the delegate
// on the main thread.
void BM_ReadPositionsRoundTrip(benchmark::State &state)
{
    usbHid *link = usbHid::sharedManager();
    ReplyCounter counter;
    link->setDelegate(&counter);
    const QList<int> servos{1, 2, 3, 4, 5, 6};
    for (auto _ : state) {
        const int before = counter.replies;
        link->sendReadAngle(servos);
        if (!awaitReply(counter, before)) {
            state.SkipWithError("the board did not answer the position read within 2 s");
            break;
        }
        forgetFrames(state);
    }
    link->setDelegate(nullptr);
    virtualBackend->board().clearFrames();
}
BENCHMARK(BM_ReadPositionsRoundTrip);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    auto backend = std::make_unique<VirtualHidBackend>();
    virtualBackend = backend.get();
    usbHid::useBackend(std::move(backend));
    usbHid *link = usbHid::sharedManager();
    while (!link->connection())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
