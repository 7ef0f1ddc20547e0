// Reading and writing an action file of 1,020 actions with all 40 servos,
// the most the robot console downloads. Goal: under 5 ms each.
// Run by hand: build/bench/bench_files
#include "Base/KvToolsDialogs.h"
#include "Classes/Model/KvToolsFiles.h"
#include "Classes/Model/KvToolsRecords.h"
#include "FullActions.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kActionCount = 1020;

// Built on the first call and kept, so making the 1,020-action file stays out of every timed loop.
// Every read benchmark parses these same bytes.
const QByteArray &fullFile()
{
    static const QByteArray file = KvTools::changeToData(fullActions(kActionCount));
    return file;
}

// Answers every save panel with one path.
class SavePanelAnswer : public MessagePresenter
{
public:
    explicit SavePanelAnswer(QString path) : path(std::move(path)) {}
    void showTip(const QString &) override {}
    bool askQuestion(const QString &) override { return false; }
    QStringList runOpenPanel(const FilePanelRequest &) override { return {path}; }
    QString runSavePanel(const FilePanelRequest &) override { return path; }

private:
    QString path;
};

void BM_ReadActions(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(KvTools::readActions(fullFile()));
}
BENCHMARK(BM_ReadActions)->Unit(benchmark::kMillisecond);

// Parses the same bytes as BM_ReadActions, so the two readers can be compared on identical input.
void BM_ReadRavikActions(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(KvTools::readRavikActions(fullFile()));
}
BENCHMARK(BM_ReadRavikActions)->Unit(benchmark::kMillisecond);

void BM_OpenFile(benchmark::State &state)
{
    // The file is written once, before timing starts. Only openFile is measured, and that includes
    // reading the bytes back from disk.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.rob"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(fullFile()) != fullFile().size()) {
        state.SkipWithError("cannot write the file");
        return;
    }
    file.close();
    for (auto _ : state)
        benchmark::DoNotOptimize(KvTools::openFile(path));
}
BENCHMARK(BM_OpenFile)->Unit(benchmark::kMillisecond);

void BM_ChangeToData(benchmark::State &state)
{
    const QList<KvPwmModel> actions = fullActions(kActionCount);
    for (auto _ : state)
        benchmark::DoNotOptimize(KvTools::changeToData(actions));
}
BENCHMARK(BM_ChangeToData)->Unit(benchmark::kMillisecond);

// The whole save: the file's bytes and the atomic write to disk.
void BM_SaveFileWith(benchmark::State &state)
{
    QTemporaryDir dir;
    SavePanelAnswer answer(dir.filePath(QStringLiteral("full.rob")));
    // The presenter lives on this stack frame. It is cleared after the loop so no later code is
    // left holding a pointer to it.
    KvTools::setMessagePresenter(&answer);
    const QList<KvPwmModel> actions = fullActions(kActionCount);
    for (auto _ : state) {
        // Each round builds the bytes and rewrites the same file. If a save fails, the benchmark
        // is marked with an error.
        if (!KvTools::saveFileWith(actions))
            state.SkipWithError("save failed");
    }
    KvTools::setMessagePresenter(nullptr);
}
BENCHMARK(BM_SaveFileWith)->Unit(benchmark::kMillisecond);

} // namespace

// Supplies main. No QCoreApplication is created, so these benchmarks run without an event loop.
BENCHMARK_MAIN();
