/*
 * Computes the rectangles of the robot console's panels for a screen size, first raising the size
 * to the minimum so nothing overlaps. The table is anchored to the right edge, the map takes
 * everything left of it, and the bottom row runs left to right from the table's column.
 */
#include "KvRavikLayout.h"

#include <algorithm>

QSize KvRavikLayout::minimumSize()
{
    // 10 + 340 + 10 + 88 + 20 + 45 + 5 = 518, so the minimum size is 1205 by 758.
    const int aboveRow = kTableTop + kTableSize.height() + kTimeGap + kTimeHeight + kFilePathGap +
                         kFilePathHeight + kLeastRowGap;
    return {kLeastMapWidth + kTableSize.width() + kEdge, aboveRow + kDeviationHeight};
}

KvRavikLayout KvRavikLayout::forSize(const QSize &screen)
{
    const QSize least = minimumSize();
    const int width = std::max(screen.width(), least.width());
    const int height = std::max(screen.height(), least.height());
    KvRavikLayout placed;
    placed.language = kLanguage;
    placed.table = QRect(QPoint(width - kEdge - kTableSize.width(), kTableTop), kTableSize);
    const int column = placed.table.left();
    placed.map = QRect(0, 0, column, height);
    // QRect::bottom() is top + height - 1, hence the +1 before each gap.
    placed.time = QRect(column, placed.table.bottom() + 1 + kTimeGap, kTableSize.width(),
                        kTimeHeight);
    placed.filePath = QRect(column, placed.time.bottom() + 1 + kFilePathGap, kTableSize.width(),
                            kFilePathHeight);

    const int rowTop = height - kDeviationHeight;
    placed.deviation = QRect(column, rowTop, kRowWidth, kDeviationHeight);
    const int second = placed.deviation.right() + 1 + kRowGap;
    placed.loop = QRect(second, rowTop, kRowWidth, kLoopHeight);
    const int resetTop = placed.loop.bottom() + 1 + kRowGap;
    // Reset fills from under the loop panel to the screen's bottom: 240 - 175 = 65 high.
    placed.reset = QRect(second, resetTop, kRowWidth, height - resetTop);
    const int third = placed.loop.right() + 1 + kRowGap;
    placed.files = QRect(third, rowTop, kRowWidth, kDeviationHeight);
    const int fourth = placed.files.right() + 1 + kRowGap;
    // At width 1205 the column is 440, fourth is 935, and the group is 265 wide.
    placed.group = QRect(fourth, rowTop, width - kEdge - fourth, kDeviationHeight);
    return placed;
}
