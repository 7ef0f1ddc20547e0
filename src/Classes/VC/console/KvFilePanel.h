#pragma once

#include "Classes/Logic/console/KvFilePanelView.h"
#include "KvConsolePanel.h"

class QAbstractButton;

// The file panel: open, save and merge action files, and (where the console
// shows it here) the list's total time under them; without it the buttons
// stand in the middle of the panel.
class KvFilePanel : public KvConsolePanel, public KvFilePanelView
{
    Q_OBJECT
public:
    enum class TotalTime
    {
        Shown,
        Elsewhere,
    };

    KvFilePanel(KvCommandControls &commands, int width, TotalTime totalTime, QWidget *parent);

    // None when the total time is shown elsewhere.
    QLabel *labelActionstimeShow() const { return totalTimeLabel; }
    void setTotalTimeText(const QString &text) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeButtons();

    QList<QAbstractButton *> buttons;
    QLabel *totalTimeLabel = nullptr;
};
