#pragma once

#include "Classes/VC/KvArrangement.h"

#include <QRect>
#include <QSize>

// Where the servo tool's panels go: the language pop-up and the link at the
// top left; the settings panel under them on the left with the ID,
// deviation, LED, alarm, angle, voltage and temperature panels and the Read,
// Set and Default buttons; on the right the state panel, and under it the
// batch download and test panels. Sizes are fixed; inner rectangles are in
// their panel's coordinates. A screen too short for the fixed sizes (a
// laptop's 1366 x 768 less its panel) gets the compact arrangement: the
// panels start closer under the pop-up, the left panel ends at the screen's
// bottom with its buttons, and the state panel is lower, its figures
// smaller, to leave the batch and test panels their room.
struct KvToolLayout
{
    using Arrangement = KvArrangement;

    static constexpr int kMargin = 5;
    static constexpr QRect kLanguage{10, 10, 90, 28};
    static constexpr int kPanelGap = 15;
    static constexpr QSize kLeftSize{632, 630};
    static constexpr int kLeftTop = 58;        // 20 below the pop-up
    static constexpr int kCompactLeftTop = 48; // clear of the link icon beside the pop-up
    static constexpr int kStateHeight = 340;
    static constexpr int kCompactStateHeight = 290;
    static constexpr int kBatchWidth = 280;
    static constexpr int kInnerGap = 15;
    static constexpr QSize kIdSize{190, 110};
    static constexpr int kDeviationHeight = 90;
    static constexpr int kLedWidth = 190;
    static constexpr QSize kButtonSize{160, 36};
    static constexpr QSize kProgressSize{200, 30};
    static constexpr int kButtonBottom = 20; // from the left panel's bottom
    static constexpr int kGroupsHeight = 26;

    Arrangement arrangement = Arrangement::Spacious;
    // On the screen.
    QRect language, linkIcon, linkLabel, left, state, batch, test;
    // In the left panel.
    QRect id, deviation, ledControl, ledAlert, angle, voltage, temperature;
    QRect readButton, setButton, defaultButton, progress;
    // In the batch panel: open and the groups taken, download, the file under
    // way, its steps, and cancel.
    QRect batchOpen, batchGroups, batchDownload, batchFile, batchSteps, batchCancel;

    // The smallest screen for the spacious arrangement.
    static QSize spaciousSize();
    // The smallest screen on which nothing overlaps: the compact arrangement's.
    static QSize minimumSize();
    static KvToolLayout forSize(const QSize &screen);

private:
    static KvToolLayout arranged(const QSize &screen, Arrangement arrangement);
    static void placeLeftContents(KvToolLayout &placed);
    static void placeBatchContents(KvToolLayout &placed);
    // The batch contents' bottom and the room under them.
    static int leastBatchHeight();
};
