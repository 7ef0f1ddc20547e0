#pragma once

#include "Api/BoardFrames.h"
#include "Api/usbHid.h"
#include "Settle.h"

#include <QByteArray>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>

// What a test waits on before it expects nothing more to happen: never a
// fixed time, which passes by default on a machine too slow for anything to
// have happened, but a point that everything on its way must pass first.
namespace Barrier {

// How long a barrier waits for its own sign: far beyond any machine's delay.
constexpr int kBoundMs = 5000;

// A frame the board takes without answering and without acting on it: a
// move of no servo. The link arms no reply wait for it either.
inline QByteArray marker()
{
    return BoardFrames::moveMany(0, {});
}

// Sends marker() through the link as any frame of the main thread goes, and
// waits until the link hears that it was written; what the main thread had
// posted (an input handed on, a reply) is delivered first. The virtual board
// takes frames in the order they are written and its news comes back in that
// order, so by then every frame sent before the marker has reached the board
// and every answer it gave them has been heard, with whatever that answer
// made the program send. The test then expects the marker, and nothing else,
// after the frames it knows of. False when the link did not take the marker.
[[nodiscard]] inline bool sendMarker(usbHid &link)
{
    settle();
    const QByteArray frame = marker();
    QSignalSpy written(&link, &usbHid::frameWritten);
    QSignalSpy notWritten(&link, &usbHid::frameNotWritten);
    if (!link.sendDataTellingOutcome(frame))
        return false;
    const auto told = [&frame](const QSignalSpy &spy) {
        return std::any_of(spy.cbegin(), spy.cend(), [&frame](const QList<QVariant> &arguments) {
            return arguments.first().toByteArray() == frame;
        });
    };
    return QTest::qWaitFor([&] { return told(written) || told(notWritten); }, kBoundMs) &&
           told(written);
}

// Waits until a precise timer of at least ms, started once what the main
// thread had posted is delivered, has fired. Qt fires due timers in the
// order they fall due, so every timer armed before it (by then) for no longer
// than ms has fired, and what it posted is delivered too, however late the
// machine runs: a test that expects a timer's work not to come waits with
// this. A coarse timer may fire up to 5 % late: the wait runs a tenth longer.
[[nodiscard]] inline bool outlastTimers(int ms)
{
    settle();
    QTimer last;
    last.setSingleShot(true);
    last.setTimerType(Qt::PreciseTimer);
    QSignalSpy fired(&last, &QTimer::timeout);
    last.start(ms + ms / 10 + 1);
    const bool done = fired.wait(last.interval() + kBoundMs);
    settle();
    return done;
}

} // namespace Barrier
