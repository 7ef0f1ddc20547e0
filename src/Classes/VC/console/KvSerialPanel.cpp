/*
 * Builds the normal console's serial link panel and implements SerialPanelView, so the
 * SerialLinkController it creates can drive it. The constructor makes the controller, the state
 * image, the open button and two captioned combo boxes placed from fixed constants, then connects
 * the boxes' user activations to the controller. The controller's state comes back through the
 * setters, which refill, select or enable widgets. Run-state calls are handed on to the console
 * logic and console view given at construction.
 */
#include "KvSerialPanel.h"

#include "Base/BundleEx.h"
#include "Base/OutsideText.h"
#include "Classes/Logic/board/SerialLinkController.h"
#include "Classes/Logic/console/KvConsoleLogic.h"
#include "Classes/Logic/console/KvConsoleView.h"
#include "Classes/VC/console/KvCommandControls.h"
#include "Classes/VC/console/KvMainLayout.h"
#include "Classes/View/accessibility/KvComboBoxAccessible.h"
#include "Classes/View/button/KvHoverBehaviour.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/image/KvToolsImages.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

using L = KvMainLayout;

constexpr QRect kWirelessImageFrame{30, 7, 20, 20};
constexpr int kSerialButtonWidth = 140;
constexpr int kSerialCaptionWidth = 75;
constexpr int kSerialBoxHeight = 22;

} // namespace

KvSerialPanel::KvSerialPanel(KvCommandControls &commands, KvConsoleLogic &logic,
                             KvConsoleView &console, int width, QWidget *parent)
    : KvConsolePanel(commands, Grey, parent), logic(logic), console(console)
{
    serial = new SerialLinkController(this, this);
    const int h = KvViewInit::captionHeight();
    imageWirelessState = new QLabel(this);
    imageWirelessState->setGeometry(kWirelessImageFrame);
    buttonWireless = commands.button(KV_KEY("wireless_connect"), KvTags::kTagSerialOpen, this);
    // The button starts 10 right of the image (right() is 49, so x = 60) and is vertically centred
    // on the image's centre, 16.
    const int buttonX = kWirelessImageFrame.right() + 1 + 10;
    buttonWireless->setGeometry(buttonX, kWirelessImageFrame.center().y() - h / 2,
                                kSerialButtonWidth, h);

    // Boxes start after the caption column and run to kColumnInset short of the given width, so
    // width = 300 with an inset of 10 gives boxes 205 wide.
    const int boxX = L::kColumnInset + kSerialCaptionWidth;
    const int boxWidth = width - boxX - L::kColumnInset;
    // The first row starts 8 under the image: bottom() is 26, so y = 35; the second row follows 6
    // under the first.
    int y = kWirelessImageFrame.bottom() + 1 + 8;
    QLabel *com = KvViewInit::labelWithString(QStringLiteral("COM:"), this);
    com->setGeometry(L::kColumnInset, y, kSerialCaptionWidth, kSerialBoxHeight);
    boxCOM = new QComboBox(this);
    boxCOM->setGeometry(boxX, y, boxWidth, kSerialBoxHeight);
    y += kSerialBoxHeight + 6;
    caption(KV_KEY("baudrate"))->setGeometry(L::kColumnInset, y, kSerialCaptionWidth, kSerialBoxHeight);
    boxBps = new QComboBox(this);
    boxBps->setGeometry(boxX, y, boxWidth, kSerialBoxHeight);
    for (QComboBox *box : {boxCOM, boxBps})
        box->setStyleSheet(KvViewInit::whiteBoxStyle());

    // The handlers read the item data, not the shown text, so the COM list can show escaped names
    // while the controller gets the real port name.
    connect(boxCOM, &QComboBox::activated, this,
            [this](int index) { serial->setSerialPort(boxCOM->itemData(index).toString()); });
    connect(boxBps, &QComboBox::activated, this,
            [this](int index) { serial->setBaudRate(boxBps->itemData(index).toInt()); });
    applyTexts();
}

void KvSerialPanel::applyTexts()
{
    KvConsolePanel::applyTexts();
    KvComboBoxAccessible::setName(boxCOM, KvLocalized(KV_KEY("Serial Port")));
    KvComboBoxAccessible::setName(boxBps, KvLocalized(KV_KEY("baudrate")));
}

void KvSerialPanel::setButtonWirelessTitle(const QString &titleKey)
{
    KvHoverBehaviour::of(buttonWireless)->setTitleKey(titleKey);
}

void KvSerialPanel::setButtonWirelessEnabled(bool enabled)
{
    buttonWireless->setEnabled(enabled);
}

void KvSerialPanel::setImageWirelessState(const QString &imageName)
{
    imageWirelessState->setPixmap(
        KvTools::pixmapNamed(imageName, kWirelessImageFrame.size(), devicePixelRatioF()));
}

void KvSerialPanel::setBoxCOMEntries(const QStringList &portNames, int selectedIndex)
{
    // Signals stay blocked while the list is cleared, refilled and selected, so no listener hears
    // these programmatic changes.
    const QSignalBlocker quiet(boxCOM);
    boxCOM->clear();
    // Shown escaped, chosen by the name itself.
    for (const QString &name : portNames)
        boxCOM->addItem(OutsideText::escaped(name, OutsideText::kLongestPath), name);
    // An index of -1 leaves no port selected.
    boxCOM->setCurrentIndex(selectedIndex);
}

void KvSerialPanel::setBoxCOMEnabled(bool enabled)
{
    boxCOM->setEnabled(enabled);
}

void KvSerialPanel::setBoxBpsEntries(const QList<qint32> &baudRates, int selectedIndex)
{
    const QSignalBlocker quiet(boxBps);
    boxBps->clear();
    // Each rate is kept as item data, which the activated handler reads back with toInt.
    for (const qint32 rate : baudRates)
        boxBps->addItem(QString::number(rate), rate);
    boxBps->setCurrentIndex(selectedIndex);
}

void KvSerialPanel::setBoxBpsEnabled(bool enabled)
{
    boxBps->setEnabled(enabled);
}

void KvSerialPanel::showRunStateCaption()
{
    // The run button's caption follows the logic's run state: "run_online" when stopped, otherwise
    // "stop_running".
    console.setRunButtonTitle(logic.runStopped() ? KV_KEY("run_online") : KV_KEY("stop_running"));
}

void KvSerialPanel::enterIdleRunState()
{
    logic.stopOnlineRun();
}
