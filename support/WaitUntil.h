#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>

// Runs the event loop until done says so. A benchmark that waits longer
// than boundMs ends with a message and status 1 rather than hanging.
inline void waitUntil(const std::function<bool()> &done, int boundMs = 120000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > boundMs) {
            std::fprintf(stderr, "benchmark: what it waited for did not happen within %d ms\n",
                         boundMs);
            std::exit(1);
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
}
