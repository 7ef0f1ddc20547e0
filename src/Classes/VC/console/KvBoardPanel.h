#pragma once

#include "Classes/Logic/console/KvBoardView.h"
#include "KvConsolePanel.h"

class KvConsoleLogic;
class KvImageTitleButton;
class QAbstractButton;
class QComboBox;
class QLabel;

// The board's action groups: the group number, the download into it, and
// erasing, running and stopping groups on the board.
class KvBoardPanel : public KvConsolePanel, public KvBoardView
{
    Q_OBJECT
public:
    KvBoardPanel(KvCommandControls &commands, KvConsoleLogic &logic, int width, QWidget *parent);

    QComboBox *boxGroup() const { return groupBox; }
    KvImageTitleButton *buttonDownload() const { return downloadButton; }
    // Shows text without reporting it as the user's edit.
    void setGroupText(const QString &text) override;
    // Idle (orange, "download") or busy (grey, "progress").
    void showDownloadBusy(bool busy) override;

protected:
    void applyTexts() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int downloadHeight() const;
    void placeControls();

    QLabel *groupCaption = nullptr;
    QComboBox *groupBox = nullptr;
    QList<QAbstractButton *> pairs; // erase, erase all; run, stop
    KvImageTitleButton *downloadButton = nullptr;
};
