#pragma once

#include "Classes/VC/KvArrangement.h"

#include <QRect>
#include <QSize>

// Where the robot console's panels go on a screen of a given size: the
// robot servo map on the left from edge to edge, the action table at the
// top right, under it the time panel and the file path bar, and along the
// bottom the deviation, loop and reset, file and group panels. Sizes are
// fixed; only the map and the group panel take up what the width leaves.
// A screen too short for the table's full height (a laptop's 1366 x 768
// less its panel) gets the compact arrangement: the table gives up rows
// (six always show) and the gaps under it close up; the map's picture
// shrinks with the map.
struct KvRavikLayout
{
    using Arrangement = KvArrangement;

    static constexpr QRect kLanguage{10, 10, 80, 24};
    static constexpr int kEdge = 5; // from the screen's right edge
    static constexpr int kTableTop = 10;
    static constexpr QSize kTableSize{760, 340};
    static constexpr int kTimeGap = 10; // between the table and the time panel
    // Two rows of buttons, the lower one 10 above its bottom.
    static constexpr int kTimeHeight = 132;
    static constexpr int kFilePathGap = 20;
    static constexpr int kFilePathHeight = 45;
    // The panels of the bottom row, as wide as their captions need.
    static constexpr int kDeviationWidth = 200;
    static constexpr int kLoopWidth = 145;
    static constexpr int kFilesWidth = 130;
    static constexpr int kDeviationHeight = 240;
    static constexpr int kLoopHeight = 170;
    static constexpr int kRowGap = 5;
    static constexpr int kLeastRowGap = 5; // between the file path bar and the bottom row
    // Above and under the table and the time panel, when compact.
    static constexpr int kCompactGap = 5;
    static constexpr int kLeastTableRows = 6;

    Arrangement arrangement = Arrangement::Spacious;
    QRect language, map, table, time, filePath, deviation, loop, reset, files, group;

    // The smallest screen for the spacious arrangement.
    static QSize spaciousSize();
    // The smallest screen on which nothing overlaps: the compact arrangement's.
    static QSize minimumSize();
    static KvRavikLayout forSize(const QSize &screen);

private:
    // Everything but the table's height and the gaps under it.
    static int heightBesideTable(int tableTop, int timeGap, int filePathGap);
    static KvRavikLayout arranged(const QSize &screen, Arrangement arrangement);
};
