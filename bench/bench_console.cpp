// The console's list editing on a long list: add, insert and delete (each
// renumbers the actions after it) with 5,000 actions, and pasting 1,000. Run by hand:
// build/bench/bench_console
#include "Api/usbHid.h"
#include "Base/KvToolsDialogs.h"
#include "Classes/Logic/console/KvConsoleLogicOf.h"
#include "Classes/Logic/list/KvActionListEditor.h"
#include "Classes/Model/KvActionSheet.h"
#include "FullActions.h"
#include "QuietConsoleView.h"
#include "SilentPresenter.h"
#include "VirtualHidBackend.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kActions = 5000;

using Console = KvConsoleLogicOf<KvPwmModel>;

// Builds a console on the shared link and presses the add button 5,000 times, so every benchmark
// starts from a list of kActions rows. The view is created by the caller before the console that
// is given it.
std::unique_ptr<Console> filledConsole(QuietView &view)
{
    auto console =
        std::make_unique<Console>(view, *usbHid::sharedManager());
    for (int i = 0; i < kActions; ++i)
        console->buttonClick(KvConsoleLogic::kTagAddAction);
    return console;
}

void BM_AddAtTheEnd(benchmark::State &state)
{
    QuietView view;
    auto console = filledConsole(view);
    // Only the add is timed. The delete runs with the timer paused, so the list stays at 5,000
    // rows from round to round instead of growing with every iteration.
    for (auto _ : state) {
        console->buttonClick(KvConsoleLogic::kTagAddAction);
        state.PauseTiming();
        console->buttonClick(KvConsoleLogic::kTagDeleteAction);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddAtTheEnd)->Unit(benchmark::kMicrosecond);

void BM_InsertInTheMiddle(benchmark::State &state)
{
    QuietView view;
    auto console = filledConsole(view);
    for (auto _ : state) {
        // Selecting row 2,500 makes the insert renumber the 2,500 actions after it. The selection
        // is set again before the untimed delete, because the insert may have moved it.
        console->listEditor().tableSelectionDidChange(kActions / 2);
        console->buttonClick(KvConsoleLogic::kTagInsertAction);
        state.PauseTiming();
        console->listEditor().tableSelectionDidChange(kActions / 2);
        console->buttonClick(KvConsoleLogic::kTagDeleteAction);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertInTheMiddle)->Unit(benchmark::kMicrosecond);

void BM_DeleteTheFirst(benchmark::State &state)
{
    QuietView view;
    auto console = filledConsole(view);
    for (auto _ : state) {
        // Deleting row 0 renumbers all 4,999 actions behind it, the worst case for a delete. The
        // untimed insert at row 0 brings the count back to 5,000.
        console->listEditor().tableSelectionDidChange(0);
        console->buttonClick(KvConsoleLogic::kTagDeleteAction);
        state.PauseTiming();
        console->listEditor().tableSelectionDidChange(0);
        console->buttonClick(KvConsoleLogic::kTagInsertAction);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteTheFirst)->Unit(benchmark::kMicrosecond);

// 1,000 rows of all 40 servos pasted from the clipboard's text into the
// middle of the long list, as one undo step; the list put back between rounds.
void BM_PasteAThousandRows(benchmark::State &state)
{
    QuietView view;
    auto console = filledConsole(view);
    const QString text = KvActionSheet::write(fullActions(1000));
    // Filled from listEdited with the list as it stood before the latest edit. Each round hands it
    // to restoreList, which undoes the 1,000 pasted rows so the next paste meets the same
    // 5,000-row list.
    std::optional<KvActionListSnapshot> before;
    QObject::connect(console.get(), &KvConsoleLogic::listEdited,
                     [&before](const KvActionListSnapshot &was, const KvActionListSnapshot &) {
                         before = was;
                     });
    for (auto _ : state) {
        console->listEditor().tableSelectionDidChange(kActions / 2);
        if (!console->pasteActionsText(text))
            state.SkipWithError("the rows were not pasted");
        state.PauseTiming();
        console->listEditor().restoreList(*before);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteAThousandRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Message boxes go to a presenter that answers silently, so no prompt blocks a benchmark.
    SilentPresenter presenter;
    KvTools::setMessagePresenter(&presenter);
    // The virtual backend is installed before sharedManager is first called, so the shared link
    // every console uses is built on it. That link is created here, before any benchmark runs.
    usbHid::useBackend(std::make_unique<VirtualHidBackend>());
    usbHid::sharedManager();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
