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

struct Placement
{
    int servoId = 0;
    QRect frame; // in the map's coordinates
    QString leftTitle;
    QString rightTitle;
    friend bool operator==(const Placement &, const Placement &) = default;
};

// The picture, centred in a map of the given size.
QRect pictureFrame(const QSize &map);

// The controls of servos 1 to 16, in servo order: entry k places servo k + 1
// from the picture's left edge and servo k + 9 as its mirror from the right
// edge, at the same height, with the direction keys swapped.
QList<Placement> placements(const QList<KvRavikSliderModel> &entries, const QRect &picture);

} // namespace KvRavikMapGeometry
