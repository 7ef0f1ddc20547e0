// Spreadsheet text of action lists: reading 1,000 rows of 40 servos into
// records (goal: under 50 ms, what a paste may take without the console
// feeling stuck) and writing 5,000 actions of 40 servos as text.
// Run by hand: build/bench/bench_sheet
#include "Classes/Model/KvActionSheet.h"
#include "Classes/Model/KvToolsRecords.h"
#include "FullActions.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kReadRows = 1000;
constexpr int kWrittenActions = 5000;

KvActionSheet::Separator separatorOf(const benchmark::State &state)
{
    return state.range(0) == 0 ? KvActionSheet::Separator::Tab : KvActionSheet::Separator::Comma;
}

void BM_ReadSheet(benchmark::State &state)
{
    const QString text = KvActionSheet::write(fullActions(kReadRows), separatorOf(state));
    for (auto _ : state) {
        const KvActionSheet::Reading<KvPwmModel> reading = KvActionSheet::read<KvPwmModel>(text);
        if (reading.problem || reading.records.size() != kReadRows)
            state.SkipWithError("the sheet was refused");
        benchmark::DoNotOptimize(reading);
    }
}
BENCHMARK(BM_ReadSheet)->ArgName("comma")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The robot's sheet: every cell filled, 16 to a row.
void BM_ReadRobotSheet(benchmark::State &state)
{
    QList<KvRavikPwmModel> robot;
    for (const KvPwmModel &record : fullActions(kReadRows)) {
        const QList<BoardFrames::ServoPosition> servos = KvTools::positionsOfAction(record.action);
        robot.append(KvTools::ravikRecordOfPositions(servos.first(KvRavikPwmModel::kServoCount),
                                                     record.time, static_cast<int>(robot.size())));
    }
    const QString text = KvActionSheet::write(robot, separatorOf(state));
    for (auto _ : state) {
        const auto reading = KvActionSheet::read<KvRavikPwmModel>(text);
        if (reading.problem || reading.records.size() != kReadRows)
            state.SkipWithError("the sheet was refused");
        benchmark::DoNotOptimize(reading);
    }
}
BENCHMARK(BM_ReadRobotSheet)->ArgName("comma")->Arg(0)->Unit(benchmark::kMillisecond);

void BM_WriteSheet(benchmark::State &state)
{
    const QList<KvPwmModel> actions = fullActions(kWrittenActions);
    for (auto _ : state)
        benchmark::DoNotOptimize(KvActionSheet::write(actions, separatorOf(state)));
}
BENCHMARK(BM_WriteSheet)->ArgName("comma")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
