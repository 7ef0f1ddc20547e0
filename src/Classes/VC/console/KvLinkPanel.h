#pragma once

#include "Classes/Logic/console/KvLinkView.h"
#include "KvConsolePanel.h"

class KvPulseImageView;

// The USB link: its indicator, which pulses at every change, and its label.
class KvLinkPanel : public KvConsolePanel, public KvLinkView
{
    Q_OBJECT
public:
    KvLinkPanel(KvCommandControls &commands, int width, int height, QWidget *parent);

    KvPulseImageView *linkIndicator() const { return indicator; }
    QLabel *linkLabel() const { return labelLink; }
    void showLinkState(bool connected) override;
    // A board attached but not usable (no permission): said until it is gone or opened.
    void showBoardUnusable(bool unusable) override;

protected:
    void applyTexts() override;

private:
    KvPulseImageView *indicator = nullptr;
    QLabel *labelLink = nullptr;
    bool linkConnected = false;
    bool boardUnusable = false;
};
