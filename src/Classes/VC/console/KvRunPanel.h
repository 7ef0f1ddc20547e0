#pragma once

#include "Classes/Logic/console/KvRunView.h"
#include "KvConsolePanel.h"

class KvSwitch;
class QAbstractButton;

// The online run: the loop switch with its caption and the run button. With
// caption buttons they form one row centred vertically; with images the run
// button is a picture alone ("play-music" until the first run, then "stop"
// while running and "play" when idle), under the switch's row.
class KvRunPanel : public KvConsolePanel, public KvRunView
{
    Q_OBJECT
public:
    static inline const QString kFirstPicture = QStringLiteral("play-music");

    KvRunPanel(KvCommandControls &commands, QWidget *parent);

    QAbstractButton *runControl() const { return runButton; }
    bool isLoopSwitchOn() const override;
    // "run_online" or "stop_running".
    void setRunButtonTitle(const QString &titleKey) override;

protected:
    void applyTexts() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool showsPicture() const;
    void placeControls();

    QLabel *loopCaption = nullptr;
    KvSwitch *switchLoop = nullptr;
    QAbstractButton *runButton = nullptr;
    QString runTitleKey;
};
