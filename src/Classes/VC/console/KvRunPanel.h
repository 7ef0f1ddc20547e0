#pragma once

#include "Classes/Logic/KvRunView.h"
#include "KvConsolePanel.h"

class KvSwitch;
class QPushButton;

// The online run: the loop switch with its caption and the run button. The
// row is centred vertically and follows the caption's width.
class KvRunPanel : public KvConsolePanel, public KvRunView
{
    Q_OBJECT
public:
    KvRunPanel(KvCommandControls &commands, QWidget *parent);

    bool isLoopSwitchOn() const override;
    // "run_online" or "stop_running".
    void setRunButtonTitle(const QString &titleKey) override;

protected:
    void applyTexts() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeControls();

    QLabel *loopCaption = nullptr;
    KvSwitch *switchLoop = nullptr;
    QPushButton *runButton = nullptr;
};
