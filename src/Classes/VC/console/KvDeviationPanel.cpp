/*
 * Makes the three deviation buttons (read, download and reset) through the command controls, and
 * stacks them centred across the panel. placeButtons runs again on every resize. With the caption
 * look the buttons start just under the title, and with the image look the stack is centred in the
 * height below the title. applyTexts sets the title in the present language, after the base's
 * captions.
 */
#include "KvDeviationPanel.h"

#include "Base/BundleEx.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/VC/console/KvCommandControls.h"
#include "Classes/VC/console/KvMainLayout.h"
#include "Classes/View/factory/KvViewInit.h"

#include <QAbstractButton>

#include <algorithm>
#include <tuple>

using L = KvMainLayout;

KvDeviationPanel::KvDeviationPanel(KvCommandControls &commands, int width, QWidget *parent)
    : KvConsolePanel(commands, Grey, parent)
{
    // Caption buttons take the fixed panel-button width. Image buttons span the panel's width less
    // an inset on each side.
    const int buttonWidth = commands.look() == KvCommandControls::Look::Captions
                                ? L::kPanelButtonWidth
                                : width - 2 * L::kColumnInset;
    for (const auto &[key, image, tag] :
         {std::tuple(KV_KEY("read_deviation"), QStringLiteral("read-dev"),
                     int(KvTags::kTagReadDeviation)),
          std::tuple(KV_KEY("download_deviation"), QStringLiteral("down-dev"),
                     int(KvTags::kTagDownloadDeviation)),
          std::tuple(KV_KEY("reset_deviation"), QStringLiteral("reset-dev"),
                     int(KvTags::kTagResetDeviation))}) {
        QAbstractButton *button = commands.command(key, image, tag, this);
        button->resize(buttonWidth, commands.commandHeight());
        buttons.append(button);
    }
    placeButtons();
    applyTexts();
}

void KvDeviationPanel::applyTexts()
{
    KvConsolePanel::applyTexts();
    setTitle(KvLocalized(KV_KEY("servo_deviation")));
}

void KvDeviationPanel::resizeEvent(QResizeEvent *event)
{
    KvConsolePanel::resizeEvent(event);
    placeButtons();
}

void KvDeviationPanel::placeButtons()
{
    const int h = commands.commandHeight();
    const int gap = commands.commandGap();
    const int first = L::deviationFirstButton(KvViewInit::captionHeight());
    int y = first;
    if (commands.look() == KvCommandControls::Look::Images) {
        // The block is n buttons with gaps only between them. Example: 3 buttons with h 40 and gap
        // 10 make a block of 140. With a height of 300 and first at 50, y = 50 + (300 - 50 - 140)
        // / 2 = 105. A panel too short for the block gives 0, so the stack never starts above
        // first.
        const int block = int(buttons.size()) * (h + gap) - gap;
        y += std::max(0, (height() - first - block) / 2);
    }
    for (QAbstractButton *button : std::as_const(buttons)) {
        // Each button is centred horizontally by its own width, so buttons of different widths
        // still line up on the middle.
        button->move((width() - button->width()) / 2, y);
        y += h + gap;
    }
}
