#pragma once

#include "Classes/View/segmented/KvSegmentedControlDelegate.h"
#include "KvScreen.h"

class KvSegmentedControl;

// The servo adjustment tool: one bus servo's settings, gauges, test and
// motor mode, and the batch download.
class KvSteerDebuggingTool : public KvScreen, public KvSegmentedControlDelegate
{
    Q_OBJECT
public:
    explicit KvSteerDebuggingTool(QWidget *parent = nullptr);

    // The mode selector ("servo_mode" / "motor_mode").
    KvSegmentedControl *sege() const { return modeSelector; }

    // The mode selector picked a mode: 0 servo mode, 1 motor mode.
    void selectTitleIndex(int index) override;

private:
    KvSegmentedControl *modeSelector;
};
