#include "Doorbell.h"

#include <QSocketNotifier>

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

Doorbell::Doorbell(QObject *parent)
    : QObject(parent), descriptor(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (descriptor < 0) {
        // Out of descriptors: rings then take the event queue's lock, which
        // costs a real-time ringer its timing but loses nothing.
        qWarning("doorbell: no eventfd, notices go through the event queue");
        return;
    }
    notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &Doorbell::answer);
}

Doorbell::~Doorbell()
{
    delete notifier;
    if (descriptor >= 0)
        ::close(descriptor);
}

void Doorbell::ring()
{
    if (descriptor < 0) {
        QMetaObject::invokeMethod(this, &Doorbell::answer, Qt::QueuedConnection);
        return;
    }
    const std::uint64_t one = 1;
    // Non-blocking: the counter cannot overflow in practice, and a ring
    // already pending is as good as another.
    [[maybe_unused]] const ssize_t written = ::write(descriptor, &one, sizeof one);
}

void Doorbell::answer()
{
    std::uint64_t count = 0;
    if (descriptor >= 0) {
        [[maybe_unused]] const ssize_t read = ::read(descriptor, &count, sizeof count);
    }
    Q_EMIT rung();
}
