/*
 * Draws a dial from its Dial numbers on each paint, in this order: the outer ring or arc, the
 * ticks, the labels, the hub ring, the needle and the filled hub. Because the filled hub comes
 * last, it covers the needle's root. drawnFrame bounds the same pieces, sampling a half arc degree
 * by degree. Only the dial's address is kept, so the dial must outlive the view; the default
 * constructor uses the static voltage dial.
 */
#include "KvDashBoardView.h"

#include "Classes/View/factory/KvViewInit.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr int kLabelWidth = 32;
constexpr int kLabelHeight = 14;

// A point at angle degrees (counter-clockwise, y up) and radius from centre,
// in the widget's y-down coordinates.
QPointF onCircle(const QPointF &centre, double radius, double degrees)
{
    const double radians = degrees * M_PI / 180;
    return {centre.x() + radius * std::cos(radians), centre.y() - radius * std::sin(radians)};
}

QRectF circle(const QPointF &centre, double radius)
{
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

} // namespace

KvDashBoardView::KvDashBoardView(QWidget *parent)
    : KvDashBoardView(KvGaugeGeometry::voltageDial(), parent)
{
}

KvDashBoardView::KvDashBoardView(const KvGaugeGeometry::Dial &dial, QWidget *parent)
    : KvGauge(parent), numbers(&dial)
{
}

QRect KvDashBoardView::drawnFrame() const
{
    const KvGaugeGeometry::Dial &d = *numbers;
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double radius = d.outerRadius(width());
    // Starts from the hub's ring and its filled circle, both centred.
    QRectF drawn = circle(centre, d.hubRingRadius).united(circle(centre, d.hubSide / 2));
    if (d.fullCircle) {
        drawn = drawn.united(circle(centre, radius));
    } else {
        // Places a one-pixel box every degree, clockwise from start to start - sweep; for the
        // voltage dial that runs from 180° down to 0°.
        for (double degrees = 0; degrees <= d.sweep; degrees += 1) {
            const QPointF point = onCircle(centre, radius, d.start - degrees);
            drawn = drawn.united(QRectF(point, QSizeF(1, 1)));
        }
    }
    // labelAnchor measures y upward, so its y is flipped to the widget's y-down coordinates.
    for (int tick = 0; tick < d.scaleNumber; tick += d.labelEvery) {
        const QPointF anchor = d.labelAnchor(size(), d.tickDegrees(tick));
        drawn = drawn.united(QRectF(anchor.x() - kLabelWidth / 2.0,
                                    height() - anchor.y() - kLabelHeight / 2.0, kLabelWidth,
                                    kLabelHeight));
    }
    // Clipped to the widget, since a label box can reach past its edge.
    return drawn.toAlignedRect().intersected(rect());
}

// Drawn whole every time, with one needle at the value shown.
void KvDashBoardView::paintEvent(QPaintEvent *)
{
    const KvGaugeGeometry::Dial &d = *numbers;
    const QPointF centre(width() / 2.0, height() / 2.0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(d.colour, 4, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    const QRectF outer = circle(centre, d.outerRadius(width()));
    if (d.fullCircle)
        painter.drawEllipse(outer);
    else
        painter.drawArc(outer, int(d.start * 16), int(-d.sweep * 16));

    const QRectF ticks = circle(centre, d.tickRadius(width()));
    for (int tick = 0; tick < d.scaleNumber; ++tick) {
        // Each tick is a short arc starting at its angle. Voltage example: perAngle is 6° and the
        // share is 0.2, so the span is -lround(19.2) = -19 sixteenths. Every majorEvery-th tick
        // from tick 0 is 8 wide instead of 4.
        pen.setWidthF(d.isMajor(tick) ? 8 : 4);
        painter.setPen(pen);
        painter.drawArc(ticks, int(std::lround(d.tickDegrees(tick) * 16)),
                        -int(std::lround(d.perAngle() * d.tickLengthShare * 16)));
    }

    painter.setFont(KvViewInit::systemFontOfSize(d.labelFontSize));
    for (int tick = 0; tick < d.scaleNumber; tick += d.labelEvery) {
        const QPointF anchor = d.labelAnchor(size(), d.tickDegrees(tick));
        const QPointF at(anchor.x(), height() - anchor.y());
        painter.drawText(QRectF(at.x() - kLabelWidth / 2.0, at.y() - kLabelHeight / 2.0,
                                kLabelWidth, kLabelHeight),
                         Qt::AlignCenter, QString::number(d.labelValue(tick)));
    }

    painter.setPen(QPen(d.colour, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle(centre, d.hubRingRadius));
    painter.setPen(QPen(d.colour, 2, Qt::SolidLine, Qt::RoundCap));
    // The needle has a fixed length of 44 whatever the widget's size; it is drawn before the
    // filled hub so the hub covers its root.
    painter.drawLine(centre, onCircle(centre, kNeedleLength, needleDegrees()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(d.colour);
    painter.drawEllipse(circle(centre, d.hubSide / 2));
}
