#pragma once

#include "KvConsolePanel.h"

// The file panel: open, save and merge action files, and the list's total time.
class KvFilePanel : public KvConsolePanel
{
    Q_OBJECT
public:
    KvFilePanel(KvCommandControls &commands, int width, QWidget *parent);

    QLabel *labelActionstimeShow() const { return totalTimeLabel; }
    void setTotalTimeText(const QString &text);

private:
    QLabel *totalTimeLabel = nullptr;
};
