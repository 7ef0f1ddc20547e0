#pragma once

#include <QObject>

#include <deque>
#include <functional>
#include <mutex>

// Hands work from any thread to the thread the mailbox lives on (the main
// thread): the work waits in a queue under a std::mutex and runs there in
// the order it was posted. Data captured by the work crosses threads under
// that lock, which every checker sees; Qt's own event queue is invisible to
// ThreadSanitizer when Qt is not built with it.
class MainThreadMailbox : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Any thread; never blocks for long.
    void post(std::function<void()> work);

private:
    Q_INVOKABLE void drain();

    std::mutex lock;
    std::deque<std::function<void()>> pending; // guarded by lock
    bool wakeQueued = false;                   // guarded by lock
};
