// A console's action table on long lists: opening a file of 1,020 actions
// (read, load into the list, reload, lay out and paint the table once), in
// the normal console and in the robot console's table, and
// add, insert and delete with 5,000 actions listed, each up to the painted
// table. Goals: the open under 50 ms, each edit under 1 ms.
// Run by hand: build/bench/bench_table
#include "Api/usbHid.h"
#include "Base/KvToolsDialogs.h"
#include "Classes/Logic/KvConsoleLogicOf.h"
#include "Classes/Model/KvToolsFiles.h"
#include "Classes/Model/KvToolsRecords.h"
#include "Classes/View/table/KvActionTableView.h"
#include "FullActions.h"
#include "QuietConsoleView.h"
#include "SilentPresenter.h"
#include "VirtualHidBackend.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kFileActions = 1020;
constexpr int kLongList = 5000;
constexpr int kRuns = 20;
constexpr QSize kTableSize{900, 300};

// The console's screen with the table as its only widget: what is measured is the table.
class TableScreen : public QuietView
{
public:
    using QuietView::QuietView;

    void reloadTable() override { table->reloadTable(); }
    void actionsInserted(qsizetype first, qsizetype count) override
    {
        table->actionsInserted(first, count);
    }
    void actionsRemoved(qsizetype first, qsizetype count) override
    {
        table->actionsRemoved(first, count);
    }
    void actionsChanged(qsizetype first, qsizetype last) override
    {
        table->actionsChanged(first, last);
    }
    void selectRow(qsizetype row) override { table->selectRow(row); }
    void scrollToRow(qsizetype row) override { table->scrollToRow(row); }
    void showPlayButton(qsizetype row) override { table->showPlayButton(row); }

    KvActionTableView *table = nullptr;
};

using Console = KvConsoleLogicOf<KvPwmModel>;

// A console with its table shown, laid out and painted.
template <class Record> struct Station
{
    Station()
        : screen(KvConsoleRecordTraits<Record>::config().servoCount),
          console(screen, *usbHid::sharedManager()), table(console)
    {
        screen.table = &table;
        table.resize(kTableSize);
        table.show();
        QCoreApplication::processEvents();
    }

    TableScreen screen;
    KvConsoleLogicOf<Record> console;
    KvActionTableView table;
};

// Lets the table lay itself out and paint, as the event loop would after the change.
void settle()
{
    QCoreApplication::processEvents();
}

struct Figures
{
    double median = 0;
    double min = 0;
    double max = 0;
};

// Times the measured part of each run in ms; prepare and restore are not timed.
Figures measure(const std::function<void()> &prepare, const std::function<void()> &measured,
                const std::function<void()> &restore)
{
    std::vector<double> ms;
    for (int run = 0; run < kRuns; ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        measured();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        restore();
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

void report(const char *what, const Figures &figures, double goalMs)
{
    std::printf("%-44s median %7.2f ms  min %7.2f ms  max %7.2f ms  (goal < %g ms)\n", what,
                figures.median, figures.min, figures.max, goalMs);
}

template <class Record> void benchOpen(const char *what, const std::function<QList<Record>()> &read)
{
    std::unique_ptr<Station<Record>> station;
    const Figures figures = measure([&] { station = std::make_unique<Station<Record>>(); },
                                    [&] {
                                        station->console.openFile(read(), false, QString());
                                        settle();
                                    },
                                    [&] { station.reset(); });
    report(what, figures, 50);
}

void benchEdits()
{
    Station<KvPwmModel> station;
    station.console.openFile(fullActions(kLongList), false, QString());
    settle();
    Console &console = station.console;
    const auto selectMiddle = [&] { console.tableSelectionDidChange(kLongList / 2); };
    const auto click = [&](int tag) {
        return [&console, tag] {
            console.buttonClick(tag);
            settle();
        };
    };
    const auto undo = [&](int tag) {
        return [&console, tag, selectMiddle] {
            selectMiddle();
            console.buttonClick(tag);
            settle();
        };
    };
    report("add at the end, 5,000 listed",
           measure(selectMiddle, click(KvConsoleLogic::kTagAddAction),
                   [&] {
                       console.tableSelectionDidChange(kLongList);
                       console.buttonClick(KvConsoleLogic::kTagDeleteAction);
                       settle();
                   }),
           1);
    report("insert in the middle, 5,000 listed",
           measure(selectMiddle, click(KvConsoleLogic::kTagInsertAction),
                   undo(KvConsoleLogic::kTagDeleteAction)),
           1);
    report("delete in the middle, 5,000 listed",
           measure(selectMiddle, click(KvConsoleLogic::kTagDeleteAction),
                   undo(KvConsoleLogic::kTagInsertAction)),
           1);
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    usbHid::useBackend(std::make_unique<VirtualHidBackend>());
    SilentPresenter presenter;
    KvTools::setMessagePresenter(&presenter);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.rob"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(KvTools::changeToData(fullActions(kFileActions))) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    file.close();

    // Every action moves all 40 servos, so the robot takes each as a whole one.
    benchOpen<KvPwmModel>("open 1,020 actions into the table",
                          [&path] { return KvTools::openFile(path); });
    benchOpen<KvRavikPwmModel>("open 1,020 robot actions into the robot table",
                               [&path] { return KvTools::openRavikFile(path); });
    benchEdits();
    KvTools::setMessagePresenter(nullptr);
    return 0;
}
