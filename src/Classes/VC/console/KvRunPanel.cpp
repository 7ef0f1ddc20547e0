/*
 * Builds and lays out the online run panel, a captioned loop switch plus a run button whose form
 * follows the command controls' look. The constructor makes the controls through
 * KvCommandControls, either a square picture button or a fixed-size caption button, then calls
 * applyTexts, which sets accessible names and ends in placeControls; resizeEvent calls
 * placeControls as well, so positions follow both language and size. setRunButtonTitle stores the
 * key in runTitleKey, so later text refreshes use the current title, and then updates whichever
 * kind of button was made.
 */
#include "KvRunPanel.h"

#include "Base/BundleEx.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/VC/console/KvCommandControls.h"
#include "Classes/View/button/KvHoverBehaviour.h"
#include "Classes/View/button/KvSwitch.h"
#include "Classes/View/factory/KvViewInit.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr int kLoopCaptionX = 15;
constexpr int kRunButtonWidth = 87;
constexpr int kRunButtonHeight = 44;
constexpr int kRunPictureSide = 72;
constexpr int kSwitchRowHeight = 50; // above the picture
constexpr int kRowGap = 5;

} // namespace

KvRunPanel::KvRunPanel(KvCommandControls &commands, QWidget *parent)
    : KvConsolePanel(commands, Grey, parent), runTitleKey(KV_KEY("run_online"))
{
    loopCaption = caption(KV_KEY("loop"));
    switchLoop = commands.toggle(KvTags::kTagLoop, this);
    if (showsPicture()) {
        runButton = commands.pictureButton(kFirstPicture, runTitleKey, KvTags::kTagRunOnline,
                                           kRunPictureSide, this);
    } else {
        runButton = commands.button(runTitleKey, KvTags::kTagRunOnline, this);
        // placeControls centres this button with kRunButtonHeight rather than its actual height,
        // so this size and that constant must stay the same.
        runButton->resize(kRunButtonWidth, kRunButtonHeight);
    }
    applyTexts();
}

bool KvRunPanel::showsPicture() const
{
    return commands.look() == KvCommandControls::Look::Images;
}

bool KvRunPanel::isLoopSwitchOn() const
{
    return switchLoop->isChecked();
}

void KvRunPanel::setRunButtonTitle(const QString &titleKey)
{
    runTitleKey = titleKey;
    // A picture button is recognised by casting to QToolButton; any other button gets its title
    // through its hover behaviour.
    if (auto *picture = qobject_cast<QToolButton *>(runButton)) {
        // Only "stop_running" shows the stop image and every other key shows play, so
        // kFirstPicture is seen only until the first title change.
        const bool running = titleKey == KV_KEY("stop_running");
        KvCommandControls::setPicture(picture,
                                      running ? QStringLiteral("stop") : QStringLiteral("play"),
                                      titleKey);
    } else {
        KvHoverBehaviour::of(runButton)->setTitleKey(titleKey);
    }
}

void KvRunPanel::applyTexts()
{
    KvConsolePanel::applyTexts();
    switchLoop->setAccessibleName(KvLocalized(KV_KEY("loop")));
    if (showsPicture())
        runButton->setAccessibleName(KvLocalized(runTitleKey));
    // The caption's natural width depends on the language, so the row is placed again after every
    // text change.
    placeControls();
}

void KvRunPanel::resizeEvent(QResizeEvent *event)
{
    KvConsolePanel::resizeEvent(event);
    placeControls();
}

void KvRunPanel::placeControls()
{
    const int captionWidth = naturalWidth(loopCaption);
    // With images the switch row is a 50 high band at the top and is centred horizontally; with
    // captions it spans the whole panel height and starts 15 from the left.
    const int rowHeight = showsPicture() ? kSwitchRowHeight : height();
    const int rowWidth = captionWidth + kRowGap + KvSwitch::kWidth;
    const int x = showsPicture() ? (width() - rowWidth) / 2 : kLoopCaptionX;
    loopCaption->setGeometry(x, 0, captionWidth, rowHeight);
    KvViewInit::fitLabelFont(loopCaption, kCaptionFontSize, QSize(captionWidth, rowHeight));
    const int switchX = x + captionWidth + kRowGap;
    switchLoop->move(switchX, (rowHeight - KvSwitch::kHeight) / 2);
    if (showsPicture()) {
        const int below = height() - rowHeight;
        // The picture is centred in the space under the row and raised by the gap, e.g. height
        // 150: below = 100, y = 50 + (100 - 72) / 2 - 5 = 59.
        runButton->move((width() - runButton->width()) / 2,
                        rowHeight + (below - runButton->height()) / 2 - kRowGap);
    } else {
        runButton->move(switchX + KvSwitch::kWidth + kRowGap, (height() - kRunButtonHeight) / 2);
    }
}
