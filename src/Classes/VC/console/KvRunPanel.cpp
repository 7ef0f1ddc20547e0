#include "KvRunPanel.h"

#include "Base/BundleEx.h"
#include "Classes/Logic/KvTags.h"
#include "Classes/VC/console/KvCommandControls.h"
#include "Classes/View/button/KvHoverBehaviour.h"
#include "Classes/View/button/KvSwitch.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kLoopCaptionX = 15;
constexpr int kRunButtonWidth = 87;
constexpr int kRunButtonHeight = 44;

} // namespace

KvRunPanel::KvRunPanel(KvCommandControls &commands, QWidget *parent)
    : KvConsolePanel(commands, Grey, parent)
{
    loopCaption = caption(KV_KEY("loop"));
    switchLoop = commands.toggle(KvTags::kTagLoop, this);
    runButton = commands.button(KV_KEY("run_online"), KvTags::kTagRunOnline, this);
    runButton->resize(kRunButtonWidth, kRunButtonHeight);
    applyTexts();
}

bool KvRunPanel::isLoopSwitchOn() const
{
    return switchLoop->isChecked();
}

void KvRunPanel::setRunButtonTitle(const QString &titleKey)
{
    KvHoverBehaviour::of(runButton)->setTitleKey(titleKey);
}

void KvRunPanel::applyTexts()
{
    KvConsolePanel::applyTexts();
    switchLoop->setAccessibleName(KvLocalized(KV_KEY("loop")));
    placeControls();
}

void KvRunPanel::resizeEvent(QResizeEvent *event)
{
    KvConsolePanel::resizeEvent(event);
    placeControls();
}

void KvRunPanel::placeControls()
{
    const int captionWidth = loopCaption->fontMetrics().horizontalAdvance(loopCaption->text()) + 2;
    loopCaption->setGeometry(kLoopCaptionX, 0, captionWidth, height());
    const int switchX = kLoopCaptionX + captionWidth + 5;
    switchLoop->move(switchX, (height() - KvSwitch::kHeight) / 2);
    runButton->move(switchX + KvSwitch::kWidth + 5, (height() - kRunButtonHeight) / 2);
}
