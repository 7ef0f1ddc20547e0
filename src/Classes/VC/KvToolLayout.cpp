/*
 * Computes fixed rectangles for the servo tool from a screen size. Only the width matters: it is
 * raised to the minimum, and the right column takes whatever is left beside the fixed-size left
 * panel. On the right, the state panel sits on top, and the batch and test panels share the
 * remaining height down to the left panel's bottom. Rectangles inside the left panel and the batch
 * panel are in that panel's own coordinates; placeBatchContents fills in the batch panel.
 */
#include "KvToolLayout.h"

#include <algorithm>

namespace {

using L = KvToolLayout;

constexpr int kIconSide = 40;
constexpr int kLabelGap = 30;
constexpr int kLeastRightWidth = 560;

// A button centred under a panel, at the bottom of the left panel.
QRect buttonUnder(const QRect &panel)
{
    // QRect's center() rounds down, so adding 1 gives the true centre of an even width. For the
    // angle panel (x 26, width 190) the centre is 121, and the 160-wide button starts at 41. Its y
    // is 630 − 20 − 36 = 574.
    return QRect(panel.center().x() + 1 - L::kButtonSize.width() / 2,
                 L::kLeftSize.height() - L::kButtonBottom - L::kButtonSize.height(),
                 L::kButtonSize.width(), L::kButtonSize.height());
}

} // namespace

QSize KvToolLayout::minimumSize()
{
    // Left margin, left panel, gap, the narrowest right column and a closing gap: 5 + 632 + 15 +
    // 560 + 15 = 1227 wide, and 58 + 630 + 5 = 693 high.
    return {kMargin + kLeftSize.width() + kPanelGap + kLeastRightWidth + kPanelGap,
            kLeftTop + kLeftSize.height() + kMargin};
}

KvToolLayout KvToolLayout::forSize(const QSize &screen)
{
    const QSize least = minimumSize();
    // A narrower screen is laid out at 1227 and overflows. The screen's height is not used.
    const int width = std::max(screen.width(), least.width());
    KvToolLayout placed;
    placed.language = kLanguage;
    // The icon starts 10 right of the pop-up (x 110) and is centred on it: the centre y is 24, so
    // the 40-pixel icon spans y 4 to 43.
    placed.linkIcon = QRect(kLanguage.right() + 1 + 10,
                            kLanguage.center().y() + 1 - kIconSide / 2, kIconSide, kIconSide);
    const int labelX = placed.linkIcon.right() + 1 + kLabelGap;
    // The label starts at 110 + 40 + 30 = 180 and runs to one panel gap short of the right edge.
    placed.linkLabel = QRect(labelX, kLanguage.y(), width - kPanelGap - labelX, kLanguage.height());
    placed.left = QRect(QPoint(kMargin, kLeftTop), kLeftSize);
    // Right column at x 652. At the minimum width of 1227, its width is exactly 560.
    const int rightX = placed.left.right() + 1 + kPanelGap;
    const int rightWidth = width - kPanelGap - rightX;
    placed.state = QRect(rightX, kLeftTop, rightWidth, kStateHeight);
    // Lower panels start at 58 + 340 + 15 = 413 and end level with the left panel's bottom, giving
    // 688 − 413 = 275 high.
    const int lowerTop = placed.state.bottom() + 1 + kPanelGap;
    const int lowerHeight = placed.left.bottom() + 1 - lowerTop;
    placed.batch = QRect(rightX, lowerTop, kBatchWidth, lowerHeight);
    // Test starts at 652 + 280 + 15 = 947 and ends where the state panel ends, so it takes all the
    // extra width; at the minimum width it is 265.
    const int testX = placed.batch.right() + 1 + kPanelGap;
    placed.test = QRect(testX, lowerTop, placed.state.right() + 1 - testX, lowerHeight);

    // The left panel's contents, centred across it.
    const int contentWidth = kIdSize.width() + 2 * (kInnerGap + kLedWidth);
    // Content is 190 + 2 × (15 + 180) = 580 wide, so the columns start at x 26, 231 and 426.
    const int x0 = (kLeftSize.width() - contentWidth) / 2;
    const int x1 = x0 + kIdSize.width() + kInnerGap;
    const int x2 = x1 + kLedWidth + kInnerGap;
    const int top = kInnerGap;
    placed.id = QRect(QPoint(x0, top), kIdSize);
    placed.deviation =
        QRect(x0, placed.id.bottom() + 1 + kInnerGap, kIdSize.width(), kDeviationHeight);
    // ID spans y 15–124 and deviation 140–229, so upperHeight is 215, and each LED column is as
    // tall as ID and deviation together.
    const int upperHeight = placed.deviation.bottom() + 1 - top;
    placed.ledControl = QRect(x1, top, kLedWidth, upperHeight);
    placed.ledAlert = QRect(x2, top, kLedWidth, upperHeight);
    // The second row starts at 245, and its three 215-high panels line up under the columns above.
    const int adjustTop = placed.deviation.bottom() + 1 + kInnerGap;
    placed.angle = QRect(x0, adjustTop, kIdSize.width(), upperHeight);
    placed.voltage = QRect(x1, adjustTop, kLedWidth, upperHeight);
    placed.temperature = QRect(x2, adjustTop, kLedWidth, upperHeight);
    // Each button is centred under the panel of its column.
    placed.readButton = buttonUnder(placed.angle);
    placed.setButton = buttonUnder(placed.voltage);
    placed.defaultButton = buttonUnder(placed.temperature);
    // Set starts at x 241, so its centre is 321. The 200-wide bar is centred on it at x 221, and
    // sits 10 above the button at y 534.
    placed.progress = QRect(placed.setButton.center().x() + 1 - kProgressSize.width() / 2,
                            placed.setButton.top() - 10 - kProgressSize.height(),
                            kProgressSize.width(), kProgressSize.height());
    placeBatchContents(placed);
    return placed;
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
    // Full inner width: 280 − 30 = 250.
    const int width = kBatchWidth - 2 * kInset;
    placed.batchOpen = QRect(kInset, kTop, kOpenWidth, kButtonSize.height());
    // Open is at 15,48 (120 × 36). The groups box starts 15 to its right at 150, is 115 wide to
    // the inset, and is centred on Open's middle: 66 − 13 = y 53.
    const int groupsX = placed.batchOpen.right() + 1 + kInset;
    placed.batchGroups =
        QRect(groupsX, placed.batchOpen.center().y() + 1 - kGroupsHeight / 2,
              kBatchWidth - kInset - groupsX, kGroupsHeight);
    // Each item stacks under the previous one with its own gap: download at y 96, file at 138,
    // steps at 198, cancel at 228, centred at x 90.
    placed.batchDownload =
        QRect(kInset, placed.batchOpen.bottom() + 1 + 12, width, kButtonSize.height());
    placed.batchFile = QRect(kInset, placed.batchDownload.bottom() + 1 + 6, width, kFileHeight);
    placed.batchSteps = QRect(kInset, placed.batchFile.bottom() + 1 + 4, width, kStepsHeight);
    placed.batchCancel = QRect((kBatchWidth - kCancelSize.width()) / 2,
                               placed.batchSteps.bottom() + 1 + 10, kCancelSize.width(),
                               kCancelSize.height());
}
