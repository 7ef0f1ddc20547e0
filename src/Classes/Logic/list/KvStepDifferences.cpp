/*
 * Finds which servos move differently from one action's move frame to the next, and formats the
 * result for display. Each frame is first turned into a position array indexed by servo ID, and
 * the two arrays are then compared ID by ID in ascending order.
 */
#include "KvStepDifferences.h"

#include "Api/BoardFrames.h"

#include <array>

namespace KvStepDifferences {

namespace {

// Position by servo ID (index 0 unused), -1 for a servo the frame leaves out.
using Positions = std::array<int, BoardLimits::kServoCount + 1>;

Positions positionsOf(const QByteArray &frame)
{
    Positions positions;
    // -1 marks a servo the frame does not move; IDs outside 1..kServoCount are ignored rather than
    // written out of range.
    positions.fill(-1);
    BoardFrames::forEachMovedServo(frame, [&positions](const BoardFrames::ServoPosition &servo) {
        if (servo.servoId >= 1 && servo.servoId <= BoardLimits::kServoCount)
            positions[std::size_t(servo.servoId)] = servo.position;
    });
    return positions;
}

QList<Change> changesBetween(const Positions &previous, const Positions &current)
{
    QList<Change> changes;
    for (int id = 1; id <= BoardLimits::kServoCount; ++id) {
        const int to = current[std::size_t(id)];
        const int from = previous[std::size_t(id)];
        // Example: previous moves servo 7 to 500 and current moves it to 700, giving {7, 500,
        // 700}. If current omits a servo, to is -1 and no change is recorded.
        if (to >= 0 && to != from)
            changes.append({id, from, to});
    }
    return changes;
}

} // namespace

QList<Change> between(const QByteArray &previousFrame, const QByteArray &currentFrame)
{
    return changesBetween(positionsOf(previousFrame), positionsOf(currentFrame));
}

QString text(const QList<Change> &changes)
{
    QString shown;
    shown.reserve(changes.size() * 18);
    for (const Change &change : changes) {
        if (!shown.isEmpty())
            shown += u", ";
        shown += u"ID:";
        shown += QString::number(change.servoId);
        shown += u' ';
        // When from is -1, no number is written before the arrow, giving "ID:9 →310".
        if (change.from >= 0)
            shown += QString::number(change.from);
        shown += u'→';
        shown += QString::number(change.to);
    }
    return shown;
}

} // namespace KvStepDifferences
