#pragma once

#include <QObject>

class QSocketNotifier;

// Tells the thread the doorbell lives on (the main thread) that another
// thread left it something, without a lock or an allocation on the ringing
// side: a real-time thread rings it after putting work in a lock-free
// queue, and never waits for the main thread's event queue, whose lock a
// posted event or a queued signal would take. Rings while the main thread
// is busy merge into one rung().
class Doorbell : public QObject
{
    Q_OBJECT
public:
    explicit Doorbell(QObject *parent = nullptr);
    ~Doorbell() override;

    Doorbell(const Doorbell &) = delete;
    Doorbell &operator=(const Doorbell &) = delete;

    // Any thread.
    void ring();

Q_SIGNALS:
    // On the doorbell's thread, after one ring or more.
    void rung();

private:
    void answer();

    int descriptor = -1;
    QSocketNotifier *notifier = nullptr;
};
