#include "KvBoardPanel.h"

#include "Base/BundleEx.h"
#include "Classes/Logic/KvConsoleLogic.h"
#include "Classes/VC/KvMainLayout.h"
#include "Classes/VC/console/KvCommandControls.h"
#include "Classes/View/button/KvHoverBehaviour.h"
#include "Classes/View/button/KvImageTitleButton.h"
#include "Classes/View/factory/KvViewInit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

using L = KvMainLayout;

const QColor kBusyGrey{200, 200, 200};
constexpr int kGroupCaptionWidth = 78;
constexpr int kGroupBoxWidth = 65;
constexpr int kGroupVisibleItems = 10;

} // namespace

KvBoardPanel::KvBoardPanel(KvCommandControls &commands, KvConsoleLogic &logic, int width,
                           QWidget *parent)
    : KvConsolePanel(commands, Grey, parent)
{
    const int h = KvViewInit::captionHeight();
    const int inner = width - 2 * L::kColumnInset;
    const int half = L::pairWidth(width);
    caption(KV_KEY("action_group"))
        ->setGeometry(L::kColumnInset, L::kPanelInset, kGroupCaptionWidth, L::kGroupCaptionHeight);
    groupBox = new QComboBox(this);
    groupBox->setEditable(true);
    groupBox->setInsertPolicy(QComboBox::NoInsert);
    groupBox->setMaxVisibleItems(kGroupVisibleItems);
    groupBox->setStyleSheet(KvViewInit::whiteBoxStyle());
    groupBox->setGeometry(L::kColumnInset + kGroupCaptionWidth + 4,
                          L::kPanelInset + (L::kGroupCaptionHeight - L::kLanguageBoxHeight) / 2,
                          kGroupBoxWidth, L::kLanguageBoxHeight);
    for (int group = 0; group <= KvConsoleLogic::kMaxGroup; ++group)
        groupBox->addItem(QString::number(group));
    connect(groupBox, &QComboBox::editTextChanged, this,
            [&logic](const QString &text) { logic.groupTextDidChange(text); });

    int y = L::kPanelInset + L::kGroupCaptionHeight + L::kButtonGap;
    downloadButton =
        commands.imageButton(QRect(L::kColumnInset, y, inner, L::kDownloadHeight),
                             KV_KEY("download"), QStringLiteral("download"), KvTags::kTagDownload,
                             this);
    y += L::kDownloadHeight + L::kPanelInset;
    commands.button(KV_KEY("single_erase"), KvTags::kTagSingleErase, this)
        ->setGeometry(L::kColumnInset, y, half, h);
    commands.button(KV_KEY("all_erase"), KvTags::kTagAllErase, this)
        ->setGeometry(L::kColumnInset + half + L::kPairGap, y, half, h);
    y += h + L::kButtonGap;
    commands.button(KV_KEY("run_action"), KvTags::kTagRunAction, this)
        ->setGeometry(L::kColumnInset, y, half, h);
    commands.button(KV_KEY("stop"), KvTags::kTagStopActions, this)
        ->setGeometry(L::kColumnInset + half + L::kPairGap, y, half, h);
    applyTexts();
}

void KvBoardPanel::setGroupText(const QString &text)
{
    if (groupBox->currentText() == text)
        return;
    const QSignalBlocker quiet(groupBox);
    const int index = groupBox->findText(text);
    if (index >= 0)
        groupBox->setCurrentIndex(index);
    groupBox->setEditText(text);
}

void KvBoardPanel::showDownloadBusy(bool busy)
{
    downloadButton->hover()->setLayerColor(busy ? kBusyGrey : KvHoverBehaviour::kOrange);
    downloadButton->setMyTitle(busy ? KV_KEY("progress") : KV_KEY("download"));
    downloadButton->update();
}

void KvBoardPanel::applyTexts()
{
    KvConsolePanel::applyTexts();
    groupBox->setAccessibleName(KvLocalized(KV_KEY("action_group")));
}
