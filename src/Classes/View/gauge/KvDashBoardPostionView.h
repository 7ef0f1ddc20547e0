#pragma once

#include "KvDashBoardView.h"

// The position dial: three quarters of a circle, 0 to 1000 in tenths.
class KvDashBoardPostionView : public KvDashBoardView
{
    Q_OBJECT
public:
    explicit KvDashBoardPostionView(QWidget *parent = nullptr);
};
