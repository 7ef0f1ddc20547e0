#include "HidBackend.h"

// The virtual board and the command-line tool's tracer keep this: their
// writes are a peer's or the terminal's, not a device's.
void HidBackend::setRunTarget(const QString &devicePath)
{
    const std::lock_guard guard(runTargetLock);
    runTargetPath = devicePath;
}

bool HidBackend::writeRunFrame(const QByteArray &frame)
{
    QString path;
    {
        const std::lock_guard guard(runTargetLock);
        path = runTargetPath;
    }
    if (path.isEmpty())
        return false;
    write(path, frame, WriteNotice::FailureOnly);
    return true;
}
