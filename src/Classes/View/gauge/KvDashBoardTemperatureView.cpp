#include "KvDashBoardTemperatureView.h"

#include "Classes/View/gauge/KvGaugeGeometry.h"
#include "Classes/View/image/KvToolsImages.h"

#include <QPainter>

using namespace KvGaugeGeometry;

KvDashBoardTemperatureView::KvDashBoardTemperatureView(QWidget *parent) : KvGauge(parent) {}

double KvDashBoardTemperatureView::maximum() const
{
    return kHighestValue;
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
    const double column = columnHeight(value(), s);
    const double radius = kColumnWidth * s / 2;
    painter.drawRoundedRect(QRectF(kColumnLeft * s, h - kColumnBottom * s - column,
                                   kColumnWidth * s, column),
                            radius, radius);
    const double join = joinHeight(value(), s);
    painter.drawRect(QRectF(kColumnLeft * s, h - kJoinBottom * s - join, kColumnWidth * s, join));
}
