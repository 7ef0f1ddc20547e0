// What each action changes from the one before, over 5,000 actions of all
// 40 servos (the difference view of the whole list). Goal: under 5 ms.
// Run by hand: build/bench/bench_steps
#include "Classes/Logic/list/KvStepDifferences.h"
#include "FullActions.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kActions = 5000;

const QList<QByteArray> &moveFrames()
{
    static const QList<QByteArray> frames = [] {
        QList<QByteArray> made;
        for (const KvPwmModel &record : fullActions(kActions))
            made.append(record.bytes);
        return made;
    }();
    return frames;
}

// Every action against the one before, as numbers.
void BM_ChangesOfEveryAction(benchmark::State &state)
{
    const QList<QByteArray> &frames = moveFrames();
    for (auto _ : state) {
        qsizetype changed = 0;
        for (qsizetype i = 1; i < frames.size(); ++i)
            changed += KvStepDifferences::between(frames[i - 1], frames[i]).size();
        benchmark::DoNotOptimize(changed);
    }
}
BENCHMARK(BM_ChangesOfEveryAction)->Unit(benchmark::kMillisecond);

// The same with the texts the table shows.
void BM_ChangeTextsOfEveryAction(benchmark::State &state)
{
    const QList<QByteArray> &frames = moveFrames();
    for (auto _ : state) {
        for (qsizetype i = 1; i < frames.size(); ++i)
            benchmark::DoNotOptimize(
                KvStepDifferences::text(KvStepDifferences::between(frames[i - 1], frames[i])));
    }
}
BENCHMARK(BM_ChangeTextsOfEveryAction)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
