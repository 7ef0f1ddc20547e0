// Start-up: from starting the calyxor process to its window shown, the
// median of several runs. Run by hand: build/bench/bench_startup [runs]
// (under a display, or with QT_QPA_PLATFORM=offscreen).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    QTemporaryDir settings; // a first start every time, as on a fresh machine
    std::vector<double> shownMs;
    for (int run = 0; run < runs; ++run) {
        QProcess calyxor;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CALYXOR_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
        environment.insert(
            QStringLiteral("CALYXOR_INSTANCE_NAME"),
            QStringLiteral("calyxor-bench-%1").arg(QCoreApplication::applicationPid()));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
        calyxor.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        calyxor.start(QStringLiteral(CALYXOR_APP), {});
        bool shown = false;
        while (!shown && calyxor.waitForReadyRead(10000))
            shown = calyxor.readAllStandardOutput().contains("window shown");
        const double ms = clock.nsecsElapsed() / 1.0e6;
        calyxor.waitForFinished(10000);
        if (!shown) {
            std::fprintf(stderr, "run %d: the window was not reported shown\n", run);
            return 1;
        }
        shownMs.push_back(ms);
    }
    std::sort(shownMs.begin(), shownMs.end());
    std::printf("start-up to window shown over %d runs: median %.1f ms, min %.1f ms, max %.1f ms\n",
                runs, shownMs[shownMs.size() / 2], shownMs.front(), shownMs.back());
    return 0;
}
