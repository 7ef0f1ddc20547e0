/*
 * Computes the rectangles of the main screen's panels from the window size and a caption height h.
 * A left column and a right column are stacked from the top. The file path bar and the table fill
 * the width between the left edge and the right column, below the left column. The centre area
 * takes what is left above the bar. Panel heights are sums of fixed insets and gaps plus multiples
 * of h, and minimumSize adds up the same sums that forSize stacks.
 */
#include "KvMainLayout.h"

#include "Classes/View/button/KvImageTitleButton.h"

#include <algorithm>

namespace {

// The panels of a column, stacked from top with the given gaps; returns the bottom.
int stack(int top, std::initializer_list<std::pair<QRect *, int>> panels, int x, int width,
          std::initializer_list<int> gaps)
{
    // gaps needs one entry fewer than panels: the first panel gets no gap and each later one takes
    // the next gap. For panels of heights 10 and 20 with a gap of 5 from top 0, the rects start at
    // 0 and 15, and 35 is returned.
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

// The least width left for the servo area between the two columns; only minimumSize uses it.
constexpr int kMinCenterWidth = 400;

} // namespace

int KvMainLayout::languageHeight(int h)
{
    return kPanelInset + kLanguageBoxHeight + kButtonGap + h + kButtonGap + h + kPanelInset;
}

int KvMainLayout::resetHeight(int h)
{
    return kPanelInset + h + kPanelInset;
}

int KvMainLayout::deviationHeight(int h)
{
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
    return (panelWidth - 2 * kColumnInset - kPairGap) / 2;
}

int KvMainLayout::timeHeight(int h)
{
    return kPanelInset + h + kButtonGap + h + kButtonGap + kTimeFieldHeight + kPanelInset;
}

int KvMainLayout::openAndSaveHeight()
{
    return kFileButtonTop + 3 * KvImageTitleButton::kDefaultHeight + 2 * kFileButtonGap +
           kTotalTimeGap + kTotalTimeHeight + kPanelInset;
}

QSize KvMainLayout::minimumSize(int h)
{
    // Both columns' full heights, including the gaps between panels. The left one also counts the
    // file bar and the least table height, and the taller column sets the minimum height.
    const int left = kTop + languageHeight(h) + resetHeight(h) + deviationHeight(h) + kBoxesHeight +
                     3 * kLeftPanelGap + kLeftPanelGap + kFilePathHeight + kTableGap +
                     kMinTableHeight + kBottom;
    const int right = kTop + kOnlineHeight + kSerialHeight + actionsHeight(h) + timeHeight(h) +
                      kLoopHeight + kMotorHeight + kMusicHeight + openAndSaveHeight() +
                      5 * kRightPanelGap + kBottom;
    const int width = 2 * kEdge + kLeftWidth + kRightWidth + 2 * kColumnGap + kMinCenterWidth;
    return {width, std::max(left, right)};
}

KvMainLayout KvMainLayout::forSize(const QSize &screen, int h)
{
    KvMainLayout layout;
    layout.captionHeight = h;
    const int leftBottom = stack(kTop,
                                 {{&layout.language, languageHeight(h)},
                                  {&layout.reset, resetHeight(h)},
                                  {&layout.deviation, deviationHeight(h)},
                                  {&layout.boxes, kBoxesHeight}},
                                 kEdge, kLeftWidth, {kLeftPanelGap, kLeftPanelGap, kLeftPanelGap});

    const int rightX = screen.width() - kEdge - kRightWidth;
    // The serial, actions and time panels touch one another, with zero gaps between them.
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
    // The open-and-save panel stretches down to the window's bottom margin but never shrinks below
    // its own content height, so on a short window it runs past that margin.
    layout.openAndSave =
        QRect(rightX, openTop, kRightWidth, std::max(bottom - openTop, openAndSaveHeight()));

    const int tableRight = rightX - kColumnGap;
    layout.filePath = QRect(kEdge, leftBottom + kLeftPanelGap, tableRight - kEdge, kFilePathHeight);
    // QRect::bottom() is the last row inside the rect, hence the + 1 to step below it.
    const int tableTop = layout.filePath.bottom() + 1 + kTableGap;
    // The table's bottom lines up with the open-and-save panel's bottom, and the table keeps at
    // least kMinTableHeight.
    layout.table = QRect(kEdge, tableTop, tableRight - kEdge,
                         std::max(layout.openAndSave.bottom() + 1 - tableTop, kMinTableHeight));

    const int centerX = kEdge + kLeftWidth + kColumnGap;
    // The centre spans the space between the two columns, from the top down to one left-panel gap
    // above the file bar.
    layout.center =
        QRect(centerX, kTop, tableRight - centerX, layout.filePath.top() - kLeftPanelGap - kTop);
    return layout;
}
