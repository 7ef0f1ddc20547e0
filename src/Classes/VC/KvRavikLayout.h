#pragma once

#include <QRect>
#include <QSize>

// Where the robot console's panels go on a screen of a given size: the
// robot servo map on the left from edge to edge, the action table at the
// top right, under it the time panel and the file path bar, and along the
// bottom the deviation, loop and reset, file and group panels. Sizes are
// fixed; only the map and the group panel take up what the width leaves.
struct KvRavikLayout
{
    static constexpr QRect kLanguage{10, 10, 80, 24};
    static constexpr int kEdge = 5;         // from the screen's right edge
    static constexpr int kTableTop = 10;
    static constexpr QSize kTableSize{760, 340};
    static constexpr int kTimeGap = 10;     // between the table and the time panel
    static constexpr int kTimeHeight = 88;  // its buttons' bottom 10 above its own
    static constexpr int kFilePathGap = 20;
    static constexpr int kFilePathHeight = 45;
    static constexpr int kRowWidth = 160;   // the panels of the bottom row
    static constexpr int kDeviationHeight = 240;
    static constexpr int kLoopHeight = 170;
    static constexpr int kRowGap = 5;
    static constexpr int kLeastRowGap = 5; // between the file path bar and the bottom row
    static constexpr int kLeastMapWidth = 440; // the 418-wide picture and a margin

    QRect language, map, table, time, filePath, deviation, loop, reset, files, group;

    // The smallest screen on which nothing overlaps.
    static QSize minimumSize();
    static KvRavikLayout forSize(const QSize &screen);
};
