#pragma once

#include "KvConsolePanel.h"

class QAbstractButton;

// The servos' deviations: read them back, store them in the servos, reset
// them. Caption buttons stand under the panel's title; buttons with images
// share out the height the title leaves.
class KvDeviationPanel : public KvConsolePanel
{
    Q_OBJECT
public:
    KvDeviationPanel(KvCommandControls &commands, int width, QWidget *parent);

protected:
    void applyTexts() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeButtons();

    QList<QAbstractButton *> buttons;
};
