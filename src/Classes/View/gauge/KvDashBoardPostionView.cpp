#include "KvDashBoardPostionView.h"

#include <cmath>

KvDashBoardPostionView::KvDashBoardPostionView(QWidget *parent)
    : KvDashBoardView(KvGaugeGeometry::positionDial(), parent)
{
}

double KvDashBoardPostionView::highestReading() const
{
    return dial().fullValue * kPositionsPerTick;
}

// Whole tenths: the needle moves by a tick of the scale.
double KvDashBoardPostionView::drawnValue(double reading) const
{
    return std::floor(reading / kPositionsPerTick);
}
