/*
 * Picks fixed or resizable limits by screen width, never beyond the available area.
 */
#include "WindowSizeRule.h"

#include <QWidget>

WindowSizeRule WindowSizeRule::forScreen(const QSize &screen, const QSize &available,
                                         const QSize &least, const QSize &roomy)
{
    // An unknown available area caps nothing.
    const QSize room = available.isEmpty() ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : available;
    if (screen.width() <= kSmallScreenWidth) {
        const QSize fixed = kFixedSize.boundedTo(room);
        return {fixed, fixed, fixed};
    }
    const QSize minimum = least.boundedTo(room);
    // Initial size: roomy 1400 x 900 with room 1920 x 1040 gives 1400 x 900, never below minimum.
    return {minimum, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
            kFixedSize.expandedTo(roomy).boundedTo(room).expandedTo(minimum)};
}
