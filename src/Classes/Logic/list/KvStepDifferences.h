#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What changes from one action to the next: the servos whose position in an
// action's move frame differs from the action before it, with both
// positions. Read from the move frames, which hold what the board is sent.
namespace KvStepDifferences {

struct Change
{
    int servoId = 0;
    int from = -1; // -1: the action before does not move this servo
    int to = 0;
    friend bool operator==(const Change &, const Change &) = default;
};

// Servos of current that previous leaves out or moves elsewhere, by ID. A
// servo only previous moves is not a change: it stays where it was.
QList<Change> between(const QByteArray &previousFrame, const QByteArray &currentFrame);
// "ID:7 500→700, ID:9 →310"; empty when nothing changes.
QString text(const QList<Change> &changes);

} // namespace KvStepDifferences
