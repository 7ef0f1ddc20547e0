/*
 * Builds the servo tool screen and routes the logic's view calls to its panels. The constructor
 * creates the logic over the shared USB HID manager, lays out a first arrangement at the minimum
 * size, builds the top row and the settings, state, batch and test panels from it, then places
 * everything. Each resize recomputes the layout from the screen's size and repositions every part.
 * Each KvServoToolView call goes to the panel that shows that piece of state, and motor mode
 * reaches three panels at once. Texts are reapplied on every language change notification.
 */
#include "KvSteerDebuggingTool.h"

#include "Api/usbHid.h"
#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/Logic/tool/KvServoToolLogic.h"
#include "Classes/VC/tool/KvToolBatchPanel.h"
#include "Classes/VC/tool/KvToolSettingsPanel.h"
#include "Classes/VC/tool/KvToolStatePanel.h"
#include "Classes/VC/tool/KvToolTestPanel.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/indicator/KvPulseImageView.h"
#include "Classes/View/language/KvLanguageBox.h"

#include <QLabel>
#include <QShowEvent>

namespace {

using L = KvToolLayout;

// Text colour of the link label; the same red borders the language pop-up in languagePopUpStyle.
const QColor kRed{230, 40, 40};

QString languagePopUpStyle()
{
    return QStringLiteral("QComboBox { background: white; border: 1px solid rgb(230, 40, 40);"
                          " border-radius: 5px; padding-left: 6px; color: rgb(16, 16, 16); }");
}

} // namespace

// The logic is made in the initialiser list, before the body, because every panel built below
// takes a reference to it; it is handed this screen as its view.
KvSteerDebuggingTool::KvSteerDebuggingTool(QWidget *parent)
    : KvScreen(KV_KEY("servo_adjust"), false, parent, Panels::Own),
      toolLogic(std::make_unique<KvServoToolLogic>(*this, *usbHid::sharedManager()))
{
    // The layout must exist before buildTop and the panels, which read rectangles such as linkIcon
    // and batchOpen from it; the minimum size yields a complete layout before the widget has a
    // real size.
    placed = L::forSize(L::minimumSize());
    buildTop();
    settings = new KvToolSettingsPanel(*toolLogic, placed, this);
    state = new KvToolStatePanel(this);
    batch = new KvToolBatchPanel(toolLogic->batch(), placed, this);
    test = new KvToolTestPanel(*toolLogic, this);
    // The compact arrangement's smallest screen: below it the panels would overlap.
    setMinimumSize(L::minimumSize());
    applyTexts();
    // Re-lays everything at the widget's actual size, which may differ from the minimum used
    // above.
    placePanels();
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this,
            [this](QObject *) { applyTexts(); });
}

// Members and Qt children are destroyed after this body, toolLogic among the members, so these
// panels would otherwise outlive the logic they call.
KvSteerDebuggingTool::~KvSteerDebuggingTool()
{
    // The panels call into the logic: they go first.
    delete settings;
    delete test;
    delete batch;
}

KvSegmentedControl *KvSteerDebuggingTool::sege() const
{
    // The mode selector lives in the test panel.
    return test->sege();
}

void KvSteerDebuggingTool::buildTop()
{
    languageBox()->setStyleSheet(languagePopUpStyle());
    // Shows the disconnected picture until the logic reports a link.
    linkIcon = new KvPulseImageView(placed.linkIcon, this);
    linkIcon->setImageName(QStringLiteral("disconnect"));
    linkText = KvViewInit::labelWithString(QString(), this, KvViewInit::systemFontOfSize(14), kRed);
}

void KvSteerDebuggingTool::applyTexts()
{
    linkText->setText(KvLocalized(KV_KEY("single_servo_tips")));
}

void KvSteerDebuggingTool::placePanels()
{
    // Recomputed from the current size each time, so the arrangement can switch between spacious
    // and compact as the window is resized.
    placed = L::forSize(size());
    languageBox()->setGeometry(placed.language);
    linkIcon->setImageFrame(placed.linkIcon);
    linkText->setGeometry(placed.linkLabel);
    settings->setGeometry(placed.left);
    // In the compact arrangement the left panel's height follows the screen, so its buttons and
    // progress bar must move with it.
    settings->placeButtons(placed);
    state->setGeometry(placed.state);
    batch->setGeometry(placed.batch);
    test->setGeometry(placed.test);
}

void KvSteerDebuggingTool::resizeEvent(QResizeEvent *event)
{
    KvScreen::resizeEvent(event);
    placePanels();
}

void KvSteerDebuggingTool::showEvent(QShowEvent *event)
{
    KvScreen::showEvent(event);
    // Only shows the application itself causes, not window-system ones such as restoring a
    // minimised window, tell the logic the screen is appearing.
    if (!event->spontaneous())
        toolLogic->viewWillAppear();
}

// ---- KvServoToolView ----------------------------------------------------------------

void KvSteerDebuggingTool::showSettings(const KvServoSettings &shown)
{
    settings->showSettings(shown);
}

void KvSteerDebuggingTool::showLiveState(const KvServoLiveState &live)
{
    // The deviation text belongs to the settings panel; everything else of the live state goes to
    // the state panel.
    settings->showDeviation(live.deviationText());
    state->showLiveState(live);
}

void KvSteerDebuggingTool::clearDeviation()
{
    settings->showDeviation(QString());
}
void KvSteerDebuggingTool::setSetEnabled(bool enabled)
{
    settings->setSetEnabled(enabled);
}
void KvSteerDebuggingTool::setReadEnabled(bool enabled)
{
    settings->setReadEnabled(enabled);
}

void KvSteerDebuggingTool::showLinkState(bool connected)
{
    // Pulses on every report, connected or not.
    linkIcon->setImageName(connected ? QStringLiteral("connect") : QStringLiteral("disconnect"));
    linkIcon->pulse();
}

void KvSteerDebuggingTool::showWriteStarted()
{
    settings->showWriteStarted();
}
void KvSteerDebuggingTool::showWriteEnded(bool taken)
{
    settings->showWriteEnded(taken);
}

void KvSteerDebuggingTool::showMotorMode(bool on)
{
    // Motor mode locks the ID field and Default, the batch's open and download, and switches the
    // test panel.
    settings->lockForMotorMode(on);
    batch->lock(on);
    test->showMotorMode(on);
}

void KvSteerDebuggingTool::showSpeed(int speed)
{
    test->showSpeed(speed);
}
void KvSteerDebuggingTool::showBatchGroups(const QStringList &groups)
{
    batch->showGroups(groups);
}
void KvSteerDebuggingTool::showBatchRunning(bool running)
{
    batch->showRunning(running);
}

void KvSteerDebuggingTool::showBatchProgress(const KvBatchDownload::Progress &progress)
{
    batch->showProgress(progress);
}
