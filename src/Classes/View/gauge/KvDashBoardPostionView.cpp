#include "KvDashBoardPostionView.h"

KvDashBoardPostionView::KvDashBoardPostionView(QWidget *parent)
    : KvDashBoardView(KvGaugeGeometry::positionDial(), parent)
{
}
