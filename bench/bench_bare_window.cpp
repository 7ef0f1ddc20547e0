// The yardstick of the start-up benchmark: a bare Qt window of the main
// window's size, shown and reported the way calyxor reports its own (with
// CALYXOR_EXIT_WHEN_SHOWN=1: "window shown" once the first frame is on
// screen, then quit).
#include "FirstFrameWatch.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1260, 800);
    std::unique_ptr<FirstFrameWatch> shownReport;
    if (qEnvironmentVariable("CALYXOR_EXIT_WHEN_SHOWN") == QStringLiteral("1"))
        shownReport = std::make_unique<FirstFrameWatch>(&window, [] {
            std::puts("window shown");
            std::fflush(stdout);
            QApplication::quit();
        });
    window.show();
    return QApplication::exec();
}
