#pragma once

#include "Classes/Logic/tool/KvBatchDownload.h"
#include "Classes/View/toolbackground/KvToolView.h"

class KvBatchDownloadControl;
class KvImageTitleButton;
struct KvToolLayout;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

// The servo tool's batch download: open several action files, each named
// with its group, and download them in turn. While a batch runs the
// download button is grey "progress", the groups box and the label follow
// the file under way, the bar counts its steps and cancel is offered.
class KvToolBatchPanel : public KvToolView
{
    Q_OBJECT
public:
    KvToolBatchPanel(KvBatchDownloadControl &control, const KvToolLayout &layout, QWidget *parent);

    KvImageTitleButton *buttonbatchOpen() const { return openButton; }
    KvImageTitleButton *buttonbatchDownload() const { return downloadButton; }
    QComboBox *boxActions() const { return groupsBox; }
    QLabel *labelActionFile() const { return fileLabel; }
    QProgressBar *stepsBar() const { return steps; }
    QPushButton *cancelButton() const { return cancel; }

    void showGroups(const QStringList &groups);
    void showRunning(bool running);
    void showProgress(const KvBatchDownload::Progress &progress);
    // Motor mode: nothing here may start.
    void lock(bool locked);

private:
    void applyTexts();

    KvImageTitleButton *openButton = nullptr;
    KvImageTitleButton *downloadButton = nullptr;
    QComboBox *groupsBox = nullptr;
    QLabel *fileLabel = nullptr;
    QProgressBar *steps = nullptr;
    QPushButton *cancel = nullptr;
    KvBatchDownload::Progress shown;
    bool running = false;
};
