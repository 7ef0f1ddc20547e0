#pragma once

#include "KvConsolePanel.h"

class KvSwitch;
class QPushButton;

// The online run: the loop switch with its caption and the run button. The
// row is centred vertically and follows the caption's width.
class KvRunPanel : public KvConsolePanel
{
    Q_OBJECT
public:
    KvRunPanel(KvCommandControls &commands, QWidget *parent);

    bool isLoopSwitchOn() const;
    // "run_online" or "stop_running".
    void setRunButtonTitle(const QString &titleKey);

protected:
    void applyTexts() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeControls();

    QLabel *loopCaption = nullptr;
    KvSwitch *switchLoop = nullptr;
    QPushButton *runButton = nullptr;
};
