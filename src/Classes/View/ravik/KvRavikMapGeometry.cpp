#include "KvRavikMapGeometry.h"

namespace KvRavikMapGeometry {

QRect pictureFrame(const QSize &map)
{
    return QRect(QPoint((map.width() - kPictureSize.width()) / 2,
                        (map.height() - kPictureSize.height()) / 2),
                 kPictureSize);
}

QList<Placement> placements(const QList<KvRavikSliderModel> &entries, const QRect &picture)
{
    const int pairs = int(entries.size());
    QList<Placement> placed(2 * pairs);
    for (int k = 0; k < pairs; ++k) {
        const KvRavikSliderModel &entry = entries[k];
        const int top = picture.top() + entry.top;
        const int mirrorLeft = picture.left() + picture.width() - entry.left - kControlSize.width();
        placed[k] = {k + 1, QRect(QPoint(picture.left() + entry.left, top), kControlSize),
                     entry.leftTitle, entry.rightTitle};
        placed[k + pairs] = {k + 1 + pairs, QRect(QPoint(mirrorLeft, top), kControlSize),
                             entry.rightTitle, entry.leftTitle};
    }
    return placed;
}

} // namespace KvRavikMapGeometry
