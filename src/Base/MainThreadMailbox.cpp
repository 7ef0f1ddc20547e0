#include "MainThreadMailbox.h"

void MainThreadMailbox::post(std::function<void()> work)
{
    bool wake = false;
    {
        std::lock_guard guard(lock);
        pending.push_back(std::move(work));
        wake = !wakeQueued;
        wakeQueued = true;
    }
    // By name: the call carries no object of ours from this thread.
    if (wake)
        QMetaObject::invokeMethod(this, "drain", Qt::QueuedConnection);
}

void MainThreadMailbox::drain()
{
    std::deque<std::function<void()>> taken;
    {
        std::lock_guard guard(lock);
        taken.swap(pending);
        wakeQueued = false;
    }
    for (const std::function<void()> &work : taken)
        work();
}
