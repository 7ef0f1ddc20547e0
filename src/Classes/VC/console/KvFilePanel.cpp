#include "KvFilePanel.h"

#include "Base/BundleEx.h"
#include "Classes/Logic/KvTags.h"
#include "Classes/VC/KvMainLayout.h"
#include "Classes/VC/console/KvCommandControls.h"
#include "Classes/View/button/KvImageTitleButton.h"
#include "Classes/View/factory/KvViewInit.h"

#include <QLabel>

#include <tuple>

namespace {

using L = KvMainLayout;

constexpr int kTotalTimeWidth = 60;
constexpr int kTotalTimeRadius = 10;

} // namespace

KvFilePanel::KvFilePanel(KvCommandControls &commands, int width, QWidget *parent)
    : KvConsolePanel(commands, Grey, parent)
{
    const int buttonWidth = KvImageTitleButton::kDefaultWidth;
    const int buttonHeight = KvImageTitleButton::kDefaultHeight;
    const int x = (width - buttonWidth) / 2;
    int y = L::kFileButtonTop;
    for (const auto &[key, image, tag] :
         {std::tuple(KV_KEY("open_action"), QStringLiteral("open-file"),
                     int(KvTags::kTagOpenAction)),
          std::tuple(KV_KEY("save_action"), QStringLiteral("save-file"),
                     int(KvTags::kTagSaveAction)),
          std::tuple(KV_KEY("integrate_action"), QStringLiteral("integ-file"),
                     int(KvTags::kTagIntegrateAction))}) {
        commands.imageButton(QRect(x, y, buttonWidth, buttonHeight), key, image, tag, this);
        y += buttonHeight + L::kFileButtonGap;
    }
    y += L::kTotalTimeGap - L::kFileButtonGap;
    QLabel *total = caption(KV_KEY("total_time"));
    total->setGeometry(x, y, buttonWidth - kTotalTimeWidth - 10, L::kTotalTimeHeight);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totalTimeLabel = new QLabel(QStringLiteral("0s"), this);
    totalTimeLabel->setAlignment(Qt::AlignCenter);
    totalTimeLabel->setStyleSheet(KvViewInit::greyValueStyle(kTotalTimeRadius));
    totalTimeLabel->setFont(KvViewInit::systemFontOfSize(12));
    totalTimeLabel->setGeometry(x + buttonWidth - kTotalTimeWidth, y + 1, kTotalTimeWidth, 20);
    applyTexts();
}

void KvFilePanel::setTotalTimeText(const QString &text)
{
    totalTimeLabel->setText(text);
}
