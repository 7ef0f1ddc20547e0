#pragma once

#include "KvDashBoardView.h"

// The position dial: three quarters of a circle for positions 0 to 1000,
// its scale counting tenths of them.
class KvDashBoardPostionView : public KvDashBoardView
{
    Q_OBJECT
public:
    static constexpr int kPositionsPerTick = 10;

    explicit KvDashBoardPostionView(QWidget *parent = nullptr);

    double highestReading() const override;

protected:
    double drawnValue(double reading) const override;
};
