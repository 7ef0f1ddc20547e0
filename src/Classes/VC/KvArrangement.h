#pragma once

#include <QSize>

// How a screen's panels are arranged: as roomily as the screen allows, or
// compactly on a screen too short for that (a laptop's 1366 x 768 less its
// panel), where every control still shows.
enum class KvArrangement
{
    Spacious,
    Compact,
};

// The spacious arrangement where the screen holds it; otherwise the compact
// one, on no less than its least size (a smaller screen cuts the rest off
// rather than letting panels overlap).
template <typename Arrange>
auto arrangedFor(const QSize &screen, const QSize &spacious, const QSize &least, Arrange arrange)
{
    if (screen.width() >= spacious.width() && screen.height() >= spacious.height())
        return arrange(screen, KvArrangement::Spacious);
    return arrange(screen.expandedTo(least), KvArrangement::Compact);
}
