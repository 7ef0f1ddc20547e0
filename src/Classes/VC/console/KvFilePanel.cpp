/*
 * Builds the file panel's three image buttons (open, save, integrate) and, when the total time is
 * shown here, a label under them. The constructor creates the buttons at the origin, and
 * placeButtons moves them into place. placeButtons runs again on every resize. With the label
 * present, the buttons keep a fixed top so the label's fixed place stays below them. Without it,
 * the stack is centred vertically.
 */
#include "KvFilePanel.h"

#include "Base/BundleEx.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/VC/console/KvCommandControls.h"
#include "Classes/VC/console/KvMainLayout.h"
#include "Classes/View/button/KvImageTitleButton.h"
#include "Classes/View/factory/KvViewInit.h"

#include <QLabel>

#include <algorithm>
#include <tuple>

namespace {

using L = KvMainLayout;

// The default width, narrowed when the panel cannot leave kColumnInset clear on each side.
int buttonWidth(int panelWidth)
{
    return std::min(KvImageTitleButton::kDefaultWidth, panelWidth - 2 * L::kColumnInset);
}

// Three buttons and the two gaps between them; KvMainLayout::openAndSaveHeight counts the same
// stack.
int buttonsHeight()
{
    return 3 * KvImageTitleButton::kDefaultHeight + 2 * L::kFileButtonGap;
}

} // namespace

KvFilePanel::KvFilePanel(KvCommandControls &commands, int width, TotalTime totalTime,
                         QWidget *parent)
    : KvConsolePanel(commands, Grey, parent)
{
    // Every button shares this size; its position is left to placeButtons.
    const QSize size(buttonWidth(width), KvImageTitleButton::kDefaultHeight);
    for (const auto &[key, image, tag] :
         {std::tuple(KV_KEY("open_action"), QStringLiteral("open-file"),
                     int(KvTags::kTagOpenAction)),
          std::tuple(KV_KEY("save_action"), QStringLiteral("save-file"),
                     int(KvTags::kTagSaveAction)),
          std::tuple(KV_KEY("integrate_action"), QStringLiteral("integ-file"),
                     int(KvTags::kTagIntegrateAction))})
        buttons.append(commands.imageButton(QRect(QPoint(), size), key, image, tag, this));
    if (totalTime == TotalTime::Shown) {
        // The label sits kTotalTimeGap under the last button, counted from the same fixed top
        // placeButtons uses.
        const int y = L::kFileButtonTop + buttonsHeight() + L::kTotalTimeGap;
        totalTimeLabel = this->totalTime(
            QRect((width - size.width()) / 2, y, size.width(), L::kTotalTimeHeight));
    }
    placeButtons();
    applyTexts();
}

void KvFilePanel::setTotalTimeText(const QString &text)
{
    if (totalTimeLabel)
        totalTimeLabel->setText(text);
}

void KvFilePanel::resizeEvent(QResizeEvent *event)
{
    KvConsolePanel::resizeEvent(event);
    placeButtons();
}

void KvFilePanel::placeButtons()
{
    // Centring is clamped at 0, so a panel shorter than the stack pins the buttons to its top
    // instead of pushing them above it.
    int y = totalTimeLabel ? L::kFileButtonTop : std::max(0, (height() - buttonsHeight()) / 2);
    for (QAbstractButton *button : std::as_const(buttons)) {
        button->move((width() - button->width()) / 2, y);
        y += button->height() + L::kFileButtonGap;
    }
}
