#include "KvBoardPanel.h"

#include "Base/BundleEx.h"
#include "Classes/Logic/KvConsoleLogic.h"
#include "Classes/Logic/KvTags.h"
#include "Classes/VC/KvMainLayout.h"
#include "Classes/VC/console/KvCommandControls.h"
#include "Classes/View/accessibility/KvComboBoxAccessible.h"
#include "Classes/View/button/KvHoverBehaviour.h"
#include "Classes/View/button/KvImageTitleButton.h"
#include "Classes/View/factory/KvViewInit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <tuple>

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
    groupCaption = caption(KV_KEY("action_group"));
    groupBox = new QComboBox(this);
    groupBox->setEditable(true);
    groupBox->setInsertPolicy(QComboBox::NoInsert);
    groupBox->setMaxVisibleItems(kGroupVisibleItems);
    groupBox->setStyleSheet(KvViewInit::whiteBoxStyle());
    for (int group = 0; group <= KvConsoleLogic::kMaxGroup; ++group)
        groupBox->addItem(QString::number(group));
    connect(groupBox, &QComboBox::editTextChanged, this,
            [&logic](const QString &text) { logic.groupTextDidChange(text); });

    const int inner = width - 2 * L::kColumnInset;
    downloadButton = commands.imageButton(QRect(0, 0, inner, downloadHeight()), KV_KEY("download"),
                                          QStringLiteral("download"), KvTags::kTagDownload, this);
    for (const auto &[key, image, tag] :
         {std::tuple(KV_KEY("single_erase"), QStringLiteral("erase"), int(KvTags::kTagSingleErase)),
          std::tuple(KV_KEY("all_erase"), QStringLiteral("erase-all"), int(KvTags::kTagAllErase)),
          std::tuple(KV_KEY("run_action"), QStringLiteral("run"), int(KvTags::kTagRunAction)),
          std::tuple(KV_KEY("stop"), QStringLiteral("stop-run"), int(KvTags::kTagStopActions))}) {
        QAbstractButton *button = commands.command(key, image, tag, this);
        button->resize(L::pairWidth(width), commands.commandHeight());
        pairs.append(button);
    }
    placeControls();
    applyTexts();
}

int KvBoardPanel::downloadHeight() const
{
    return std::max(L::kDownloadHeight, commands.commandHeight());
}

void KvBoardPanel::resizeEvent(QResizeEvent *event)
{
    KvConsolePanel::resizeEvent(event);
    placeControls();
}

// Caption buttons stand from the top; buttons with images stand as one
// block in the middle of the panel, which is taller than they need.
void KvBoardPanel::placeControls()
{
    const int h = commands.commandHeight();
    const bool images = commands.look() == KvCommandControls::Look::Images;
    const int gap = images ? commands.commandGap() : L::kButtonGap;
    const int afterDownload = images ? gap : L::kPanelInset;
    const int block = L::kGroupCaptionHeight + L::kButtonGap + downloadHeight() + afterDownload +
                      2 * h + gap;
    int y = L::kPanelInset;
    if (images)
        y = std::max(L::kPanelInset, (height() - block) / 2);
    groupCaption->setGeometry(L::kColumnInset, y, kGroupCaptionWidth, L::kGroupCaptionHeight);
    groupBox->setGeometry(L::kColumnInset + kGroupCaptionWidth + 4,
                          y + (L::kGroupCaptionHeight - L::kLanguageBoxHeight) / 2,
                          kGroupBoxWidth, L::kLanguageBoxHeight);
    y += L::kGroupCaptionHeight + L::kButtonGap;
    downloadButton->setGeometry(L::kColumnInset, y, width() - 2 * L::kColumnInset,
                                downloadHeight());
    y += downloadHeight() + afterDownload;
    const int half = L::pairWidth(width());
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const int column = int(i % 2);
        pairs[i]->setGeometry(L::kColumnInset + column * (half + L::kPairGap), y, half, h);
        if (column == 1)
            y += h + gap;
    }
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
    KvComboBoxAccessible::setName(groupBox, KvLocalized(KV_KEY("action_group")));
}
