/*
 * Computes the robot console's panel rectangles for a screen size. spaciousSize and minimumSize
 * give the two size thresholds, which forSize hands to arrangedFor together with arranged, the
 * builder for one arrangement. heightBesideTable sums the fixed heights stacked in the right
 * column apart from the table, and both the thresholds and the compact table height are derived
 * from it.
 */
#include "KvRavikLayout.h"

#include "Classes/View/ravik/KvRavikMapGeometry.h"
#include "Classes/View/table/KvActionTableView.h"

#include <algorithm>

// Spacious: 10 + 10 + 132 + 20 + 45 + 5 + 240 = 462; compact: 5 + 5 + 132 + 5 + 45 + 5 + 240 =
// 437.
int KvRavikLayout::heightBesideTable(int tableTop, int timeGap, int filePathGap)
{
    return tableTop + timeGap + kTimeHeight + filePathGap + kFilePathHeight + kLeastRowGap +
           kDeviationHeight;
}

QSize KvRavikLayout::spaciousSize()
{
    const QSize map = KvRavikMapGeometry::leastMapSize();
    return {map.width() + kTableSize.width() + kEdge,
            std::max(heightBesideTable(kTableTop, kTimeGap, kFilePathGap) + kTableSize.height(),
                     map.height())};
}

QSize KvRavikLayout::minimumSize()
{
    const QSize map = KvRavikMapGeometry::leastMapSize();
    // The compact table is only as tall as six rows.
    const int table = KvActionTableView::heightShowing(kLeastTableRows);
    return {
        map.width() + kTableSize.width() + kEdge,
        std::max(heightBesideTable(kCompactGap, kCompactGap, kCompactGap) + table, map.height())};
}

KvRavikLayout KvRavikLayout::forSize(const QSize &screen)
{
    return arrangedFor(screen, spaciousSize(), minimumSize(), &KvRavikLayout::arranged);
}

KvRavikLayout KvRavikLayout::arranged(const QSize &screen, Arrangement arrangement)
{
    const bool compact = arrangement == Arrangement::Compact;
    const int tableTop = compact ? kCompactGap : kTableTop;
    const int timeGap = compact ? kCompactGap : kTimeGap;
    const int filePathGap = compact ? kCompactGap : kFilePathGap;
    const int width = screen.width();
    const int height = screen.height();
    KvRavikLayout placed;
    placed.arrangement = arrangement;
    placed.language = kLanguage;
    // The compact table takes what height is left, so the stack ends at the screen's bottom; e.g.
    // 700 high gives 700 - 437 = 263. The spacious table keeps 340.
    const int tableHeight =
        compact ? height - heightBesideTable(tableTop, timeGap, filePathGap) : kTableSize.height();
    // The table sits 5 from the right edge; its left edge is the column every panel below it
    // starts at.
    placed.table =
        QRect(width - kEdge - kTableSize.width(), tableTop, kTableSize.width(), tableHeight);
    const int column = placed.table.left();
    placed.map = QRect(0, 0, column, height);
    placed.time =
        QRect(column, placed.table.bottom() + 1 + timeGap, kTableSize.width(), kTimeHeight);
    placed.filePath =
        QRect(column, placed.time.bottom() + 1 + filePathGap, kTableSize.width(), kFilePathHeight);

    // The bottom row is anchored to the screen's bottom, so on a tall spacious screen the gap
    // above it grows.
    const int rowTop = height - kDeviationHeight;
    placed.deviation = QRect(column, rowTop, kDeviationWidth, kDeviationHeight);
    const int second = placed.deviation.right() + 1 + kRowGap;
    placed.loop = QRect(second, rowTop, kLoopWidth, kLoopHeight);
    const int resetTop = placed.loop.bottom() + 1 + kRowGap;
    // Reset fills from under loop to the bottom: 240 - 170 - 5 = 65 high.
    placed.reset = QRect(second, resetTop, kLoopWidth, height - resetTop);
    const int third = placed.loop.right() + 1 + kRowGap;
    placed.files = QRect(third, rowTop, kFilesWidth, kDeviationHeight);
    const int fourth = placed.files.right() + 1 + kRowGap;
    // The column is width - 765, and fourth is column + 490, so this width always works out to
    // 270.
    placed.group = QRect(fourth, rowTop, width - kEdge - fourth, kDeviationHeight);
    return placed;
}
