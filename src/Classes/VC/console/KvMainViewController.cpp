/*
 * The normal console screen: it builds its panels on a drop area, owns a PWM console logic and
 * places everything by KvMainLayout. The constructor adopts the logic, builds the interface and
 * subscribes to language changes and to row resets sent by that logic. initUI creates each panel
 * in turn, then applies texts, sets the minimum size and places the panels. Every resize
 * recomputes the layout from the current size. The servo rows and their check boxes share 1-based
 * servo ids, and showRow keeps each box and its row in step.
 */
#include "KvMainViewController.h"

#include "Api/usbHid.h"
#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/Logic/board/SerialLinkController.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/VC/console/KvBoardPanel.h"
#include "Classes/VC/console/KvCommandControls.h"
#include "Classes/VC/console/KvConsolePanel.h"
#include "Classes/VC/console/KvDeviationPanel.h"
#include "Classes/VC/console/KvFilePanel.h"
#include "Classes/VC/console/KvFilePathBar.h"
#include "Classes/VC/console/KvLinkPanel.h"
#include "Classes/VC/console/KvListEditPanel.h"
#include "Classes/VC/console/KvRunPanel.h"
#include "Classes/VC/console/KvSerialPanel.h"
#include "Classes/View/KvTag.h"
#include "Classes/View/background/KvDragView.h"
#include "Classes/View/button/KvHoverBehaviour.h"
#include "Classes/View/center/KvCenterScrollView.h"
#include "Classes/View/center/KvCenterView.h"
#include "Classes/View/checkbox/VAColorCheckbox.h"
#include "Classes/View/factory/KvToolsServoRows.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/language/KvLanguageBox.h"
#include "Classes/View/music/KvMusicPanel.h"
#include "Classes/View/slider/KvSliderTextFieldView.h"
#include "Classes/View/table/KvActionTableView.h"

#include <QPushButton>

namespace {

using L = KvMainLayout;

} // namespace

KvMainViewController::KvMainViewController(QWidget *parent)
    : KvConsoleScreen(KV_KEY("normal_mode"), KvCommandControls::Look::Captions, parent)
{
    // The screen owns the logic; normalLogic is a pointer kept for calls and for matching
    // notification senders.
    normalLogic = &adoptLogic(std::make_unique<KvConsoleLogicOf<KvPwmModel>>(
        static_cast<KvConsoleView &>(*this), *usbHid::sharedManager()));
    initUI();
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this,
            [this](QObject *) { applyTexts(); });
    // Another console's row reset is not this screen's.
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvRefreshSliderTextFieldNotification, this,
            [this](QObject *sender) {
                // Row resets from any other sender are ignored.
                if (sender == normalLogic)
                    sendRowsHome();
            });
}

SerialLinkController *KvMainViewController::serialLink() const
{
    return viewNotline->serialLink();
}

void KvMainViewController::sendRowsHome()
{
    for (KvSliderTextFieldView *row : servoRows())
        row->reSetFrame();
}

// ---- building ----------------------------------------------------------------

void KvMainViewController::initUI()
{
    dropArea()->delegate = this;
    buildLanguagePanel();
    buildResetPanel();
    addDeviationPanel(L::kLeftWidth);
    buildBoxesPanel();
    addLinkPanel(L::kRightWidth, L::kOnlineHeight);
    viewNotline = new KvSerialPanel(commands(), *normalLogic, *this, L::kRightWidth, dropArea());
    // The serial link belongs to the serial panel, so the logic gets it only after that panel
    // exists.
    normalLogic->setSerialLink(viewNotline->serialLink());
    addBoardPanel(L::kRightWidth);
    addListEditPanel(L::kRightWidth);
    addRunPanel();
    buildMotorPanel();
    buildMusicPanel();
    addFilePanel(L::kRightWidth, KvFilePanel::TotalTime::Shown);
    buildCenter();
    addFilePathBar();
    addTable();
    applyTexts();
    // The minimum is the compact arrangement's smallest size, so nothing overlaps at any allowed
    // size.
    setMinimumSize(L::minimumSize(KvViewInit::captionHeight()));
    // Must come last: placePanels sets the geometry of every panel built above.
    placePanels();
}

KvConsolePanel *KvMainViewController::buttonPanel(int type)
{
    return new KvConsolePanel(commands(), type, dropArea());
}

void KvMainViewController::buildLanguagePanel()
{
    const int h = KvViewInit::captionHeight();
    viewLanguage = buttonPanel();
    KvLanguageBox *box = languageBox();
    box->setParent(viewLanguage);
    box->setStyleSheet(KvViewInit::whiteBoxStyle());
    // Centres the buttons in the left column: (150 - 140) / 2 = 5.
    const int x = (L::kLeftWidth - L::kPanelButtonWidth) / 2;
    box->setGeometry(x, L::kPanelInset, L::kPanelButtonWidth, L::kLanguageBoxHeight);
    int y = L::kPanelInset + L::kLanguageBoxHeight + L::kButtonGap;
    for (const auto &[key, tag] : {std::pair(KV_KEY("rest_icon"), int(KvTags::kTagResetRows)),
                                   std::pair(KV_KEY("select_none"), int(KvTags::kTagSelectAll))}) {
        // Each button sits kButtonGap under the one before, in step with
        // KvMainLayout::languageHeight.
        commands().button(key, tag, viewLanguage)->setGeometry(x, y, L::kPanelButtonWidth, h);
        y += h + L::kButtonGap;
    }
}

void KvMainViewController::buildResetPanel()
{
    const int h = KvViewInit::captionHeight();
    viewReSet = buttonPanel();
    commands()
        .button(KV_KEY("reset_servo"), KvTags::kTagResetServo, viewReSet)
        ->setGeometry((L::kLeftWidth - L::kPanelButtonWidth) / 2, L::kPanelInset,
                      L::kPanelButtonWidth, h);
}

void KvMainViewController::buildBoxesPanel()
{
    viewBoxsSteering = buttonPanel(KvBackGroundView::WhiteWithShadow);
    // Each box's click goes to buttonBoxClick, and checks keeps the boxes in servo order for
    // showRow.
    checks = KvTools::layoutMultiLineTarget(this, &KvMainViewController::buttonBoxClick,
                                            viewBoxsSteering);
}

void KvMainViewController::buildMotorPanel()
{
    const int h = KvViewInit::captionHeight();
    viewMotorLose = buttonPanel();
    // Centres the pair vertically: with h = 20, (40 - 20) / 2 = 10.
    const int y = (L::kMotorHeight - h) / 2;
    const int half = L::pairWidth(L::kRightWidth);
    commands()
        .button(KV_KEY("motor_off"), KvTags::kTagMotorOff, viewMotorLose)
        ->setGeometry(L::kColumnInset, y, half, h);
    commands()
        .button(KV_KEY("read_angle"), KvTags::kTagReadAngle, viewMotorLose)
        ->setGeometry(L::kColumnInset + half + L::kPairGap, y, half, h);
}

void KvMainViewController::buildMusicPanel()
{
    viewMusic = new KvMusicPanel(dropArea());
    // The panel's controls go through the console's gate like every other.
    connect(viewMusic, &KvMusicPanel::commandRequested, this, [this](int tag) {
        QAbstractButton *sender = viewMusic->buttonWithTag(tag);
        // A checkable control reports its checked state; any other control, or a tag with no
        // button, is dispatched as a plain command.
        if (sender && sender->isCheckable())
            commands().switchToggled(sender, tag, sender->isChecked());
        else
            commands().dispatch(tag);
    });
}

void KvMainViewController::buildCenter()
{
    viewCenter = new KvCenterScrollView(dropArea());
    setServoRows(KvTools::initSliderTextViewSuperView(viewCenter->centerView(), this));
}

void KvMainViewController::applyTexts()
{
    // The only text set at this level; the panels refresh their own.
    viewCenter->setAccessibleName(KvLocalized(KV_KEY("servo_panel")));
}

// ---- placing -----------------------------------------------------------------

void KvMainViewController::placePanels()
{
    // The layout is rebuilt from the current size on every call, so the arrangement can switch
    // between spacious and compact on resize.
    placed = L::forSize(size(), KvViewInit::captionHeight());
    dropArea()->setGeometry(rect());
    viewLanguage->setGeometry(placed.language);
    viewReSet->setGeometry(placed.reset);
    deviationPanel()->setGeometry(placed.deviation);
    viewBoxsSteering->setGeometry(placed.boxes);
    linkPanel()->setGeometry(placed.online);
    viewNotline->setGeometry(placed.serial);
    boardPanel()->setGeometry(placed.actions);
    listEditPanel()->setGeometry(placed.time);
    runPanel()->setGeometry(placed.loop);
    viewMotorLose->setGeometry(placed.motor);
    viewMusic->setGeometry(placed.music);
    filePanel()->setGeometry(placed.openAndSave);
    viewCenter->setGeometry(placed.center);
    filePathBar()->setGeometry(placed.filePath);
    tableView()->setGeometry(placed.table);
}

void KvMainViewController::resizeEvent(QResizeEvent *event)
{
    KvConsoleScreen::resizeEvent(event);
    placePanels();
}

// ---- set-up -------------------------------------------------------------------

void KvMainViewController::finishSetUp()
{
    KvConsoleScreen::finishSetUp();
    // The port manager starts only once the base set-up has finished.
    serialLink()->initPortManager();
}

// ---- servo rows ---------------------------------------------------------------

void KvMainViewController::buttonBoxClick(VAColorCheckbox *box)
{
    // The servo id is the box's tag minus kTagServoCheckBase.
    showRow(KvTag::of(box) - KvTags::kTagServoCheckBase, box->isChecked());
}

void KvMainViewController::showRow(int servoId, bool shown)
{
    // Ids are 1-based; anything outside 1 to the number of rows does nothing.
    if (servoId < 1 || servoId > servoRows().size())
        return;
    checks[servoId - 1]->setChecked(shown);
    servoRows()[servoId - 1]->setVisible(shown);
}

void KvMainViewController::returnDataArray(const Value &value)
{
    // Only a list of KvPwmModel records is passed on, together with the drop area's file path; any
    // other value is ignored.
    if (const auto *records = std::get_if<QList<KvPwmModel>>(&value))
        normalLogic->returnDataArray(*records, dropArea()->filePath);
}

void KvMainViewController::restoreRow(int servoId, bool shown, const QPoint &place)
{
    // Checked here too because the move below indexes the rows directly.
    if (servoId < 1 || servoId > servoRows().size())
        return;
    showRow(servoId, shown);
    // Hidden rows keep their old position.
    if (shown)
        servoRows()[servoId - 1]->move(place);
}

void KvMainViewController::setAllRowsShown(bool shown)
{
    for (int servoId = 1; servoId <= servoRows().size(); ++servoId)
        showRow(servoId, shown);
}

void KvMainViewController::setSelectAllTitle(const QString &titleKey)
{
    // Does nothing when no control has the select-all tag.
    if (QAbstractButton *button = controlWithTag(KvTags::kTagSelectAll))
        KvHoverBehaviour::of(button)->setTitleKey(titleKey);
}

bool KvMainViewController::isMusicSwitchOn() const
{
    return viewMusic->isSwitchOn();
}

void KvMainViewController::musicCommand(int tag)
{
    viewMusic->command(tag);
}
