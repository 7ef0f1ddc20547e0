#pragma once

#include "KvConsolePanel.h"

// The servos' deviations: read them back, store them in the servos, reset them.
class KvDeviationPanel : public KvConsolePanel
{
    Q_OBJECT
public:
    KvDeviationPanel(KvCommandControls &commands, int width, QWidget *parent);

protected:
    void applyTexts() override;
};
