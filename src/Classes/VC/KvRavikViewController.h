#pragma once

#include "KvScreen.h"

// The console of the Ravik robot: its 16 servos laid over its picture.
class KvRavikViewController : public KvScreen
{
    Q_OBJECT
public:
    explicit KvRavikViewController(QWidget *parent = nullptr);

protected:
    void finishSetUp() override;
};
