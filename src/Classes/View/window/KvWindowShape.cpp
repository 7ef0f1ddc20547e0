/*
 * Cuts a frameless window to a rounded mask only on X11 with no compositing manager running;
 * otherwise follow clears the mask. isCut then tells painting which case holds. The mask is built
 * row by row from cornerInset.
 */
#include "KvWindowShape.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace KvWindowShape {

namespace {

// The left edge of the shape in pixel row y of a corner (rows 0 to
// radius - 1, counted from the outer edge): the first pixel whose centre
// is inside the quarter circle.
int cornerInset(int y, int radius)
{
    const double r = radius;
    // For radius 8, row 0 has fromCentre 7.5 and edge 8 - sqrt(7.75) ≈ 5.22, so the inset is
    // ceil(4.72) = 5. Row 7 gives an inset of 0, meeting the straight side.
    const double fromCentre = r - (y + 0.5);
    const double edge = r - std::sqrt(std::max(0.0, r * r - fromCentre * fromCentre));
    // Pixel x is kept once its centre x + 0.5 reaches edge.
    return int(std::ceil(edge - 0.5));
}

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};

// A compositing manager owns the selection _NET_WM_CM_S<screen> while it runs.
bool compositorRuns(xcb_connection_t *connection)
{
    int screen = 0;
    char *host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen))
        std::free(host);
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    // With only_if_exists set to 1 the lookup creates no atom, and a missing atom or failed reply
    // counts as no compositor.
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData()),
        nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, FreeReply> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom),
                                      nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

} // namespace

QRegion roundedRegion(const QSize &size, int radius)
{
    const int w = size.width();
    const int h = size.height();
    // Capping at half the smaller side keeps opposite corners apart: 100 x 50 with radius 30 uses
    // 25.
    radius = std::min({radius, w / 2, h / 2});
    if (radius <= 0)
        return QRegion(0, 0, std::max(0, w), std::max(0, h));
    // The middle band, then each corner row y together with its mirrored bottom row h - 1 - y.
    QRegion shape(0, radius, w, h - 2 * radius);
    for (int y = 0; y < radius; ++y) {
        const int inset = cornerInset(y, radius);
        shape += QRegion(inset, y, w - 2 * inset, 1);
        shape += QRegion(inset, h - 1 - y, w - 2 * inset, 1);
    }
    return shape;
}

bool screenBlendsTranslucency()
{
    const auto *x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Without an X11 connection, blending is assumed and no mask is set.
    if (!x11 || !x11->connection())
        return true;
    return compositorRuns(x11->connection());
}

void follow(QWidget *window, int radius)
{
    if (radius <= 0 || screenBlendsTranslucency())
        window->clearMask();
    else
        window->setMask(roundedRegion(window->size(), radius));
}

bool isCut(const QWidget *window)
{
    return !window->mask().isEmpty();
}

} // namespace KvWindowShape
