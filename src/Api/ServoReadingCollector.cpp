/*
 * Joins the parts of one multi-servo reading into a single result. start resets the reading and
 * keeps a sorted list of the servo ids that are still missing. take parses each report of that
 * command, moves answered ids into readings, and restarts the single-shot quiet gap. finish ends
 * the reading when missing becomes empty or when the gap expires; because it clears active, it
 * emits at most once per start.
 */
#include "ServoReadingCollector.h"

#include "BoardFrames.h"

#include <QLoggingCategory>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcLink)

namespace {

// Shared by every collector and read each time a gap starts, so a change also applies to readings
// already under way.
int quietGapMs = ServoReadingCollector::kDefaultQuietGapMs;

std::optional<QList<BoardReplies::ServoReading>> readingOf(int command, const quint8 *data,
                                                           int length)
{
    // Any command other than ReadPositions is parsed as deviations; take only reaches this point
    // for the command that start was given.
    return command == BoardFrames::ReadPositions ? BoardReplies::positions(data, length)
                                                 : BoardReplies::deviations(data, length);
}

} // namespace

ServoReadingCollector::ServoReadingCollector(QObject *parent) : QObject(parent)
{
    quietGap.setSingleShot(true);
    quietGap.setTimerType(Qt::PreciseTimer); // a coarse one may cut a reading short
    connect(&quietGap, &QTimer::timeout, this, &ServoReadingCollector::finish);
}

void ServoReadingCollector::setQuietGapMs(int ms) { quietGapMs = ms; }

void ServoReadingCollector::start(int command, const QList<int> &askedIds)
{
    quietGap.stop();
    current = Reading{};
    current.command = command;
    current.missing = askedIds;
    std::sort(current.missing.begin(), current.missing.end());
    // Asked {3, 1, 3} leaves missing {1, 3}, so a repeated id does not have to be answered twice.
    current.missing.erase(std::unique(current.missing.begin(), current.missing.end()),
                          current.missing.end());
    active = true;
}

ServoReadingCollector::Taken ServoReadingCollector::take(const quint8 *data, int length)
{
    if (!active || BoardReplies::replyCommand(data, length) != current.command)
        return Taken::NotOurs;
    const auto part = readingOf(current.command, data, length);
    if (!part) {
        // A damaged part only keeps the reading alive: the gap restarts, and at its end finished
        // still emits the reading, marked damaged.
        current.damaged = true;
        quietGap.start(quietGapMs);
        return Taken::Damaged;
    }
    joinPart(*part);
    if (current.missing.isEmpty())
        finish();
    else
        quietGap.start(quietGapMs);
    return Taken::Part;
}

void ServoReadingCollector::joinPart(const QList<BoardReplies::ServoReading> &part)
{
    for (const BoardReplies::ServoReading &reading : part) {
        // Only servos that were asked, and each once: a board may repeat a
        // servo or answer for one nobody asked about.
        if (current.missing.removeOne(reading.servoId))
            current.readings.append(reading);
        else
            qCDebug(lcLink) << "reading: ignored servo" << reading.servoId;
    }
}

void ServoReadingCollector::cancel()
{
    quietGap.stop();
    active = false;
}

void ServoReadingCollector::finish()
{
    quietGap.stop();
    if (!active)
        return;
    active = false;
    Q_EMIT finished(current);
}
