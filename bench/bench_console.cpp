// The console's list editing on a long list: add, insert and delete (each
// renumbers the actions after it) with 5,000 actions. Run by hand:
// build/bench/bench_console
#include "Api/usbHid.h"
#include "Classes/Logic/KvConsoleLogicOf.h"
#include "Classes/Model/KvServoControl.h"
#include "Tools/KvToolsDialogs.h"
#include "VirtualHidBackend.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <deque>

namespace {

constexpr int kActions = 5000;

struct Control : KvServoControl
{
    explicit Control(int position) : text(QString::number(position)) {}
    bool isHidden() const override { return false; }
    QString positionText() const override { return text; }
    QPointF frameOrigin() const override { return {}; }
    QString text;
};

// A screen that draws nothing: what is measured is the logic.
class QuietView : public KvConsoleView
{
public:
    QuietView()
    {
        for (int id = 1; id <= 40; ++id) {
            rows.emplace_back(400 + id);
            controls.append(&rows.back());
        }
    }
    KvTools::ServoControls servoControls() const override { return controls; }
    QString actionTimeText() const override { return QStringLiteral("1000"); }
    void setActionTimeText(const QString &) override {}
    void setGroupText(const QString &) override {}
    void setTotalTimeText(const QString &) override {}
    void reloadTable() override {}
    void selectRow(qsizetype) override {}
    void scrollToRow(qsizetype) override {}
    void showPlayButton(qsizetype) override {}
    void setSaveReminder(qsizetype, bool) override {}
    void setFilePathText(const QString &) override {}
    void restoreRow(int, bool, const QPoint &) override {}
    void setAllRowsShown(bool) override {}
    void setSelectAllTitle(const QString &) override {}
    void setEveryRow(bool, const QString &) override {}
    void showDeviation(int, int) override {}
    void showActionInRows(const QString &) override {}
    bool isMusicSwitchOn() const override { return false; }
    void musicCommand(int) override {}
    void showLinkState(bool) override {}
    void setRunButtonTitle(const QString &) override {}
    void showDownloadBusy(bool) override {}

private:
    std::deque<Control> rows;
    KvTools::ServoControls controls;
};

// Past the download limit an add only warns; the warning is not what is measured.
struct SilentPresenter : MessagePresenter
{
    void showTip(const QString &) override {}
    bool askQuestion(const QString &) override { return false; }
    QStringList runOpenPanel(const FilePanelRequest &) override { return {}; }
    QString runSavePanel(const FilePanelRequest &) override { return {}; }
};

using Console = KvConsoleLogicOf<KvPwmModel>;

std::unique_ptr<Console> filledConsole(QuietView &view)
{
    auto console = std::make_unique<Console>(KvConsoleConfig::normal(), view, *usbHid::sharedManager());
    for (int i = 0; i < kActions; ++i)
        console->buttonClick(KvConsoleLogic::kTagAddAction);
    return console;
}

void BM_AddAtTheEnd(benchmark::State &state)
{
    QuietView view;
    auto console = filledConsole(view);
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
        console->tableSelectionDidChange(kActions / 2);
        console->buttonClick(KvConsoleLogic::kTagInsertAction);
        state.PauseTiming();
        console->tableSelectionDidChange(kActions / 2);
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
        console->tableSelectionDidChange(0);
        console->buttonClick(KvConsoleLogic::kTagDeleteAction);
        state.PauseTiming();
        console->tableSelectionDidChange(0);
        console->buttonClick(KvConsoleLogic::kTagInsertAction);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteTheFirst)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SilentPresenter presenter;
    KvTools::setMessagePresenter(&presenter);
    usbHid::useBackend(std::make_unique<VirtualHidBackend>());
    usbHid::sharedManager();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
