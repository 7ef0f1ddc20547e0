#pragma once

#include "KvConsolePanel.h"

class KvPulseImageView;

// The USB link: its indicator, which pulses at every change, and its label.
class KvLinkPanel : public KvConsolePanel
{
    Q_OBJECT
public:
    KvLinkPanel(KvCommandControls &commands, int width, int height, QWidget *parent);

    KvPulseImageView *linkIndicator() const { return indicator; }
    QLabel *linkLabel() const { return labelLink; }
    void showLinkState(bool connected);
    // A board attached but not usable (no permission): said until it is gone or opened.
    void showBoardUnusable(bool unusable);

protected:
    void applyTexts() override;

private:
    KvPulseImageView *indicator = nullptr;
    QLabel *labelLink = nullptr;
    bool linkConnected = false;
    bool boardUnusable = false;
};
