#pragma once

#include <QRect>
#include <QSize>

// Where the servo tool's panels go: the language pop-up and the link at the
// top left; the settings panel under them on the left with the ID,
// deviation, LED, alarm, angle, voltage and temperature panels and the Read,
// Set and Default buttons; on the right the state panel, and under it the
// batch download and test panels. Sizes are fixed; inner rectangles are in
// their panel's coordinates.
struct KvToolLayout
{
    static constexpr int kMargin = 5;
    static constexpr QRect kLanguage{10, 10, 90, 28};
    static constexpr int kPanelGap = 15;
    static constexpr QSize kLeftSize{632, 630};
    static constexpr int kLeftTop = 58; // 20 below the pop-up
    static constexpr int kStateHeight = 340;
    static constexpr int kBatchWidth = 280;
    static constexpr int kInnerGap = 15;
    static constexpr QSize kIdSize{190, 110};
    static constexpr int kDeviationHeight = 90;
    static constexpr int kLedWidth = 180;
    static constexpr QSize kButtonSize{160, 36};
    static constexpr QSize kProgressSize{200, 30};
    static constexpr int kButtonBottom = 20; // from the left panel's bottom
    static constexpr int kGroupsHeight = 26;

    // On the screen.
    QRect language, linkIcon, linkLabel, left, state, batch, test;
    // In the left panel.
    QRect id, deviation, ledControl, ledAlert, angle, voltage, temperature;
    QRect readButton, setButton, defaultButton, progress;
    // In the batch panel: open and the groups taken, download, the file under
    // way, its steps, and cancel.
    QRect batchOpen, batchGroups, batchDownload, batchFile, batchSteps, batchCancel;

    static QSize minimumSize();
    static KvToolLayout forSize(const QSize &screen);

private:
    static void placeBatchContents(KvToolLayout &placed);
};
