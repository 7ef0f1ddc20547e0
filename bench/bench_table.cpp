// A console's action table on long lists, each figure up to the table
// shown, laid out and painted as the user sees it:
// - opening a file of 1,020 actions (read, load into the list, reload, lay
//   out and paint the table once), in the normal console and in the robot
//   console's table; goal under 50 ms;
// - opening 20,000 actions already read (load into the list, reload, lay
//   out and paint); goal under 40 ms;
// - each edit of the list (add at the end, insert, delete, update and paste
//   in the middle, undo) with 5,000 and with 20,000 actions listed; goals
//   under 0.3 ms and under 1 ms (medians).
// Run by hand: build/bench/bench_table [open | edits] (both without an argument)
#include "Api/usbHid.h"
#include "Base/KvToolsDialogs.h"
#include "BenchResult.h"
#include "Classes/Logic/console/KvConsoleLogicOf.h"
#include "Classes/Logic/list/KvActionListEditor.h"
#include "Classes/Model/KvToolsFiles.h"
#include "Classes/Model/KvToolsRecords.h"
#include "Classes/VC/console/KvConsoleUndo.h"
#include "Classes/View/table/KvActionTableView.h"
#include "FullActions.h"
#include "QuietConsoleView.h"
#include "SilentPresenter.h"
#include "TableForwardingView.h"
#include "VirtualHidBackend.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kFileActions = 1020;
constexpr int kLongOpen = 20000;
constexpr int kOpenRuns = 15;
constexpr int kEditRuns = 41;
constexpr QSize kTableSize{900, 300};
// Past this the remaining figures are skipped: something takes absurdly long.
constexpr qint64 kBudgetMs = 60000;

QElapsedTimer &wholeRun()
{
    static QElapsedTimer timer;
    return timer;
}

bool overBudget()
{
    return wholeRun().elapsed() > kBudgetMs;
}

// The console's screen with the table as its only widget: what is measured is the table.
using TableScreen = TableForwardingView<QuietView>;

// Counts the paints of the table's rows.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

// A console with its table shown, laid out and painted, and the undo history
// its screen keeps.
template <class Record> struct Station
{
    Station()
        : screen(KvConsoleRecordTraits<Record>::config().servoCount),
          console(screen, *usbHid::sharedManager()), table(new KvActionTableView(console, &window)),
          undo(console, &window)
    {
        screen.table = table;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(table);
        window.resize(kTableSize);
        window.show();
        table->viewport()->installEventFilter(&paints);
        QCoreApplication::processEvents();
    }

    // Lets the table lay itself out and paint, as the event loop would after
    // a change; paints the rows where the loop did not, so that every figure
    // holds a paint of what the user sees.
    void settle()
    {
        const int before = paints.paints;
        QCoreApplication::processEvents();
        if (paints.paints == before) {
            ++forcedPaints;
            table->viewport()->repaint();
        }
    }

    TableScreen screen;
    KvConsoleLogicOf<Record> console;
    QWidget window;
    KvActionTableView *table;
    KvConsoleUndo undo;
    PaintCounter paints;
    int forcedPaints = 0;
};

struct Figures
{
    double median = 0;
    double min = 0;
    double max = 0;
};

// Times the measured part of each run in ms; prepare and restore are not timed.
Figures measure(int runs, const std::function<void()> &prepare,
                const std::function<void()> &measured, const std::function<void()> &restore)
{
    std::vector<double> ms;
    for (int run = 0; run < runs && !overBudget(); ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        measured();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        restore();
    }
    if (ms.empty())
        return {};
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

void report(const QString &what, const Figures &figures, double goalMs)
{
    const QByteArray name = what.toUtf8();
    const QByteArray goal = QStringLiteral("< %1 ms").arg(goalMs).toUtf8();
    std::printf("%-44s median %7.3f ms  min %7.3f ms  max %7.3f ms  (goal %s)\n", name.constData(),
                figures.median, figures.min, figures.max, goal.constData());
    benchResult(name.constData(), figures.min, figures.median, figures.max, "ms", goal.constData(),
                goalMet(figures.median < goalMs));
}

template <class Record>
void benchOpen(const QString &what, const std::function<QList<Record>()> &read, double goalMs)
{
    std::unique_ptr<Station<Record>> station;
    int forced = 0;
    const Figures figures = measure(
        kOpenRuns, [&] { station = std::make_unique<Station<Record>>(); },
        [&] {
            station->console.openFile(read(), false, QString());
            station->settle();
        },
        [&] {
            forced += station->forcedPaints;
            station.reset();
        });
    report(what, figures, goalMs);
    if (forced > 0)
        std::printf("  (%d of the runs painted only when asked to)\n", forced);
}

// Each edit from the middle of the list (the end for an add), the list put
// back after each run untimed, so that every run edits a list of the same length.
void benchEdits(int count, double goalMs)
{
    Station<KvPwmModel> station;
    auto &console = station.console;
    station.console.openFile(fullActions(count), false, QString());
    station.settle();
    const int middle = count / 2;
    const QString listed = QLocale(QLocale::English).toString(count);
    const auto name = [&](const char *edit) {
        return QStringLiteral("table edit: %1, %2 actions").arg(QLatin1String(edit), listed);
    };
    const auto selectMiddle = [&] { console.listEditor().tableSelectionDidChange(middle); };
    const auto clickAndSettle = [&](int tag) {
        return [&station, &console, tag] {
            console.buttonClick(tag);
            station.settle();
        };
    };
    const auto untimed = [&](qsizetype row, int tag) {
        return [&station, &console, row, tag] {
            console.listEditor().tableSelectionDidChange(row);
            console.buttonClick(tag);
            station.settle();
        };
    };
    const auto nothing = [] {};

    report(name("add at the end"),
           measure(kEditRuns, selectMiddle, clickAndSettle(KvConsoleLogic::kTagAddAction),
                   untimed(count, KvConsoleLogic::kTagDeleteAction)),
           goalMs);
    report(name("insert in the middle"),
           measure(kEditRuns, selectMiddle, clickAndSettle(KvConsoleLogic::kTagInsertAction),
                   untimed(middle, KvConsoleLogic::kTagDeleteAction)),
           goalMs);
    report(name("delete in the middle"),
           measure(kEditRuns, selectMiddle, clickAndSettle(KvConsoleLogic::kTagDeleteAction),
                   untimed(middle, KvConsoleLogic::kTagInsertAction)),
           goalMs);
    // Every update changes the action: the time alternates.
    int updates = 0;
    report(name("update the selected"),
           measure(
               kEditRuns,
               [&] {
                   selectMiddle();
                   station.screen.timeText =
                       (++updates % 2) ? QStringLiteral("1200") : QStringLiteral("1000");
               },
               clickAndSettle(KvConsoleLogic::kTagUpdateAction), nothing),
           goalMs);
    station.screen.timeText = QStringLiteral("1000");
    report(name("paste below the selected"),
           measure(
               kEditRuns,
               [&] {
                   selectMiddle();
                   console.menuclick(KvConsoleLogic::kMenuCopy);
               },
               [&] {
                   console.menuclick(KvConsoleLogic::kMenuCopyDown);
                   station.settle();
               },
               untimed(middle + 1, KvConsoleLogic::kTagDeleteAction)),
           goalMs);
    // Undoing an insert in the middle, by the screen's undo action (Ctrl+Z).
    report(name("undo an insert"),
           measure(
               kEditRuns, untimed(middle, KvConsoleLogic::kTagInsertAction),
               [&] {
                   station.undo.undoAction()->trigger();
                   station.settle();
               },
               nothing),
           goalMs);
    if (console.actionCount() != count)
        std::printf("  (the list ended with %lld actions, not %d)\n",
                    static_cast<long long>(console.actionCount()), count);
    if (station.forcedPaints > 0)
        std::printf("  (%d runs painted only when asked to)\n", station.forcedPaints);
}

bool writeActionFile(const QString &path, int actions)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(KvTools::changeToData(fullActions(actions))) >= 0)
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    wholeRun().start();
    usbHid::useBackend(std::make_unique<VirtualHidBackend>());
    SilentPresenter presenter;
    KvTools::setMessagePresenter(&presenter);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.rob"));
    const QString longPath = dir.filePath(QStringLiteral("longer.rob"));
    if (!writeActionFile(path, kFileActions) || !writeActionFile(longPath, kLongOpen))
        return 1;

    const QStringList arguments = QCoreApplication::arguments();
    const auto runs = [&arguments](const char *part) {
        return arguments.size() < 2 || arguments.contains(QLatin1String(part));
    };
    if (runs("open")) {
        // Every action moves all 40 servos, so the robot takes each as a whole one.
        benchOpen<KvPwmModel>(
            QStringLiteral("open 1,020 actions into the table"),
            [&path] { return KvTools::openFile(path); }, 50);
        benchOpen<KvRavikPwmModel>(
            QStringLiteral("open 1,020 robot actions into the robot table"),
            [&path] { return KvTools::openRavikFile(path); }, 50);
        benchOpen<KvPwmModel>(
            QStringLiteral("open a file of 20,000 actions into the table"),
            [&longPath] { return KvTools::openFile(longPath); }, 40);
        const QList<KvPwmModel> longList = fullActions(kLongOpen);
        benchOpen<KvPwmModel>(
            QStringLiteral("load 20,000 actions already read into the table"),
            [&longList] { return longList; }, 40);
    }
    if (runs("edits")) {
        benchEdits(5000, 0.3);
        benchEdits(20000, 1);
    }
    KvTools::setMessagePresenter(nullptr);
    if (overBudget()) {
        std::printf("stopped early: the benchmark ran past %lld s\n",
                    static_cast<long long>(kBudgetMs / 1000));
        return 1;
    }
    return 0;
}
