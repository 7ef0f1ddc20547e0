/*
 * Computes the picture frame from the map size, and the control frames from that picture. The
 * scale is the largest that fits beside the side column, at most 1 and never below leastScale;
 * distances are then scaled by the actual picture height.
 */
#include "KvRavikMapGeometry.h"

#include <algorithm>
#include <cmath>

namespace KvRavikMapGeometry {

namespace {

constexpr int kEntrySpacing = 85; // between the tops of one side's controls

// 77 / 85, about 0.906: the scale at which the 85-point spacing shrinks to 77, one point more than
// a control's height.
double leastScale()
{
    return double(kControlSize.height() + kLeastControlGap) / kEntrySpacing;
}

QSize scaled(double scale)
{
    // Rounds each side separately: at the least scale this gives 379 by 633.
    return {int(std::lround(kPictureSize.width() * scale)),
            int(std::lround(kPictureSize.height() * scale))};
}

int scaledDistance(int distance, const QRect &picture)
{
    // Scales by the rounded picture height, so distances match the picture as drawn; at height 633
    // a distance of 85 becomes 77.
    return int(std::lround(distance * double(picture.height()) / kPictureSize.height()));
}

} // namespace

QRect pictureFrame(const QSize &map)
{
    // Example: a 528x699 map gives min(1, 418/418, 699/699) = 1, so the picture is 418x699.
    const double fits = std::min({1.0, double(map.width() - kSideColumn) / kPictureSize.width(),
                                  double(map.height()) / kPictureSize.height()});
    const QSize size = scaled(std::max(fits, leastScale()));
    // The picture never starts inside the side column; on a wide map it is centred across the
    // whole map.
    const int x = std::max(kSideColumn, (map.width() - size.width()) / 2);
    return QRect(QPoint(x, (map.height() - size.height()) / 2), size);
}

QSize leastMapSize()
{
    // 110 + 379 = 489 wide by 633 high.
    const QSize picture = scaled(leastScale());
    return {kSideColumn + picture.width(), picture.height()};
}

QList<Placement> placements(const QList<KvRavikSliderModel> &entries, const QRect &picture)
{
    // The result holds twice as many placements as entries: the first half are the left-hand
    // servos and the second half their mirrors.
    const int pairs = int(entries.size());
    QList<Placement> placed(2 * pairs);
    for (int k = 0; k < pairs; ++k) {
        const KvRavikSliderModel &entry = entries[k];
        const int top = picture.top() + scaledDistance(entry.top, picture);
        const int left = scaledDistance(entry.left, picture);
        // The mirror's right edge stands as far from the picture's right edge as the original's
        // left edge stands from the left: with the picture at x 110, width 418 and left 20, the
        // original is at 130 and the mirror at 398, ending at 508.
        const int mirrorLeft = picture.left() + picture.width() - left - kControlSize.width();
        placed[k] = {k + 1, QRect(QPoint(picture.left() + left, top), kControlSize),
                     entry.leftTitle, entry.rightTitle};
        placed[k + pairs] = {k + 1 + pairs, QRect(QPoint(mirrorLeft, top), kControlSize),
                             entry.rightTitle, entry.leftTitle};
    }
    return placed;
}

} // namespace KvRavikMapGeometry
