/*
 * Shows the USB link's state as an image indicator and a label beside it. showLinkState swaps the
 * image, records the state, refreshes the text and pulses the indicator. showBoardUnusable only
 * records its flag and refreshes the text. applyTexts picks the label's text from both flags.
 */
#include "KvLinkPanel.h"

#include "Base/BundleEx.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/indicator/KvPulseImageView.h"

#include <QLabel>

namespace {

const QColor kDarkText{64, 64, 64};
constexpr QRect kIndicatorFrame{40, 5, 35, 35};

} // namespace

KvLinkPanel::KvLinkPanel(KvCommandControls &commands, int width, int height, QWidget *parent)
    : KvConsolePanel(commands, WhiteWithShadow, parent)
{
    indicator = new KvPulseImageView(kIndicatorFrame, this);
    labelLink = KvViewInit::labelWithString(QString(), this, KvViewInit::systemFontOfSize(13),
                                            kDarkText);
    // QRect::right() is inclusive, so 40 + 35 - 1 + 1 gives 75; the label starts 8 further on, at
    // 83.
    const int x = kIndicatorFrame.right() + 1 + 8;
    labelLink->setGeometry(x, 0, width - x - 4, height);
    applyTexts();
}

void KvLinkPanel::showLinkState(bool connected)
{
    indicator->setImageName(connected ? QStringLiteral("connect") : QStringLiteral("disconnect"));
    linkConnected = connected;
    // Called here so the label follows the new state as well as language changes.
    applyTexts();
    indicator->pulse();
}

void KvLinkPanel::showBoardUnusable(bool unusable)
{
    boardUnusable = unusable;
    applyTexts();
}

void KvLinkPanel::applyTexts()
{
    KvConsolePanel::applyTexts();
    // A live connection wins over the unusable-board flag; the flag only matters while
    // disconnected.
    const QString key = linkConnected   ? KV_KEY("wire_connect")
                        : boardUnusable ? KV_KEY("usb_unusable")
                                        : KV_KEY("wire_disconnect");
    labelLink->setText(KvLocalized(key));
}
