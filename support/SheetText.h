#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Action lists as spreadsheet text, written out cell by cell the way a
// spreadsheet writes them, without the program's own code.
namespace SheetText {

using Positions = QMap<int, int>; // servo ID to position

inline QString headerRow(int servos, QChar separator = u',')
{
    QStringList cells{QStringLiteral("number"), QStringLiteral("time")};
    for (int servo = 1; servo <= servos; ++servo)
        cells.append(QStringLiteral("ID:%1").arg(servo));
    return cells.join(separator) + u'\n';
}

// One action's row: an empty cell for each servo the action leaves out.
inline QString row(int number, int time, const Positions &positions, int servos,
                   QChar separator = u',')
{
    QStringList cells{QString::number(number), QString::number(time)};
    for (int servo = 1; servo <= servos; ++servo)
        cells.append(positions.contains(servo) ? QString::number(positions[servo]) : QString());
    return cells.join(separator) + u'\n';
}

// Every servo from 1 to count, at positions that differ from servo to servo.
inline Positions allServos(int count, int offset = 0)
{
    Positions positions;
    for (int servo = 1; servo <= count; ++servo)
        positions.insert(servo, (servo * 37 + offset) % 1001);
    return positions;
}

} // namespace SheetText
