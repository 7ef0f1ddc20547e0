/*
 * Draws the thermometer: its picture scaled to the view, a rounded column over the channel, and a
 * square-cornered join box below the column. Readings are in °C. drawnValue adds the 10-degree
 * offset, so the readings reported run from -10 to 100.
 */
#include "KvDashBoardTemperatureView.h"

#include "Classes/View/gauge/KvGaugeGeometry.h"
#include "Classes/View/image/KvToolsImages.h"

#include <QPainter>

using namespace KvGaugeGeometry;

KvDashBoardTemperatureView::KvDashBoardTemperatureView(QWidget *parent) : KvGauge(parent) {}

double KvDashBoardTemperatureView::lowestReading() const
{
    return -kTemperatureOffset;
}

double KvDashBoardTemperatureView::highestReading() const
{
    return kHighestValue - kTemperatureOffset;
}

double KvDashBoardTemperatureView::drawnValue(double reading) const
{
    return reading + kTemperatureOffset;
}

void KvDashBoardTemperatureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    KvTools::drawImageNamed(painter, kPicture, QRectF(rect()));
    const double s = scale();
    const double h = height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kColumnColour);
    // Heights are in picture units times s. Because y counts down, the column's top is the view's
    // height minus its bottom and its height.
    const double column = columnHeight(drawnNow(), s);
    // A radius of half the width makes both ends fully round.
    const double radius = kColumnWidth * s / 2;
    painter.drawRoundedRect(QRectF(kColumnLeft * s, h - kColumnBottom * s - column,
                                   kColumnWidth * s, column),
                            radius, radius);
    const double join = joinHeight(drawnNow(), s);
    painter.drawRect(QRectF(kColumnLeft * s, h - kJoinBottom * s - join, kColumnWidth * s, join));
}
