#include "KvDeviationPanel.h"

#include "Base/BundleEx.h"
#include "Classes/Logic/KvTags.h"
#include "Classes/VC/KvMainLayout.h"
#include "Classes/VC/console/KvCommandControls.h"
#include "Classes/View/factory/KvViewInit.h"

#include <QPushButton>

using L = KvMainLayout;

KvDeviationPanel::KvDeviationPanel(KvCommandControls &commands, int width, QWidget *parent)
    : KvConsolePanel(commands, Grey, parent)
{
    const int h = KvViewInit::captionHeight();
    int y = L::deviationFirstButton(h);
    for (const auto &[key, tag] :
         {std::pair(KV_KEY("read_deviation"), int(KvTags::kTagReadDeviation)),
          std::pair(KV_KEY("download_deviation"), int(KvTags::kTagDownloadDeviation)),
          std::pair(KV_KEY("reset_deviation"), int(KvTags::kTagResetDeviation))}) {
        commands.button(key, tag, this)
            ->setGeometry((width - L::kPanelButtonWidth) / 2, y, L::kPanelButtonWidth, h);
        y += h + L::kButtonGap;
    }
    applyTexts();
}

void KvDeviationPanel::applyTexts()
{
    KvConsolePanel::applyTexts();
    setTitle(KvLocalized(KV_KEY("servo_deviation")));
}
