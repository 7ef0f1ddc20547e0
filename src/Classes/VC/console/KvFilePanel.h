#pragma once

#include "Classes/Logic/KvFilePanelView.h"
#include "KvConsolePanel.h"

// The file panel: open, save and merge action files, and the list's total time.
class KvFilePanel : public KvConsolePanel, public KvFilePanelView
{
    Q_OBJECT
public:
    KvFilePanel(KvCommandControls &commands, int width, QWidget *parent);

    QLabel *labelActionstimeShow() const { return totalTimeLabel; }
    void setTotalTimeText(const QString &text) override;

private:
    QLabel *totalTimeLabel = nullptr;
};
