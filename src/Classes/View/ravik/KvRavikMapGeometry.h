#pragma once

#include "Classes/Model/KvRavikSliderModel.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

// Where the robot servo map puts its picture and its 16 controls: pure
// geometry, so that it can be checked without widgets.
namespace KvRavikMapGeometry {

constexpr QSize kPictureSize{418, 699};
constexpr QSize kControlSize{110, 76};
// Along the map's left edge, beside the picture: the screen's language
// pop-up at the top and the direction legend lower down, where no control
// can cover them.
constexpr int kSideColumn = 110;
// The picture shrinks with a short or narrow map, down to where the controls
// of one side still stand apart (their places are 85 apart, 76 high).
constexpr int kLeastControlGap = 1;

struct Placement
{
    int servoId = 0;
    QRect frame; // in the map's coordinates
    QString leftTitle;
    QString rightTitle;
    friend bool operator==(const Placement &, const Placement &) = default;
};

// The picture, as large as the map holds up to its own size, centred in the
// map but right of the side column.
QRect pictureFrame(const QSize &map);

// The smallest map on which the controls stand apart.
QSize leastMapSize();

// The controls of servos 1 to 16, in servo order: entry k places servo k + 1
// from the picture's left edge and servo k + 9 as its mirror from the right
// edge, at the same height, with the direction keys swapped. The entries'
// distances are the full-size picture's, scaled with it; the controls keep
// their size.
QList<Placement> placements(const QList<KvRavikSliderModel> &entries, const QRect &picture);

} // namespace KvRavikMapGeometry
