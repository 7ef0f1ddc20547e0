#pragma once

#include <QList>
#include <QString>

#include <map>
#include <optional>
#include <set>

class KvConsoleScreen;

// What one console's servo controls may show: for each servo whose value
// the board was sent or read since the run began, the values the control
// may show now. Usually one; two while a run or a download moves the rows
// one step behind the frames it sends.
class ExploreTruth
{
public:
    struct Difference
    {
        QString message;
        bool readBack = false; // the value owed came from a position read-back
    };

    void setPosition(int servoId, int value, bool keepPrevious = false);
    // A position read back from the board: the controls owe it from now on.
    void setReadPosition(int servoId, int value);
    void setDeviation(int servoId, int value, bool keepPrevious = false);
    // The controls show what they show: nothing is owed to the board.
    void takePositionsShown(const KvConsoleScreen &screen);
    void takeDeviationsShown(const KvConsoleScreen &screen);

    // The first shown control whose slider or number is not one of the
    // values, described; empty when all agree. Positions are not checked
    // while the rows follow a run or a download.
    std::optional<Difference> differences(const KvConsoleScreen &screen,
                                          bool checkPositions) const;

private:
    static void set(std::map<int, QList<int>> &values, int servoId, int value, bool keepPrevious);

    std::map<int, QList<int>> positions;
    std::map<int, QList<int>> deviations;
    std::set<int> readBack; // servos whose position owed was read back
};
