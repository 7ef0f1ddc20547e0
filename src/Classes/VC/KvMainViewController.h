#pragma once

#include "KvScreen.h"

// The normal action console: 40 servo rows, the action list, online run,
// board operations, deviations and music.
class KvMainViewController : public KvScreen
{
    Q_OBJECT
public:
    explicit KvMainViewController(QWidget *parent = nullptr);
};
