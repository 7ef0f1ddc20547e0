/*
 * Computes every rectangle of the servo tool screen from fixed sizes. arranged lays out the top
 * row, the left settings panel and the right column, with the state panel above and the batch and
 * test panels side by side below, for one arrangement, then fills in the left and batch panels'
 * inner rectangles in those panels' own coordinates. spaciousSize and minimumSize give the
 * smallest screens for the two arrangements, and forSize passes both, with arranged, to
 * arrangedFor.
 */
#include "KvToolLayout.h"

#include <algorithm>

namespace {

using L = KvToolLayout;

constexpr int kIconSide = 40;
constexpr int kLabelGap = 30;
// The least width of the right column, state panel and the batch and test panels under it.
constexpr int kLeastRightWidth = 560;

constexpr int kProgressGap = 10; // between the progress bar and the Set button
constexpr int kBatchBottom = 10;

// A button centred under a panel, at the bottom of a left panel this high.
QRect buttonUnder(const QRect &panel, int leftHeight)
{
    // QRect::center rounds down, so the +1 finds the true middle: an angle panel at x0 190 wide
    // has centre x0 + 94, + 1 = x0 + 95, and the 160-wide button starts at x0 + 15. Its top is 56
    // above the left panel's bottom: 574 for the spacious 630.
    return QRect(panel.center().x() + 1 - L::kButtonSize.width() / 2,
                 leftHeight - L::kButtonBottom - L::kButtonSize.height(), L::kButtonSize.width(),
                 L::kButtonSize.height());
}

int leastWidth()
{
    // 5 + 632 + 15 + 560 + 15 = 1227.
    return L::kMargin + L::kLeftSize.width() + L::kPanelGap + kLeastRightWidth + L::kPanelGap;
}

} // namespace

QSize KvToolLayout::spaciousSize()
{
    // 1227 x (58 + 630 + 5) = 1227 x 693.
    return {leastWidth(), kLeftTop + kLeftSize.height() + kMargin};
}

QSize KvToolLayout::minimumSize()
{
    // The left panel's contents end with the progress bar over the buttons.
    const KvToolLayout inside = arranged(QSize(leastWidth(), 0), Arrangement::Compact);
    // The angle panel ends at 459, so the contents need 459 + 1 + 15 + 30 + 10 + 36 + 20 = 571;
    // the right column needs 290 + 15 + 266 = 571 too, giving 1227 x (48 + 571 + 5) = 1227 x 624.
    const int leftContents = inside.angle.bottom() + 1 + kInnerGap + kProgressSize.height() +
                             kProgressGap + kButtonSize.height() + kButtonBottom;
    const int right = kCompactStateHeight + kPanelGap + leastBatchHeight();
    return {leastWidth(), kCompactLeftTop + std::max(leftContents, right) + kMargin};
}

KvToolLayout KvToolLayout::forSize(const QSize &screen)
{
    return arrangedFor(screen, spaciousSize(), minimumSize(), &KvToolLayout::arranged);
}

KvToolLayout KvToolLayout::arranged(const QSize &screen, Arrangement arrangement)
{
    const bool compact = arrangement == Arrangement::Compact;
    // A narrower screen is laid out at the least width anyway.
    const int width = std::max(screen.width(), leastWidth());
    const int leftTop = compact ? kCompactLeftTop : kLeftTop;
    // In compact, the left panel reaches the screen's bottom less the margin: a 700-high screen
    // gives 700 - 48 - 5 = 647; spacious keeps 630.
    const int leftHeight = compact ? screen.height() - leftTop - kMargin : kLeftSize.height();
    KvToolLayout placed;
    placed.arrangement = arrangement;
    placed.language = kLanguage;
    // 10 right of the pop-up and vertically centred on it: x 99 + 1 + 10 = 110, y 24 - 20 = 4.
    placed.linkIcon = QRect(kLanguage.right() + 1 + 10, kLanguage.center().y() + 1 - kIconSide / 2,
                            kIconSide, kIconSide);
    const int labelX = placed.linkIcon.right() + 1 + kLabelGap;
    // From 110 + 40 + 30 = 180 to 15 short of the screen's right edge.
    placed.linkLabel = QRect(labelX, kLanguage.y(), width - kPanelGap - labelX, kLanguage.height());
    placed.left = QRect(kMargin, leftTop, kLeftSize.width(), leftHeight);
    // rightX is 5 + 632 + 15 = 652; at the least width the right column is 1227 - 15 - 652 = 560
    // wide.
    const int rightX = placed.left.right() + 1 + kPanelGap;
    const int rightWidth = width - kPanelGap - rightX;
    placed.state = QRect(rightX, leftTop, rightWidth, compact ? kCompactStateHeight : kStateHeight);
    const int lowerTop = placed.state.bottom() + 1 + kPanelGap;
    // The batch and test panels end level with the left panel: spacious, the state panel ends at
    // 397, lowerTop is 413, and 688 - 413 = 275.
    const int lowerHeight = placed.left.bottom() + 1 - lowerTop;
    placed.batch = QRect(rightX, lowerTop, kBatchWidth, lowerHeight);
    const int testX = placed.batch.right() + 1 + kPanelGap;
    // The test panel takes what the batch panel leaves: at 1227 wide it spans 947 to 1211, 265
    // wide.
    placed.test = QRect(testX, lowerTop, placed.state.right() + 1 - testX, lowerHeight);
    // Must follow the placing of left, whose height placeLeftContents reads for the buttons.
    placeLeftContents(placed);
    placeBatchContents(placed);
    return placed;
}

// The left panel's contents, centred across it; its buttons at its bottom.
void KvToolLayout::placeLeftContents(KvToolLayout &placed)
{
    // 190 + 2 x (15 + 190) = 600, so x0 = (632 - 600) / 2 = 16, x1 = 221 and x2 = 426.
    const int contentWidth = kIdSize.width() + 2 * (kInnerGap + kLedWidth);
    const int x0 = (kLeftSize.width() - contentWidth) / 2;
    const int x1 = x0 + kIdSize.width() + kInnerGap;
    const int x2 = x1 + kLedWidth + kInnerGap;
    const int top = kInnerGap;
    placed.id = QRect(QPoint(x0, top), kIdSize);
    placed.deviation =
        QRect(x0, placed.id.bottom() + 1 + kInnerGap, kIdSize.width(), kDeviationHeight);
    // 215 high, ID top to deviation bottom, so the LED and alarm panels match that pair and the
    // lower row has the same height.
    const int upperHeight = placed.deviation.bottom() + 1 - top;
    placed.ledControl = QRect(x1, top, kLedWidth, upperHeight);
    placed.ledAlert = QRect(x2, top, kLedWidth, upperHeight);
    const int adjustTop = placed.deviation.bottom() + 1 + kInnerGap;
    placed.angle = QRect(x0, adjustTop, kIdSize.width(), upperHeight);
    placed.voltage = QRect(x1, adjustTop, kLedWidth, upperHeight);
    placed.temperature = QRect(x2, adjustTop, kLedWidth, upperHeight);
    // Taken from the panel itself, so the buttons follow a compact panel's height.
    const int leftHeight = placed.left.height();
    placed.readButton = buttonUnder(placed.angle, leftHeight);
    placed.setButton = buttonUnder(placed.voltage, leftHeight);
    placed.defaultButton = buttonUnder(placed.temperature, leftHeight);
    // Centred over the Set button, 10 above it.
    placed.progress = QRect(placed.setButton.center().x() + 1 - kProgressSize.width() / 2,
                            placed.setButton.top() - kProgressGap - kProgressSize.height(),
                            kProgressSize.width(), kProgressSize.height());
}

int KvToolLayout::leastBatchHeight()
{
    // A fresh layout is used only for its batch rectangles, which do not depend on the screen.
    KvToolLayout placed;
    placeBatchContents(placed);
    // Cancel ends at 255, so 266.
    return placed.batchCancel.bottom() + 1 + kBatchBottom;
}

// Under the panel's title, one column: open beside the groups, download,
// the file's name, its steps, cancel.
void KvToolLayout::placeBatchContents(KvToolLayout &placed)
{
    constexpr int kInset = 15;
    constexpr int kTop = 48;
    constexpr int kOpenWidth = 120;
    constexpr int kFileHeight = 56;
    constexpr int kStepsHeight = 20;
    constexpr QSize kCancelSize{100, 28};
    // 280 - 2 x 15 = 250.
    const int width = kBatchWidth - 2 * kInset;
    placed.batchOpen = QRect(kInset, kTop, kOpenWidth, kButtonSize.height());
    const int groupsX = placed.batchOpen.right() + 1 + kInset;
    // Centred on the open button: its centre 65, + 1 = 66, less 13 gives y 53; x 150, width 280 -
    // 15 - 150 = 115.
    placed.batchGroups = QRect(groupsX, placed.batchOpen.center().y() + 1 - kGroupsHeight / 2,
                               kBatchWidth - kInset - groupsX, kGroupsHeight);
    placed.batchDownload =
        QRect(kInset, placed.batchOpen.bottom() + 1 + 12, width, kButtonSize.height());
    placed.batchFile = QRect(kInset, placed.batchDownload.bottom() + 1 + 6, width, kFileHeight);
    placed.batchSteps = QRect(kInset, placed.batchFile.bottom() + 1 + 4, width, kStepsHeight);
    // Centred: x = (280 - 100) / 2 = 90.
    placed.batchCancel =
        QRect((kBatchWidth - kCancelSize.width()) / 2, placed.batchSteps.bottom() + 1 + 10,
              kCancelSize.width(), kCancelSize.height());
}
