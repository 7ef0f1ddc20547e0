/*
 * Builds the batch download panel's widgets at the rectangles KvToolLayout gives in this panel's
 * coordinates, and wires open, download and cancel to KvBatchDownloadControl, each run once the
 * press handler has returned. The logic then drives the panel through showGroups, showRunning and
 * showProgress, while lock stops starting anything in motor mode. The last progress shown and the
 * running flag are kept so that a language change can rewrite the progress texts in the new
 * language.
 */
#include "KvToolBatchPanel.h"

#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/Logic/tool/KvBatchDownloadControl.h"
#include "Classes/VC/tool/KvToolLayout.h"
#include "Classes/VC/tool/KvToolPress.h"
#include "Classes/View/accessibility/KvComboBoxAccessible.h"
#include "Classes/View/button/KvHoverBehaviour.h"
#include "Classes/View/button/KvImageTitleButton.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/progress/KvProgressView.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QColor kBusyGrey{211, 211, 211};
const QColor kFileText{64, 64, 64};
constexpr int kFileFontSize = 20;
constexpr int kStepsFontSize = 12;
// The groups list shows at most ten rows before it scrolls.
constexpr int kVisibleGroups = 10;

QString stepsBarStyle()
{
    // Track and fill come from KvProgressView, so this bar matches the settings panel's progress
    // bar.
    return QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 4px;"
                          " color: black; text-align: center; }"
                          " QProgressBar::chunk { background: %2; border-radius: 4px; }")
        .arg(KvProgressView::kTrackColor.name(), KvProgressView::kFillColor.name());
}

} // namespace

KvToolBatchPanel::KvToolBatchPanel(KvBatchDownloadControl &control, const KvToolLayout &layout,
                                   QWidget *parent)
    : KvToolView(parent)
{
    openButton = new KvImageTitleButton(layout.batchOpen, KV_KEY("mass_open"),
                                        QStringLiteral("mass-open"), 0, this);
    groupsBox = new QComboBox(this);
    groupsBox->setGeometry(layout.batchGroups);
    groupsBox->setEditable(false);
    groupsBox->setMaxVisibleItems(kVisibleGroups);
    groupsBox->setStyleSheet(KvViewInit::whiteBoxStyle());
    groupsBox->setFocusPolicy(Qt::TabFocus);
    downloadButton = new KvImageTitleButton(layout.batchDownload, KV_KEY("mass_download"),
                                            QStringLiteral("download"), 0, this);
    fileLabel = KvViewInit::wrappingLabelWithString(
        QString(), this, KvViewInit::systemFontOfSize(kFileFontSize), kFileText);
    fileLabel->setAlignment(Qt::AlignCenter);
    fileLabel->setGeometry(layout.batchFile);
    steps = new QProgressBar(this);
    steps->setGeometry(layout.batchSteps);
    steps->setFont(KvViewInit::systemFontOfSize(kStepsFontSize));
    steps->setStyleSheet(stepsBarStyle());
    // The steps bar and cancel stay hidden until showRunning(true).
    steps->hide();
    cancel = KvViewInit::buttonWithTitle(KV_KEY("mass_cancel"), 0, this);
    cancel->setGeometry(layout.batchCancel);
    cancel->hide();

    // Each action runs after the press returns, so any question or file panel it opens is not
    // opened inside the click handler.
    KvToolPress::takeAfterPress(openButton, control, &KvBatchDownloadControl::openClicked);
    KvToolPress::takeAfterPress(downloadButton, control, &KvBatchDownloadControl::downloadClicked);
    KvToolPress::takeAfterPress(cancel, control, &KvBatchDownloadControl::cancelClicked);
    applyTexts();
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this,
            [this](QObject *) { applyTexts(); });
}

void KvToolBatchPanel::showGroups(const QStringList &groups)
{
    groupsBox->clear();
    // Replaces the whole list.
    groupsBox->addItems(groups);
}

// Grey "progress" while a batch runs; still pressable, to be told so.
void KvToolBatchPanel::showRunning(bool on)
{
    // Kept for applyTexts, which redraws the progress only while running.
    running = on;
    downloadButton->hover()->setLayerColor(on ? kBusyGrey : KvHoverBehaviour::kOrange);
    downloadButton->setMyTitle(on ? KV_KEY("progress") : KV_KEY("mass_download"));
    steps->setVisible(on);
    cancel->setVisible(on);
    // On stopping, the label, bar and description are emptied; with running false, applyTexts no
    // longer redraws the old progress.
    if (!on) {
        fileLabel->clear();
        steps->reset();
        steps->setAccessibleDescription(QString());
        shown = {};
    }
}

void KvToolBatchPanel::showProgress(const KvBatchDownload::Progress &progress)
{
    shown = progress;
    // Files are counted from 1: file 3 selects row 2 of the groups box.
    groupsBox->setCurrentIndex(progress.file - 1);
    // The file's name on a line of its own, shortened in its middle when long:
    // a name in Chinese would otherwise break anywhere.
    const QString name =
        fileLabel->fontMetrics().elidedText(progress.name, Qt::ElideMiddle, fileLabel->width());
    fileLabel->setText(KvLocalized(KV_KEY("progress")) + QLatin1Char('\n') + name);
    // The bar fills step over stepCount: step 4 of 10 fills four tenths.
    steps->setRange(0, progress.stepCount);
    steps->setValue(progress.step);
    // The bar's text is the localized "mass_step" with the step and the count put in, in that
    // order.
    steps->setFormat(KvLocalized(KV_KEY("mass_step")).arg(progress.step).arg(progress.stepCount));
    // Screen readers get the file number and count, name, group and step and count, in that order.
    steps->setAccessibleDescription(KvLocalized(KV_KEY("mass_progress_description"))
                                        .arg(progress.file)
                                        .arg(progress.fileCount)
                                        .arg(progress.name)
                                        .arg(progress.group)
                                        .arg(progress.step)
                                        .arg(progress.stepCount));
}

void KvToolBatchPanel::lock(bool locked)
{
    // Cancel is left usable: only starting is locked.
    openButton->setUsable(!locked);
    downloadButton->setUsable(!locked);
}

void KvToolBatchPanel::applyTexts()
{
    lableTitle->setText(KvLocalized(KV_KEY("mass_download_Tips")));
    steps->setAccessibleName(KvLocalized(KV_KEY("mass_download_Tips")));
    KvComboBoxAccessible::setName(groupsBox, KvLocalized(KV_KEY("mass_groups")));
    // Redraws the progress in the new language, only while a batch runs and a file has been shown.
    if (running && shown.file > 0)
        showProgress(shown);
}
