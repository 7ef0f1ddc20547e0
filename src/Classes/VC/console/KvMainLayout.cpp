/*
 * Works out the console's panel rectangles for a screen size and caption height, in either a
 * spacious or a compact arrangement. The per-panel height helpers add up insets, gaps and
 * caption-high buttons. The same helpers feed the positions, the smallest spacious size and the
 * minimum size, so the sizes and the layouts agree. forSize hands both sizes to arrangedFor, and
 * its callback builds the arrangement chosen. spacious and compact each fill in a fresh
 * KvMainLayout, using stack for the columns.
 */
#include "KvMainLayout.h"

#include "Classes/View/button/KvImageTitleButton.h"
#include "Classes/View/center/KvCenterScrollView.h"
#include "Classes/View/factory/KvToolsServoRows.h"
#include "Classes/View/table/KvActionTableView.h"

#include <algorithm>

namespace {

// The panels of a column, stacked from top with the given gaps; returns the bottom.
int stack(int top, std::initializer_list<std::pair<QRect *, int>> panels, int x, int width,
          std::initializer_list<int> gaps)
{
    // gaps must hold one entry fewer than panels; a gap is read only before the second and later
    // panels, and a gap of 0 butts two panels together.
    auto gap = gaps.begin();
    int y = top;
    bool first = true;
    for (const auto &[panel, height] : panels) {
        if (!first)
            y += *gap++;
        first = false;
        *panel = QRect(x, y, width, height);
        y += height;
    }
    return y;
}

constexpr int kMinCenterWidth = 400;

int leastTableHeight()
{
    // The table's least height is the height that shows kLeastTableRows rows.
    return KvActionTableView::heightShowing(KvMainLayout::kLeastTableRows);
}

} // namespace

int KvMainLayout::languageHeight(int h)
{
    // The language box, then two caption-high buttons, each 3 below the one above; with h = 20
    // this gives 5 + 22 + 3 + 20 + 3 + 20 + 5 = 78.
    return kPanelInset + kLanguageBoxHeight + kButtonGap + h + kButtonGap + h + kPanelInset;
}

int KvMainLayout::resetHeight(int h)
{
    return kPanelInset + h + kPanelInset;
}

int KvMainLayout::deviationHeight(int h)
{
    // From the first button's top: three buttons, two gaps and the bottom inset.
    return deviationFirstButton(h) + 3 * h + 2 * kButtonGap + kPanelInset;
}

int KvMainLayout::deviationFirstButton(int h)
{
    return kDeviationTitleTop + h + kButtonGap;
}

int KvMainLayout::actionsHeight(int h)
{
    return kPanelInset + kGroupCaptionHeight + kButtonGap + kDownloadHeight + kPanelInset + h +
           kButtonGap + h + kPanelInset;
}

int KvMainLayout::pairWidth(int panelWidth)
{
    // Two buttons side by side with kPairGap between them and kColumnInset outside; 230 gives 103
    // each.
    return (panelWidth - 2 * kColumnInset - kPairGap) / 2;
}

int KvMainLayout::timeHeight(int h)
{
    return kPanelInset + h + kButtonGap + h + kButtonGap + kTimeFieldHeight + kPanelInset;
}

int KvMainLayout::openAndSaveHeight()
{
    // Must match KvFilePanel's own stack of three buttons, then the total time label under it.
    return kFileButtonTop + 3 * KvImageTitleButton::kDefaultHeight + 2 * kFileButtonGap +
           kTotalTimeGap + kTotalTimeHeight + kPanelInset;
}

int KvMainLayout::leftColumnHeight(int h)
{
    // Four panels and the three gaps between them.
    return languageHeight(h) + resetHeight(h) + deviationHeight(h) + kBoxesHeight +
           3 * kLeftPanelGap;
}

int KvMainLayout::placeLeftColumn()
{
    const int h = captionHeight;
    return stack(kTop,
                 {{&language, languageHeight(h)},
                  {&reset, resetHeight(h)},
                  {&deviation, deviationHeight(h)},
                  {&boxes, kBoxesHeight}},
                 kEdge, kLeftWidth, {kLeftPanelGap, kLeftPanelGap, kLeftPanelGap});
}

QSize KvMainLayout::spaciousSize(int h)
{
    // In the spacious arrangement the file path bar and the table sit under the left column, so
    // the left side's height includes them.
    const int left = kTop + leftColumnHeight(h) + kLeftPanelGap + kFilePathHeight + kTableGap +
                     leastTableHeight() + kBottom;
    const int right = kTop + kOnlineHeight + kSerialHeight + actionsHeight(h) + timeHeight(h) +
                      kLoopHeight + kMotorHeight + kMusicHeight + openAndSaveHeight() +
                      5 * kRightPanelGap + kBottom;
    const int width = 2 * kEdge + kLeftWidth + kRightWidth + 2 * kColumnGap + kMinCenterWidth;
    return {width, std::max(left, right)};
}

QSize KvMainLayout::roomySize(int h)
{
    const QRect first = KvTools::servoRowFrame(1);
    const QRect last = KvTools::servoRowFrame(KvTools::kServoRowCount);
    // The servo grid's width repeats the first row's left margin on the right and adds the scroll
    // view's two borders.
    const int grid = last.right() + 1 + first.left() + 2 * KvCenterScrollView::kBorderWidth;
    const int width = 2 * kEdge + kLeftWidth + kRightWidth + 2 * kColumnGap + grid;
    // Widens only; the height stays the spacious one.
    return spaciousSize(h).expandedTo(QSize(width, 0));
}

QSize KvMainLayout::minimumSize(int h)
{
    // The compact inner column, stacked with the same gaps as in compact.
    const int inner =
        kOnlineHeight + kRightPanelGap + kSerialHeight + actionsHeight(h) + timeHeight(h);
    const int outer =
        kLoopHeight + kMotorHeight + kMusicHeight + openAndSaveHeight() + 3 * kRightPanelGap;
    // The compact centre stack: the servo panel at its least height, then the file path bar and
    // the table.
    const int middle = kLeastCompactCenterHeight + kLeftPanelGap + kFilePathHeight + kTableGap +
                       leastTableHeight();
    // Left column, centre and two right columns side by side, so three column gaps.
    const int width = 2 * kEdge + kLeftWidth + kMinCenterWidth + 2 * kRightWidth + 3 * kColumnGap;
    // The tallest of the four stacks sets the height.
    return {width, kTop + std::max({leftColumnHeight(h), inner, outer, middle}) + kBottom};
}

KvMainLayout KvMainLayout::forSize(const QSize &screen, int h)
{
    return arrangedFor(
        screen, spaciousSize(h), minimumSize(h), [h](const QSize &room, Arrangement arrangement) {
            // The callback builds whichever arrangement arrangedFor chose, for the room it passes
            // in.
            return arrangement == Arrangement::Spacious ? spacious(room, h) : compact(room, h);
        });
}

KvMainLayout KvMainLayout::spacious(const QSize &screen, int h)
{
    KvMainLayout layout;
    layout.captionHeight = h;
    const int leftBottom = layout.placeLeftColumn();

    const int rightX = screen.width() - kEdge - kRightWidth;
    const int rightBottom =
        stack(kTop,
              {{&layout.online, kOnlineHeight},
               {&layout.serial, kSerialHeight},
               {&layout.actions, actionsHeight(h)},
               {&layout.time, timeHeight(h)},
               {&layout.loop, kLoopHeight},
               {&layout.motor, kMotorHeight},
               {&layout.music, kMusicHeight}},
              rightX, kRightWidth,
              {kRightPanelGap, 0, 0, kRightPanelGap, kRightPanelGap, kRightPanelGap});

    const int bottom = screen.height() - kBottom;
    const int openTop = rightBottom + kRightPanelGap;
    layout.openAndSave =
        QRect(rightX, openTop, kRightWidth, std::max(bottom - openTop, openAndSaveHeight()));

    const int tableRight = rightX - kColumnGap;
    layout.filePath = QRect(kEdge, leftBottom + kLeftPanelGap, tableRight - kEdge, kFilePathHeight);
    const int tableTop = layout.filePath.bottom() + 1 + kTableGap;
    layout.table = QRect(kEdge, tableTop, tableRight - kEdge,
                         std::max(layout.openAndSave.bottom() + 1 - tableTop, leastTableHeight()));

    const int centerX = kEdge + kLeftWidth + kColumnGap;
    layout.center =
        QRect(centerX, kTop, tableRight - centerX, layout.filePath.top() - kLeftPanelGap - kTop);
    return layout;
}

KvMainLayout KvMainLayout::compact(const QSize &screen, int h)
{
    KvMainLayout layout;
    layout.arrangement = Arrangement::Compact;
    layout.captionHeight = h;
    // The left column's bottom goes unused here, since the table is no longer under it.
    layout.placeLeftColumn();

    const int outerX = screen.width() - kEdge - kRightWidth;
    const int innerX = outerX - kColumnGap - kRightWidth;
    stack(kTop,
          {{&layout.online, kOnlineHeight},
           {&layout.serial, kSerialHeight},
           {&layout.actions, actionsHeight(h)},
           {&layout.time, timeHeight(h)}},
          innerX, kRightWidth, {kRightPanelGap, 0, 0});
    const int musicBottom = stack(
        kTop,
        {{&layout.loop, kLoopHeight}, {&layout.motor, kMotorHeight}, {&layout.music, kMusicHeight}},
        outerX, kRightWidth, {kRightPanelGap, kRightPanelGap});
    const int bottom = screen.height() - kBottom;
    const int openTop = musicBottom + kRightPanelGap;
    // Unlike spacious, there is no floor, so the file panel takes exactly what is left below the
    // music panel.
    layout.openAndSave = QRect(outerX, openTop, kRightWidth, bottom - openTop);

    // The servo panel and the table share what the file path bar leaves.
    const int centerX = kEdge + kLeftWidth + kColumnGap;
    const int centerWidth = innerX - kColumnGap - centerX;
    const int shared = bottom - kTop - kLeftPanelGap - kFilePathHeight - kTableGap;
    // The table gets at least half; with a 768-high screen, shared = 763 - 5 - 5 - 45 - 7 = 701,
    // so the table takes 350 (if that beats its least height) and the servo panel 351.
    const int tableHeight = std::max(leastTableHeight(), shared / 2);
    layout.center = QRect(centerX, kTop, centerWidth, shared - tableHeight);
    layout.filePath =
        QRect(centerX, layout.center.bottom() + 1 + kLeftPanelGap, centerWidth, kFilePathHeight);
    layout.table =
        QRect(centerX, layout.filePath.bottom() + 1 + kTableGap, centerWidth, tableHeight);
    return layout;
}
