// What watching the system's serial ports costs the main thread once per
// poll: the library's full scan against the manager's tick when nothing
// changed. Run by hand: build/bench/bench_serialscan
#include "Api/SerialPortManager.h"

#include <QCoreApplication>
#include <QSerialPortInfo>

#include <benchmark/benchmark.h>

namespace {

void BM_LibraryPortScan(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QSerialPortInfo::availablePorts());
}
BENCHMARK(BM_LibraryPortScan)->Unit(benchmark::kMicrosecond);

void BM_ManagerPollTickUnchanged(benchmark::State &state)
{
    SerialPortManager *manager = SerialPortManager::sharedManager();
    for (auto _ : state)
        manager->refresh();
}
BENCHMARK(BM_ManagerPollTickUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
