/*
 * Sets up the robot console screen: a servo map, the action table and the panels shared with other
 * consoles, driven by a KvConsoleLogicOf<KvRavikPwmModel> tied to the shared USB HID manager. The
 * constructor adopts the logic, builds the widgets in Tab order and re-applies texts on each
 * language notification. placePanels runs after building and on every resize, asking KvRavikLayout
 * for the rectangles. The row, select-all and music hooks of KvConsoleView do nothing here; the
 * link and board state only set the map's tooltip, and dropped data is loaded only as a list of
 * KvRavikPwmModel.
 */
#include "KvRavikViewController.h"

#include "Api/usbHid.h"
#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/VC/console/KvBoardPanel.h"
#include "Classes/VC/console/KvCommandControls.h"
#include "Classes/VC/console/KvConsolePanel.h"
#include "Classes/VC/console/KvDeviationPanel.h"
#include "Classes/VC/console/KvFilePanel.h"
#include "Classes/VC/console/KvFilePathBar.h"
#include "Classes/VC/console/KvRunPanel.h"
#include "Classes/VC/robot/KvRavikTimePanel.h"
#include "Classes/View/background/KvDragView.h"
#include "Classes/View/button/KvImageTitleButton.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/language/KvLanguageBox.h"
#include "Classes/View/ravik/KvRavikPanView.h"
#include "Classes/View/ravik/KvRavikSliderView.h"
#include "Classes/View/table/KvActionTableModel.h"
#include "Classes/View/table/KvActionTableView.h"

#include <QAbstractButton>

namespace {

using L = KvRavikLayout;

// The reset button is 10 narrower than its panel: 135.
constexpr int kResetButtonWidth = L::kLoopWidth - 10;
// The layout reserves exactly the time panel's fixed height; a mismatch stops the build.
static_assert(L::kTimeHeight == KvRavikTimePanel::kHeight);

// The bare pop-up: white, rounded, its text centred and a play mark for the arrow.
QString languagePopUpStyle()
{
    // The appended rules follow the white box style, so they override its padding and arrow.
    return KvViewInit::whiteBoxStyle() +
           QStringLiteral(" QComboBox { padding-left: 0px; }"
                          " QComboBox::drop-down { border: none; width: 16px; }"
                          " QComboBox::down-arrow { image: url(:/images/play.svg);"
                          " width: 9px; height: 9px; }");
}

} // namespace

KvRavikViewController::KvRavikViewController(QWidget *parent)
    : KvConsoleScreen(KV_KEY("Ravik"), KvCommandControls::Look::Images, parent)
{
    // The logic takes this screen as its view; adoptLogic takes ownership through the unique_ptr,
    // and only the returned reference is kept as a pointer.
    robotLogic = &adoptLogic(std::make_unique<KvConsoleLogicOf<KvRavikPwmModel>>(
        static_cast<KvConsoleView &>(*this), *usbHid::sharedManager()));
    initUI();
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this,
            [this](QObject *) { applyTexts(); });
}

// ---- building ----------------------------------------------------------------

// Built in the order Tab visits them: the language, the servos, the table
// and the panels under it from left to right.
void KvRavikViewController::initUI()
{
    // With this screen as the drop area's delegate, dropped data reaches returnDataArray.
    dropArea()->delegate = this;
    buildLanguageBox();
    buildMap();
    addTable();
    tableView()->tableModel()->setPlayIdentifier(kPlayColumnIdentifier);
    // The time panel is built as wide as the table it sits under.
    timePanel = useListEditPanel(
        new KvRavikTimePanel(commands(), *robotLogic, L::kTableSize.width(), dropArea()));
    // The total time shows in the time panel's label, which is why the file panel is told it lives
    // elsewhere.
    useTotalTime(timePanel, timePanel->labelActionstimeShow());
    addFilePathBar();
    addDeviationPanel(L::kDeviationWidth);
    addRunPanel();
    buildResetPanel();
    addFilePanel(L::kFilesWidth, KvFilePanel::TotalTime::Elsewhere);
    addBoardPanel(L::kFilesWidth);
    // The map, made after the box, covers the top-left corner where the box sits, so the box is
    // brought back above it.
    languageBox()->raise();
    applyTexts();
    // The minimum is the compact arrangement's size, the smallest on which nothing overlaps.
    setMinimumSize(L::minimumSize());
    placePanels();
}

void KvRavikViewController::buildLanguageBox()
{
    KvLanguageBox *box = languageBox();
    // Reparented into the drop area so its rectangle shares coordinates with every other panel.
    box->setParent(dropArea());
    box->setStyleSheet(languagePopUpStyle());
}

void KvRavikViewController::buildMap()
{
    // The map's sliders become the servo rows the shared logic reads and sets.
    map = new KvRavikPanView(this, dropArea());
    QList<KvSliderTextFieldView *> controls;
    for (KvRavikSliderView *control : map->sliders())
        controls.append(control);
    setServoRows(std::move(controls));
}

void KvRavikViewController::buildResetPanel()
{
    resetPanel = new KvConsolePanel(commands(), KvBackGroundView::Grey, dropArea());
    commands()
        .command(KV_KEY("reset_servo"), QStringLiteral("reset-servo"), KvTags::kTagResetServo,
                 resetPanel)
        ->resize(kResetButtonWidth, commands().commandHeight());
}

void KvRavikViewController::applyTexts()
{
    map->setAccessibleName(KvLocalized(KV_KEY("servo_panel")));
    // The tooltip warns only while the board is unusable and no link is connected; otherwise it is
    // cleared.
    map->setToolTip(boardUnusable && !linkConnected ? KvLocalized(KV_KEY("usb_unusable"))
                                                    : QString());
}

// ---- placing -----------------------------------------------------------------

void KvRavikViewController::placePanels()
{
    // The layout is recomputed from the current size on each call.
    placed = L::forSize(size());
    dropArea()->setGeometry(rect());
    languageBox()->setGeometry(placed.language);
    map->setGeometry(placed.map);
    tableView()->setGeometry(placed.table);
    timePanel->setGeometry(placed.time);
    filePathBar()->setGeometry(placed.filePath);
    deviationPanel()->setGeometry(placed.deviation);
    runPanel()->setGeometry(placed.loop);
    resetPanel->setGeometry(placed.reset);
    filePanel()->setGeometry(placed.files);
    boardPanel()->setGeometry(placed.group);
    // Buttons are centred in the reset panel, e.g. horizontally (145 - 135) / 2 = 5.
    for (QAbstractButton *button : resetPanel->findChildren<QAbstractButton *>())
        button->move((placed.reset.width() - button->width()) / 2,
                     (placed.reset.height() - button->height()) / 2);
}

void KvRavikViewController::resizeEvent(QResizeEvent *event)
{
    KvConsoleScreen::resizeEvent(event);
    placePanels();
}

// ---- set-up -------------------------------------------------------------------

void KvRavikViewController::finishSetUp()
{
    // The base set-up runs before the notification goes out.
    KvConsoleScreen::finishSetUp();
    // Once after start-up every listener applies its texts (the map's
    // legend among them).
    Q_EMIT KvNotificationCenter::defaultCenter()->KvChangeLanguageNotification(this);
}

// ---- KvConsoleView --------------------------------------------------------------

void KvRavikViewController::restoreRow(int servoId, bool shown, const QPoint &place)
{
    // The map's controls stay where the map puts them.
    Q_UNUSED(servoId);
    Q_UNUSED(shown);
    Q_UNUSED(place);
}

void KvRavikViewController::setAllRowsShown(bool shown)
{
    Q_UNUSED(shown); // every servo always takes part
}

void KvRavikViewController::setSelectAllTitle(const QString &titleKey)
{
    Q_UNUSED(titleKey); // no such button here
}

bool KvRavikViewController::isMusicSwitchOn() const
{
    // No music panel on this screen, so the switch is always off.
    return false;
}

void KvRavikViewController::musicCommand(int tag)
{
    Q_UNUSED(tag);
}

void KvRavikViewController::showLinkState(bool connected)
{
    // The state is stored before applyTexts, which reads it for the tooltip.
    linkConnected = connected;
    map->showConnected(connected);
    applyTexts();
}

void KvRavikViewController::showBoardUnusable(bool unusable)
{
    boardUnusable = unusable;
    applyTexts();
}

void KvRavikViewController::returnDataArray(const Value &value)
{
    // Any other kind of dropped value is ignored; the drop area's file path goes along with the
    // records.
    if (const auto *records = std::get_if<QList<KvRavikPwmModel>>(&value))
        robotLogic->returnDataArray(*records, dropArea()->filePath);
}
