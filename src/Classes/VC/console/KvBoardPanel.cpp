/*
 * Grey panel with a caption and an editable group-number box, a full-width download button, and
 * four command buttons in rows of two. placeControls runs at construction and on each resize; in
 * the Images look it centres the whole block vertically. setGroupText and showDownloadBusy are the
 * view side the logic drives.
 */
#include "KvBoardPanel.h"

#include "Api/BoardLimits.h"
#include "Base/BundleEx.h"
#include "Classes/Logic/console/KvConsoleLogic.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/VC/console/KvCommandControls.h"
#include "Classes/VC/console/KvMainLayout.h"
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
constexpr int kCaptionBoxGap = 4;
constexpr int kImageButtonInset = 6;
constexpr int kGroupVisibleItems = 10;

} // namespace

KvBoardPanel::KvBoardPanel(KvCommandControls &commands, KvConsoleLogic &logic, int width,
                           QWidget *parent)
    : KvConsolePanel(commands, Grey, parent)
{
    groupCaption = caption(KV_KEY("action_group"));
    groupBox = new QComboBox(this);
    // Typed text is never added as an item; each change of the edit text, typed or picked, reaches
    // the logic through editTextChanged.
    groupBox->setEditable(true);
    groupBox->setInsertPolicy(QComboBox::NoInsert);
    groupBox->setMaxVisibleItems(kGroupVisibleItems);
    groupBox->setStyleSheet(KvViewInit::whiteBoxStyle());
    // One item per group, from lowest to highest inclusive.
    for (int group = BoardLimits::kLowestGroup; group <= BoardLimits::kHighestGroup; ++group)
        groupBox->addItem(QString::number(group));
    connect(groupBox, &QComboBox::editTextChanged, this,
            [&logic](const QString &text) { logic.groupTextDidChange(text); });

    // The initial size only; placeControls sets the real geometry from the panel's current width.
    const int inner = width - 2 * L::kColumnInset;
    downloadButton = commands.imageButton(QRect(0, 0, inner, downloadHeight()), KV_KEY("download"),
                                          QStringLiteral("download"), KvTags::kTagDownload, this);
    for (const auto &[key, image, tag] :
         {std::tuple(KV_KEY("single_erase"), QStringLiteral("erase"), int(KvTags::kTagSingleErase)),
          std::tuple(KV_KEY("all_erase"), QStringLiteral("erase-all"), int(KvTags::kTagAllErase)),
          std::tuple(KV_KEY("run_action"), QStringLiteral("run"), int(KvTags::kTagRunAction)),
          std::tuple(KV_KEY("stop"), QStringLiteral("stop-run"), int(KvTags::kTagStopActions))}) {
        QAbstractButton *button = commands.command(key, image, tag, this);
        // The order erase, erase all, run, stop fills the rows two by two.
        button->resize(L::pairWidth(width), commands.commandHeight());
        pairs.append(button);
    }
    placeControls();
    applyTexts();
}

int KvBoardPanel::downloadHeight() const
{
    // The download button is at least as tall as a command button in the current look.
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
    // Height of everything placed below, used only for centring. It counts the gap between the two
    // rows of pairs but not one after the last row.
    const int block = L::kGroupCaptionHeight + L::kButtonGap + downloadHeight() + afterDownload +
                      2 * h + gap;
    // Buttons with pictures need the width for their captions.
    const int inset = images ? kImageButtonInset : L::kColumnInset;
    int y = L::kPanelInset;
    // Centred when the panel is taller: at height 400 and block 300, y is 50. A shorter panel
    // keeps the top inset.
    if (images)
        y = std::max(L::kPanelInset, (height() - block) / 2);
    // The caption as long as its text, the box right after it.
    const int captionWidth = std::clamp(naturalWidth(groupCaption), kGroupCaptionWidth,
                                        width() - 2 * inset - kCaptionBoxGap - kGroupBoxWidth);
    groupCaption->setGeometry(inset, y, captionWidth, L::kGroupCaptionHeight);
    KvViewInit::fitLabelFont(groupCaption, kCaptionFontSize,
                             QSize(captionWidth, L::kGroupCaptionHeight));
    // Centres the box vertically within the caption row.
    groupBox->setGeometry(inset + captionWidth + kCaptionBoxGap,
                          y + (L::kGroupCaptionHeight - L::kLanguageBoxHeight) / 2, kGroupBoxWidth,
                          L::kLanguageBoxHeight);
    y += L::kGroupCaptionHeight + L::kButtonGap;
    downloadButton->setGeometry(inset, y, width() - 2 * inset, downloadHeight());
    y += downloadHeight() + afterDownload;
    // Two equal halves with the pair gap between them; an odd remainder is dropped.
    const int half = (width() - 2 * inset - L::kPairGap) / 2;
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        // Even indexes go left, odd ones right. y moves down only after a right-hand button, so
        // indexes 0 and 1 share the first row.
        const int column = int(i % 2);
        pairs[i]->setGeometry(inset + column * (half + L::kPairGap), y, half, h);
        if (column == 1)
            y += h + gap;
    }
}

void KvBoardPanel::setGroupText(const QString &text)
{
    // Unchanged text returns before the box is touched.
    if (groupBox->currentText() == text)
        return;
    // Blocked so that neither the index change nor the edit text triggers editTextChanged back
    // into the logic.
    const QSignalBlocker quiet(groupBox);
    // A listed group selects its item first. Text not in the list is still shown as edit text.
    const int index = groupBox->findText(text);
    if (index >= 0)
        groupBox->setCurrentIndex(index);
    groupBox->setEditText(text);
}

void KvBoardPanel::showDownloadBusy(bool busy)
{
    // The colour and title change together, then a repaint is requested so the new state shows at
    // once.
    downloadButton->hover()->setLayerColor(busy ? kBusyGrey : KvHoverBehaviour::kOrange);
    downloadButton->setMyTitle(busy ? KV_KEY("progress") : KV_KEY("download"));
    downloadButton->update();
}

void KvBoardPanel::applyTexts()
{
    KvConsolePanel::applyTexts();
    // The combo box is named through its own accessibility helper rather than setAccessibleName.
    KvComboBoxAccessible::setName(groupBox, KvLocalized(KV_KEY("action_group")));
}
