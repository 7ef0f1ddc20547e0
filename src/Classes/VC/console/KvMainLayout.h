#pragma once

#include "Classes/VC/KvArrangement.h"

#include <QRect>
#include <QSize>

// Where the normal console's panels go on a screen of a given size.
// Spacious: a left column (language, reset, deviations, check boxes), a
// right column (link, serial, action group, editing, loop, motors, music,
// files), the servo panel between them and, under it, the file path bar over
// the action table. A screen too short for that (a laptop's 1366 x 768 less
// its panel) gets the compact arrangement: the right column split in two
// side by side, and the servo panel, the file path bar and the table stacked
// in the middle, so that the left column can reach down to the bottom.
// Button heights follow the caption height (20 or 25, by the screen width).
struct KvMainLayout
{
    using Arrangement = KvArrangement;

    static constexpr int kEdge = 2; // from the screen's left and right edges
    static constexpr int kTop = 5;
    static constexpr int kBottom = 5;
    static constexpr int kLeftWidth = 150;
    static constexpr int kRightWidth = 230;
    static constexpr int kColumnGap = 5; // between the columns and the centre
    static constexpr int kLeftPanelGap = 5;
    static constexpr int kRightPanelGap = 8;
    static constexpr int kTableGap = 7; // between the file path bar and the table
    static constexpr int kFilePathHeight = 45;
    static constexpr int kBoxesHeight = 325;
    static constexpr int kOnlineHeight = 45;
    static constexpr int kSerialHeight = 95;
    static constexpr int kLoopHeight = 66;
    static constexpr int kMotorHeight = 40;
    static constexpr int kMusicHeight = 90;
    static constexpr int kLeastTableRows = 6;             // the action table, in either arrangement
    static constexpr int kLeastCompactCenterHeight = 100; // two servo rows

    // Inside the panels.
    static constexpr int kPanelButtonWidth = 140; // left column buttons
    static constexpr int kLanguageBoxHeight = 22;
    static constexpr int kButtonGap = 3;
    static constexpr int kDeviationTitleTop = 5; // the panels' caption (KvBackGroundView)
    static constexpr int kGroupCaptionHeight = 30;
    static constexpr int kDownloadHeight = 30;
    static constexpr int kTimeFieldHeight = 20;
    static constexpr int kFileButtonTop = 16;
    static constexpr int kFileButtonGap = 5;
    static constexpr int kTotalTimeGap = 10;
    static constexpr int kTotalTimeHeight = 22;
    static constexpr int kPanelInset = 5;
    static constexpr int kColumnInset = 10; // the right column's controls from their panel's sides
    static constexpr int kPairGap = 4;      // two buttons side by side

    Arrangement arrangement = Arrangement::Spacious;
    int captionHeight = 20;
    QRect language, reset, deviation, boxes;
    QRect online, serial, actions, time, loop, motor, music, openAndSave;
    QRect center, filePath, table;

    static int languageHeight(int captionHeight);
    static int resetHeight(int captionHeight);
    static int deviationHeight(int captionHeight);
    // Below the deviation panel's caption, which is one caption high.
    static int deviationFirstButton(int captionHeight);
    static int actionsHeight(int captionHeight);
    static int timeHeight(int captionHeight);
    static int openAndSaveHeight();
    // Each of two buttons side by side across a right-column panel of this width.
    static int pairWidth(int panelWidth);

    // The smallest screen for the spacious arrangement.
    static QSize spaciousSize(int captionHeight);
    // The spacious arrangement with every servo row in view at its home
    // place: what a window opens at where the screen has the room.
    static QSize roomySize(int captionHeight);
    // The smallest screen on which nothing overlaps: the compact arrangement's.
    static QSize minimumSize(int captionHeight);
    static KvMainLayout forSize(const QSize &screen, int captionHeight);

private:
    static int leftColumnHeight(int captionHeight);
    // Stacks the left column; returns its bottom.
    int placeLeftColumn();
    static KvMainLayout spacious(const QSize &screen, int captionHeight);
    static KvMainLayout compact(const QSize &screen, int captionHeight);
};
