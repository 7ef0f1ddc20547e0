/*
 * Logs each milestone with milliseconds since the first mark, computed from nanoseconds.
 */
#include "StartupTrace.h"

#include <QElapsedTimer>
#include <QLoggingCategory>

// Debug lines stay hidden unless logging rules enable them.
Q_LOGGING_CATEGORY(lcStartup, "calyxor.startup", QtWarningMsg)

namespace StartupTrace {

void mark(const char *milestone)
{
    static QElapsedTimer sinceMain;
    if (!sinceMain.isValid())
        sinceMain.start();
    qCDebug(lcStartup, "%7.1f ms  %s", sinceMain.nsecsElapsed() / 1.0e6, milestone);
}

} // namespace StartupTrace
