/*
 * Builds and runs the normal console screen: panels laid on one drop area, whose buttons, switches
 * and fields forward commands by tag to a KvConsoleLogicOf<KvPwmModel>. The logic drives the
 * screen back through the KvConsoleView and serial-panel methods here. The constructor makes the
 * logic and the serial controller, then initUI builds every panel before placing them, and
 * finishSetUp later loads the logic's data and the port list. placePanels recomputes KvMainLayout
 * from the window size on each resize, and applyTexts refills every registered caption when the
 * language changes. Show and hide events that are not spontaneous tell the logic that the screen
 * appeared or went away.
 */
#include "KvMainViewController.h"

#include "Api/usbHid.h"
#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/Logic/KvTags.h"
#include "Classes/Logic/SerialLinkController.h"
#include "Classes/View/KvTag.h"
#include "Classes/View/background/KvBackGroundView.h"
#include "Classes/View/background/KvDragView.h"
#include "Classes/View/button/KvHoverBehaviour.h"
#include "Classes/View/button/KvImageTitleButton.h"
#include "Classes/View/button/KvSwitch.h"
#include "Classes/View/center/KvCenterScrollView.h"
#include "Classes/View/center/KvCenterView.h"
#include "Classes/View/checkbox/VAColorCheckbox.h"
#include "Classes/View/editbox/BRNumberField.h"
#include "Classes/View/factory/KvToolsServoRows.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/image/KvToolsImages.h"
#include "Classes/View/indicator/KvPulseImageView.h"
#include "Classes/View/language/KvLanguageBox.h"
#include "Classes/View/music/KvMusicPanel.h"
#include "Classes/View/slider/KvSliderTextFieldView.h"
#include "Classes/View/table/KvActionTableView.h"
#include "Classes/View/text/UILabel.h"

#include <QComboBox>
#include <QHideEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

using L = KvMainLayout;

const QColor kDarkText{64, 64, 64};
const QColor kPathText{16, 16, 16};
const QColor kFilePathYellow{254, 210, 46};
const QColor kBusyGrey{200, 200, 200};
constexpr int kFilePathRadius = 8;
constexpr int kCaptionFontSize = 13;
constexpr int kRightInset = 10; // buttons of the right column from the panel's edges
constexpr int kPairGap = 4;     // two buttons side by side
constexpr int kWhiteBoxRadius = 5;
constexpr int kGroupCaptionWidth = 78;
constexpr int kGroupBoxWidth = 45;
constexpr int kGroupVisibleItems = 10;
constexpr int kTimeCaptionWidth = 90;
constexpr int kTimeCaptionHeight = 16;
constexpr int kTimeFieldWidth = 60;
// The pulse indicator's frame in the online panel; the link label starts 8 pixels past its right
// edge.
constexpr QRect kIndicatorFrame{40, 5, 35, 35};
constexpr QRect kWirelessImageFrame{30, 7, 20, 20};
constexpr int kSerialButtonWidth = 110;
constexpr int kSerialCaptionWidth = 62;
constexpr int kSerialBoxHeight = 22;
constexpr int kLoopCaptionX = 15;
constexpr int kRunButtonWidth = 87;
constexpr int kRunButtonHeight = 44;
constexpr int kMotorButtonWidth = 80;
constexpr int kTotalTimeWidth = 60;
constexpr int kTotalTimeRadius = 10;
constexpr int kPathLabelWidth = 200;
constexpr int kPathLabelHeight = 15;
constexpr int kReminderHeight = 40;
constexpr int kReminderFontSize = 30;

// Style shared by the language, COM, baud and group boxes, with a greyed look while disabled.
QString whiteBoxStyle()
{
    return QStringLiteral("QComboBox { background: white; border: none; border-radius: %1px;"
                          " padding-left: 4px; color: rgb(16, 16, 16); }"
                          " QComboBox:disabled { background: rgb(236, 236, 236);"
                          " color: rgb(150, 150, 150); }")
        .arg(kWhiteBoxRadius);
}

// A rounded grey label with white text, used for the total time value.
QString greyValueStyle(int radius)
{
    return QStringLiteral("QLabel { color: white; background: rgb(162, 162, 162);"
                          " border-radius: %1px; }")
        .arg(radius);
}

} // namespace

KvMainViewController::KvMainViewController(QWidget *parent)
    : KvScreen(KV_KEY("normal_mode"), true, parent, Panels::Own)
{
    // The logic gets this screen as its view, plus the shared USB HID manager. It must exist
    // before initUI, because buildTable hands the table a reference to it.
    consoleLogic = std::make_unique<KvConsoleLogicOf<KvPwmModel>>(
        static_cast<KvConsoleView &>(*this), *usbHid::sharedManager());
    // Created before initUI, because buildSerialPanel connects the COM and baud boxes to it.
    serial = new SerialLinkController(this, this);
    consoleLogic->setSerialLink(serial);
    initUI();
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this,
            [this](QObject *) { applyTexts(); });
    // Another console's row reset is not this screen's.
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvRefreshSliderTextFieldNotification, this,
            [this](QObject *sender) {
                if (sender == consoleLogic.get())
                    sendRowsHome();
            });
}

void KvMainViewController::sendRowsHome()
{
    for (KvSliderTextFieldView *row : std::as_const(rows))
        row->reSetFrame();
}

// Deleting dragView removes every panel it parents while consoleLogic, a member destroyed only
// after this body, is still alive.
KvMainViewController::~KvMainViewController()
{
    // The panels, the table above all, call into the logic: they go first.
    delete dragView;
}

// ---- building ----------------------------------------------------------------

void KvMainViewController::initUI()
{
    // Every panel lies on the drop area, so that a file dropped anywhere on
    // the screen, the table included, reaches it.
    dragView = new KvDragView(this);
    // The drop area reports to this screen as its delegate; returnDataArray takes the records it
    // yields.
    dragView->delegate = this;
    buildLanguagePanel();
    buildResetPanel();
    buildDeviationPanel();
    buildBoxesPanel();
    buildOnlinePanel();
    buildSerialPanel();
    buildActionsPanel();
    buildTimePanel();
    buildLoopPanel();
    buildMotorPanel();
    buildMusicPanel();
    buildOpenAndSavePanel();
    buildCenter();
    buildFilePathBar();
    buildTable();
    // The drop area can be given the table only after buildTable has made it.
    dragView->tableView = table;
    // Captions registered through caption() get their texts only here, before placing.
    // placeRightColumn sizes the loop caption from its text, and each caption's font is fitted to
    // the width its build step already gave it.
    applyTexts();
    // The minimum size is built from the same sums that forSize stacks, at the current caption
    // height.
    setMinimumSize(L::minimumSize(KvViewInit::captionHeight()));
    placePanels();
}

KvBackGroundView *KvMainViewController::panel(int type)
{
    // Every panel is a child of the drop area, so panel geometry is in dragView's coordinates,
    // which placePanels makes cover the whole screen.
    return new KvBackGroundView(type, dragView);
}

QPushButton *KvMainViewController::commandButton(const QString &titleKey, int tag, QWidget *parent)
{
    // Each command control is kept in commandControls so controlWithTag can find it later; a click
    // forwards its tag and checked state through buttonClick.
    QPushButton *button = KvViewInit::buttonWithTitle(titleKey, tag, parent);
    connect(button, &QAbstractButton::clicked, this, [this, button] { buttonClick(button); });
    commandControls.append(button);
    return button;
}

KvImageTitleButton *KvMainViewController::imageCommandButton(const QRect &frame,
                                                             const QString &titleKey,
                                                             const QString &image, int tag,
                                                             QWidget *parent)
{
    auto *button = new KvImageTitleButton(frame, titleKey, image, tag, parent);
    connect(button, &QAbstractButton::clicked, this, [this, button] { buttonClick(button); });
    commandControls.append(button);
    return button;
}

KvSwitch *KvMainViewController::commandSwitch(int tag, QWidget *parent)
{
    auto *control = new KvSwitch(parent);
    KvTag::set(control, tag);
    // A toggle goes through switchToggled, so the logic can refuse it.
    connect(control, &QAbstractButton::toggled, this,
            [this, control, tag](bool on) { switchToggled(control, tag, on); });
    commandControls.append(control);
    return control;
}

void KvMainViewController::switchToggled(QAbstractButton *control, int tag, bool on)
{
    // When the logic returns false the toggle is refused. The switch flips back with its signals
    // blocked, so the undo does not start another toggle.
    if (consoleLogic->buttonClick(tag, on))
        return;
    const QSignalBlocker quiet(control);
    control->setChecked(!on);
}

QLabel *KvMainViewController::caption(const QString &titleKey, QWidget *parent)
{
    // The label starts empty; applyTexts fills it from titleKey and fits the font to its width, so
    // its geometry must be set before applyTexts runs.
    QLabel *label = KvViewInit::labelWithString(QString(), parent);
    captions.append({label, titleKey});
    return label;
}

void KvMainViewController::buildLanguagePanel()
{
    const int h = KvViewInit::captionHeight();
    viewLanguage = panel();
    KvLanguageBox *box = languageBox();
    box->setParent(viewLanguage);
    box->setStyleSheet(whiteBoxStyle());
    // Buttons are centred in the left column's width. The two under the language box step down by
    // h plus a gap each, which matches KvMainLayout::languageHeight.
    const int x = (L::kLeftWidth - L::kPanelButtonWidth) / 2;
    box->setGeometry(x, L::kPanelInset, L::kPanelButtonWidth, L::kLanguageBoxHeight);
    int y = L::kPanelInset + L::kLanguageBoxHeight + L::kButtonGap;
    for (const auto &[key, tag] :
         {std::pair(KV_KEY("rest_icon"), int(KvConsoleLogic::kTagResetRows)),
          std::pair(KV_KEY("select_none"), int(KvConsoleLogic::kTagSelectAll))}) {
        commandButton(key, tag, viewLanguage)->setGeometry(x, y, L::kPanelButtonWidth, h);
        y += h + L::kButtonGap;
    }
}

void KvMainViewController::buildResetPanel()
{
    const int h = KvViewInit::captionHeight();
    viewReSet = panel();
    commandButton(KV_KEY("reset_servo"), KvConsoleLogic::kTagResetServo, viewReSet)
        ->setGeometry((L::kLeftWidth - L::kPanelButtonWidth) / 2, L::kPanelInset,
                      L::kPanelButtonWidth, h);
}

void KvMainViewController::buildDeviationPanel()
{
    const int h = KvViewInit::captionHeight();
    viewSteeringDeviation = panel();
    // The first button sits below the panel's title, at the same offset that deviationHeight
    // counts.
    int y = L::deviationFirstButton(h);
    for (const auto &[key, tag] :
         {std::pair(KV_KEY("read_deviation"), int(KvConsoleLogic::kTagReadDeviation)),
          std::pair(KV_KEY("download_deviation"), int(KvConsoleLogic::kTagDownloadDeviation)),
          std::pair(KV_KEY("reset_deviation"), int(KvConsoleLogic::kTagResetDeviation))}) {
        commandButton(key, tag, viewSteeringDeviation)
            ->setGeometry((L::kLeftWidth - L::kPanelButtonWidth) / 2, y, L::kPanelButtonWidth, h);
        y += h + L::kButtonGap;
    }
}

void KvMainViewController::buildBoxesPanel()
{
    viewBoxsSteering = panel(KvBackGroundView::WhiteWithShadow);
    // The servo check boxes report to buttonBoxClick; showRow indexes checks by servoId - 1.
    checks = KvTools::layoutMultiLineTarget(this, &KvMainViewController::buttonBoxClick,
                                            viewBoxsSteering);
}

void KvMainViewController::buildOnlinePanel()
{
    viewOnline = panel(KvBackGroundView::WhiteWithShadow);
    indicator = new KvPulseImageView(kIndicatorFrame, viewOnline);
    labelLink = KvViewInit::labelWithString(QString(), viewOnline, KvViewInit::systemFontOfSize(13),
                                            kDarkText);
    // The link label starts 8 pixels right of the indicator and fills the panel's full height.
    const int x = kIndicatorFrame.right() + 1 + 8;
    labelLink->setGeometry(x, 0, L::kRightWidth - x - 4, L::kOnlineHeight);
}

void KvMainViewController::buildSerialPanel()
{
    const int h = KvViewInit::captionHeight();
    viewNotline = panel();
    imageWirelessState = new QLabel(viewNotline);
    imageWirelessState->setGeometry(kWirelessImageFrame);
    buttonWireless =
        commandButton(KV_KEY("wireless_connect"), KvConsoleLogic::kTagSerialOpen, viewNotline);
    // The wireless button sits 10 pixels right of the state image, centred on the image's vertical
    // middle.
    const int buttonX = kWirelessImageFrame.right() + 1 + 10;
    buttonWireless->setGeometry(buttonX, kWirelessImageFrame.center().y() - h / 2,
                                kSerialButtonWidth, h);

    const int boxX = kRightInset + kSerialCaptionWidth;
    const int boxWidth = L::kRightWidth - boxX - kRightInset;
    int y = kWirelessImageFrame.bottom() + 1 + 8;
    QLabel *com = KvViewInit::labelWithString(QStringLiteral("COM:"), viewNotline);
    com->setGeometry(kRightInset, y, kSerialCaptionWidth, kSerialBoxHeight);
    boxCOM = new QComboBox(viewNotline);
    boxCOM->setGeometry(boxX, y, boxWidth, kSerialBoxHeight);
    y += kSerialBoxHeight + 6;
    QLabel *baud = caption(KV_KEY("baudrate"), viewNotline);
    baud->setGeometry(kRightInset, y, kSerialCaptionWidth, kSerialBoxHeight);
    boxBps = new QComboBox(viewNotline);
    boxBps->setGeometry(boxX, y, boxWidth, kSerialBoxHeight);
    for (QComboBox *box : {boxCOM, boxBps})
        box->setStyleSheet(whiteBoxStyle());
    boxCOM->setAccessibleName(QStringLiteral("COM"));

    // A chosen port or rate goes straight to the serial controller. The rate is read from the
    // item's data, which setBoxBpsEntries stores as the number.
    connect(boxCOM, &QComboBox::textActivated, serial, &SerialLinkController::setSerialPort);
    connect(boxBps, &QComboBox::activated, this,
            [this](int index) { serial->setBaudRate(boxBps->itemData(index).toInt()); });
}

void KvMainViewController::buildActionsPanel()
{
    const int h = KvViewInit::captionHeight();
    const int width = L::kRightWidth - 2 * kRightInset;
    const int half = (width - kPairGap) / 2;
    viewActions = panel();
    QLabel *group = caption(KV_KEY("action_group"), viewActions);
    group->setGeometry(kRightInset, L::kPanelInset, kGroupCaptionWidth, L::kGroupCaptionHeight);
    groupBox = new QComboBox(viewActions);
    groupBox->setEditable(true);
    groupBox->setInsertPolicy(QComboBox::NoInsert);
    groupBox->setMaxVisibleItems(kGroupVisibleItems);
    groupBox->setStyleSheet(whiteBoxStyle());
    // The editable group box is centred vertically on the caption's height and placed 4 pixels
    // past it.
    groupBox->setGeometry(kRightInset + kGroupCaptionWidth + 4,
                          L::kPanelInset + (L::kGroupCaptionHeight - L::kLanguageBoxHeight) / 2,
                          kGroupBoxWidth + 20, L::kLanguageBoxHeight);
    // The items are the groups 0 to kMaxGroup. NoInsert keeps typed text out of the list, while
    // every edit still reaches groupTextDidChange.
    for (int group = 0; group <= KvConsoleLogic::kMaxGroup; ++group)
        groupBox->addItem(QString::number(group));
    connect(groupBox, &QComboBox::editTextChanged, this,
            [this](const QString &text) { consoleLogic->groupTextDidChange(text); });

    // The download button, then two rows of paired half-width buttons; these steps add up to
    // KvMainLayout::actionsHeight.
    int y = L::kPanelInset + L::kGroupCaptionHeight + L::kButtonGap;
    downloadButton =
        imageCommandButton(QRect(kRightInset, y, width, L::kDownloadHeight), KV_KEY("download"),
                           QStringLiteral("download"), KvConsoleLogic::kTagDownload, viewActions);
    y += L::kDownloadHeight + L::kPanelInset;
    commandButton(KV_KEY("single_erase"), KvConsoleLogic::kTagSingleErase, viewActions)
        ->setGeometry(kRightInset, y, half, h);
    commandButton(KV_KEY("all_erase"), KvConsoleLogic::kTagAllErase, viewActions)
        ->setGeometry(kRightInset + half + kPairGap, y, half, h);
    y += h + L::kButtonGap;
    commandButton(KV_KEY("run_action"), KvConsoleLogic::kTagRunAction, viewActions)
        ->setGeometry(kRightInset, y, half, h);
    commandButton(KV_KEY("stop"), KvConsoleLogic::kTagStopActions, viewActions)
        ->setGeometry(kRightInset + half + kPairGap, y, half, h);
}

void KvMainViewController::buildTimePanel()
{
    const int h = KvViewInit::captionHeight();
    const int width = L::kRightWidth - 2 * kRightInset;
    const int half = (width - kPairGap) / 2;
    const int rightX = kRightInset + half + kPairGap;
    viewTime = panel();
    int y = L::kPanelInset;
    commandButton(KV_KEY("add_action"), KvConsoleLogic::kTagAddAction, viewTime)
        ->setGeometry(kRightInset, y, half, h);
    commandButton(KV_KEY("delete_action"), KvConsoleLogic::kTagDeleteAction, viewTime)
        ->setGeometry(rightX, y, half, h);
    y += h + L::kButtonGap;
    commandButton(KV_KEY("update_action"), KvConsoleLogic::kTagUpdateAction, viewTime)
        ->setGeometry(kRightInset, y, half, h);
    commandButton(KV_KEY("Insert_action"), KvConsoleLogic::kTagInsertAction, viewTime)
        ->setGeometry(rightX, y, half, h);
    y += h + L::kButtonGap;
    QLabel *timeCaption = caption(KV_KEY("action_time"), viewTime);
    // The caption is centred on the time field's height, beside the field in the right half.
    timeCaption->setGeometry(kRightInset, y + (L::kTimeFieldHeight - kTimeCaptionHeight) / 2,
                             kTimeCaptionWidth, kTimeCaptionHeight);
    timeField = new BRNumberField(viewTime);
    // The field starts at 1000 and is capped at kMaxTime. Keystrokes and the end of editing reach
    // the logic separately.
    timeField->setMax(KvActionRecord::kMaxTime);
    timeField->setText(QStringLiteral("1000"));
    timeField->setGeometry(rightX, y, kTimeFieldWidth, L::kTimeFieldHeight);
    connect(timeField, &QLineEdit::textEdited, this,
            [this](const QString &text) { consoleLogic->actionTimeTextDidChange(text); });
    connect(timeField, &QLineEdit::editingFinished, this,
            [this] { consoleLogic->actionTimeTextDidEndEditing(); });
}

void KvMainViewController::buildLoopPanel()
{
    viewLoop = panel();
    loopCaption = caption(KV_KEY("loop"), viewLoop);
    // The caption, switch and run button get their places in placeRightColumn, because the
    // caption's width depends on the language.
    switchLoop = commandSwitch(KvConsoleLogic::kTagLoop, viewLoop);
    runButton = commandButton(KV_KEY("run_online"), KvConsoleLogic::kTagRunOnline, viewLoop);
    runButton->resize(kRunButtonWidth, kRunButtonHeight);
}

void KvMainViewController::buildMotorPanel()
{
    const int h = KvViewInit::captionHeight();
    viewMotorLose = panel();
    // Both buttons are centred vertically in the motor panel, side by side with kRightInset
    // between them.
    const int y = (L::kMotorHeight - h) / 2;
    commandButton(KV_KEY("motor_off"), KvConsoleLogic::kTagMotorOff, viewMotorLose)
        ->setGeometry(kRightInset, y, kMotorButtonWidth, h);
    commandButton(KV_KEY("read_angle"), KvConsoleLogic::kTagReadAngle, viewMotorLose)
        ->setGeometry(kRightInset + kMotorButtonWidth + kRightInset, y, kMotorButtonWidth, h);
}

void KvMainViewController::buildMusicPanel()
{
    viewMusic = new KvMusicPanel(dragView);
    // The panel's controls go through the console's gate like every other.
    connect(viewMusic, &KvMusicPanel::commandRequested, this, [this](int tag) {
        // A checkable music control goes through switchToggled, so a refused toggle flips back;
        // any other control is a plain click to the logic.
        QAbstractButton *sender = viewMusic->buttonWithTag(tag);
        if (sender && sender->isCheckable())
            switchToggled(sender, tag, sender->isChecked());
        else
            consoleLogic->buttonClick(tag);
    });
}

void KvMainViewController::buildOpenAndSavePanel()
{
    viewOpenAndSave = panel();
    const int width = KvImageTitleButton::kDefaultWidth;
    const int height = KvImageTitleButton::kDefaultHeight;
    const int x = (L::kRightWidth - width) / 2;
    int y = L::kFileButtonTop;
    for (const auto &[key, image, tag] :
         {std::tuple(KV_KEY("open_action"), QStringLiteral("open-file"),
                     int(KvConsoleLogic::kTagOpenAction)),
          std::tuple(KV_KEY("save_action"), QStringLiteral("save-file"),
                     int(KvConsoleLogic::kTagSaveAction)),
          std::tuple(KV_KEY("integrate_action"), QStringLiteral("integ-file"),
                     int(KvConsoleLogic::kTagIntegrateAction))}) {
        // The three file buttons stack with kFileButtonGap between them.
        imageCommandButton(QRect(x, y, width, height), key, image, tag, viewOpenAndSave);
        y += height + L::kFileButtonGap;
    }
    // After the loop y is one file-button gap past the last button; that gap is swapped for
    // kTotalTimeGap.
    y += L::kTotalTimeGap - L::kFileButtonGap;
    QLabel *total = caption(KV_KEY("total_time"), viewOpenAndSave);
    // The caption is right-aligned just left of the grey value box, which ends at the buttons'
    // right edge.
    total->setGeometry(x, y, width - kTotalTimeWidth - 10, L::kTotalTimeHeight);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totalTimeLabel = new QLabel(QStringLiteral("0s"), viewOpenAndSave);
    totalTimeLabel->setAlignment(Qt::AlignCenter);
    totalTimeLabel->setStyleSheet(greyValueStyle(kTotalTimeRadius));
    totalTimeLabel->setFont(KvViewInit::systemFontOfSize(12));
    totalTimeLabel->setGeometry(x + width - kTotalTimeWidth, y + 1, kTotalTimeWidth, 20);
}

void KvMainViewController::buildCenter()
{
    viewCenter = new KvCenterScrollView(dragView);
    // rows holds one row per servo, and rows[i] is servo i + 1's row; showRow, showDeviation and
    // servoControls all rely on this.
    rows = KvTools::initSliderTextViewSuperView(viewCenter->centerView(), this);
}

void KvMainViewController::buildFilePathBar()
{
    viewFilePath = panel(KvBackGroundView::White);
    viewFilePath->setCornerRadius(kFilePathRadius);
    viewFilePath->setFillColor(kFilePathYellow);
    filePathLabel = KvViewInit::labelWithString(QString(), viewFilePath,
                                                KvViewInit::systemFontOfSize(12), kPathText);
    saveReminder = new UILabel(viewFilePath);
    saveReminder->setAlignment(Qt::AlignCenter);
    saveReminder->setFont(KvViewInit::systemFontOfSize(kReminderFontSize));
    saveReminder->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
    // The reminder starts hidden; setSaveReminder hands it the action count and the move flag.
    saveReminder->hide();
}

void KvMainViewController::buildTable()
{
    // The table reads the logic's records directly, and a row's play button plays that row through
    // the logic.
    table = new KvActionTableView(*consoleLogic, dragView);
    connect(table, &KvActionTableView::playClicked, this,
            [this](qsizetype row) { consoleLogic->play(row); });
}

// ---- placing -----------------------------------------------------------------

void KvMainViewController::placePanels()
{
    // placed is recomputed from the current size each time. The drop area is resized to cover the
    // whole screen before the columns are placed from it.
    placed = L::forSize(size(), KvViewInit::captionHeight());
    dragView->setGeometry(rect());
    placeLeftColumn();
    placeRightColumn();
    placeBottom();
    viewCenter->setGeometry(placed.center);
}

void KvMainViewController::placeLeftColumn()
{
    viewLanguage->setGeometry(placed.language);
    viewReSet->setGeometry(placed.reset);
    viewSteeringDeviation->setGeometry(placed.deviation);
    viewBoxsSteering->setGeometry(placed.boxes);
}

void KvMainViewController::placeRightColumn()
{
    viewOnline->setGeometry(placed.online);
    viewNotline->setGeometry(placed.serial);
    viewActions->setGeometry(placed.actions);
    viewTime->setGeometry(placed.time);
    viewLoop->setGeometry(placed.loop);
    viewMotorLose->setGeometry(placed.motor);
    viewMusic->setGeometry(placed.music);
    viewOpenAndSave->setGeometry(placed.openAndSave);

    // The loop row is centred vertically and follows the caption's width.
    const int captionWidth = loopCaption->fontMetrics().horizontalAdvance(loopCaption->text()) + 2;
    loopCaption->setGeometry(kLoopCaptionX, 0, captionWidth, L::kLoopHeight);
    // For example, a caption advance of 40 gives a width of 42 and puts the switch at 15 + 42 + 5
    // = 62. The run button then sits 5 pixels past the switch's right edge.
    const int switchX = kLoopCaptionX + captionWidth + 5;
    switchLoop->move(switchX, (L::kLoopHeight - KvSwitch::kHeight) / 2);
    runButton->move(switchX + KvSwitch::kWidth + 5, (L::kLoopHeight - kRunButtonHeight) / 2);
}

void KvMainViewController::placeBottom()
{
    viewFilePath->setGeometry(placed.filePath);
    const int barHeight = placed.filePath.height();
    // The path label is centred vertically, and its width is half the bar but never more than 600.
    filePathLabel->setGeometry(12, (barHeight - kPathLabelHeight) / 2,
                               qMin(kPathLabelWidth * 3, placed.filePath.width() / 2),
                               kPathLabelHeight);
    // The reminder spans the whole bar, so its centred text sits in the bar's middle.
    saveReminder->setGeometry(0, (barHeight - kReminderHeight) / 2, placed.filePath.width(),
                              kReminderHeight);
    // The path is elided again to fit the label's new width.
    showFilePath();
    table->setGeometry(placed.table);
}

void KvMainViewController::resizeEvent(QResizeEvent *event)
{
    KvScreen::resizeEvent(event);
    placePanels();
}

void KvMainViewController::applyTexts()
{
    // Each caption gets its localized text and a font of at most size 13 that fits its current
    // width.
    for (const auto &[label, key] : std::as_const(captions)) {
        label->setText(KvLocalized(key));
        label->setFont(
            KvViewInit::systemFontFitting(label->text(), kCaptionFontSize, label->width()));
    }
    viewSteeringDeviation->setTitle(KvLocalized(KV_KEY("servo_deviation")));
    switchLoop->setAccessibleName(KvLocalized(KV_KEY("loop")));
    timeField->setAccessibleName(KvLocalized(KV_KEY("action_time")));
    groupBox->setAccessibleName(KvLocalized(KV_KEY("action_group")));
    viewCenter->setAccessibleName(KvLocalized(KV_KEY("servo_panel")));
    saveReminder->setText(KvLocalized(KV_KEY("save_file_tips")));
    showLinkLabel();
    // The loop row is placed again, because its caption's width follows the new text.
    if (viewLoop)
        placeRightColumn();
}

// ---- set-up and showing -------------------------------------------------------

void KvMainViewController::finishSetUp()
{
    // The logic's data is loaded first, then the serial ports, then the group box is set from the
    // logic.
    KvScreen::finishSetUp();
    consoleLogic->initData();
    serial->initPortManager();
    initBind();
}

void KvMainViewController::initBind()
{
    // Shows the logic's current action field as the group box text.
    setGroupText(consoleLogic->action);
}

void KvMainViewController::showEvent(QShowEvent *event)
{
    KvScreen::showEvent(event);
    // A spontaneous show, such as a restored window, is not a switch of screens, so only
    // programmatic shows reach the logic, matching hideEvent.
    if (event->spontaneous())
        return;
    consoleLogic->viewWillAppear();
    consoleLogic->viewDidAppear();
}

void KvMainViewController::hideEvent(QHideEvent *event)
{
    KvScreen::hideEvent(event);
    // A minimised window hides its screens too; only a switch of screens counts.
    if (!event->spontaneous())
        consoleLogic->viewDidDisappear();
}

// ---- commands -----------------------------------------------------------------

void KvMainViewController::buttonClick(QAbstractButton *sender)
{
    // Every button's tag and checked state go to the logic, which decides what the command does.
    consoleLogic->buttonClick(KvTag::of(sender), sender->isChecked());
}

void KvMainViewController::buttonBoxClick(VAColorCheckbox *box)
{
    // The box's tag minus kTagServoCheckBase is the servo ID, so a box tagged base + 5 shows or
    // hides servo 5's row.
    showRow(KvTag::of(box) - KvTags::kTagServoCheckBase, box->isChecked());
}

void KvMainViewController::showRow(int servoId, bool shown)
{
    // IDs outside 1 to rows.size() are ignored. The box is set as well, so calls from the logic
    // keep the box and the row in step.
    if (servoId < 1 || servoId > rows.size())
        return;
    checks[servoId - 1]->setChecked(shown);
    rows[servoId - 1]->setVisible(shown);
}

QAbstractButton *KvMainViewController::controlWithTag(int tag) const
{
    // A linear search that returns the first command control with the tag, or nullptr if none has
    // it.
    for (QAbstractButton *control : commandControls) {
        if (KvTag::of(control) == tag)
            return control;
    }
    return nullptr;
}

void KvMainViewController::sliderTextFieldView(KvSliderTextFieldView *row, int value, int type)
{
    // A row's change reaches the logic under the row's servo ID, with value and type passed on
    // unchanged.
    consoleLogic->sliderTextFieldView(row->servoId(), value, type);
}

void KvMainViewController::returnDataArray(const Value &value)
{
    // Only a list of KvPwmModel records is taken, together with the dropped file's path; any other
    // kind of value is ignored.
    if (const auto *records = std::get_if<QList<KvPwmModel>>(&value))
        consoleLogic->returnDataArray(*records, dragView->filePath);
}

// ---- KvConsoleView ------------------------------------------------------------

KvTools::ServoControls KvMainViewController::servoControls() const
{
    // Controls in row order, so control i is servo i + 1's row.
    KvTools::ServoControls controls;
    controls.reserve(rows.size());
    for (const KvSliderTextFieldView *row : rows)
        controls.append(row);
    return controls;
}

QString KvMainViewController::actionTimeText() const
{
    return timeField->text();
}

void KvMainViewController::setActionTimeText(const QString &text)
{
    // Equal text does nothing. Otherwise the text is set with the field's signals blocked, so
    // nothing goes back to the logic.
    if (timeField->text() == text)
        return;
    const QSignalBlocker quiet(timeField);
    timeField->setText(text);
}

void KvMainViewController::setGroupText(const QString &text)
{
    if (groupBox->currentText() == text)
        return;
    const QSignalBlocker quiet(groupBox);
    // A text that is one of the groups selects that item. The edit text is set anyway so that a
    // text outside the list still shows, and blocked signals keep groupTextDidChange from firing.
    const int index = groupBox->findText(text);
    if (index >= 0)
        groupBox->setCurrentIndex(index);
    groupBox->setEditText(text);
}

void KvMainViewController::setTotalTimeText(const QString &text)
{
    totalTimeLabel->setText(text);
}

void KvMainViewController::reloadTable()
{
    // This and the following methods pass the logic's changes to the table, which draws the rows.
    table->reloadTable();
}

void KvMainViewController::actionsInserted(qsizetype first, qsizetype count)
{
    table->actionsInserted(first, count);
}

void KvMainViewController::actionsRemoved(qsizetype first, qsizetype count)
{
    table->actionsRemoved(first, count);
}

void KvMainViewController::actionsChanged(qsizetype first, qsizetype last)
{
    table->actionsChanged(first, last);
}

void KvMainViewController::selectRow(qsizetype row)
{
    table->selectRow(row);
}

void KvMainViewController::scrollToRow(qsizetype row)
{
    table->scrollToRow(row);
}

void KvMainViewController::showPlayButton(qsizetype row)
{
    table->showPlayButton(row);
}

void KvMainViewController::setFilePathText(const QString &path)
{
    // The full path is kept for the tooltip and the accessible name; the label shows an elided
    // copy.
    filePath = path;
    filePathLabel->setToolTip(path);
    filePathLabel->setAccessibleName(path);
    showFilePath();
}

void KvMainViewController::showFilePath()
{
    filePathLabel->setText(
        KvViewInit::elidedPath(filePath, filePathLabel->fontMetrics(), filePathLabel->width()));
}

void KvMainViewController::restoreRow(int servoId, bool shown, const QPoint &place)
{
    if (servoId < 1 || servoId > rows.size())
        return;
    // The row and its check box follow shown. Only a shown row moves to place, so a hidden row
    // keeps its old position.
    showRow(servoId, shown);
    if (shown)
        rows[servoId - 1]->move(place);
}

void KvMainViewController::setSaveReminder(qsizetype actionCount, bool move)
{
    saveReminder->actionCount = actionCount;
    saveReminder->setMove(move);
}

void KvMainViewController::setAllRowsShown(bool shown)
{
    // Goes through showRow, so each check box follows its row.
    for (int servoId = 1; servoId <= rows.size(); ++servoId)
        showRow(servoId, shown);
}

void KvMainViewController::setSelectAllTitle(const QString &titleKey)
{
    if (QAbstractButton *button = controlWithTag(KvConsoleLogic::kTagSelectAll))
        KvHoverBehaviour::of(button)->setTitleKey(titleKey);
}

void KvMainViewController::setEveryRow(bool deviation, const QString &value)
{
    KvTools::sendReSetAllSteer(deviation ? QStringLiteral("sliderSmall") : QStringLiteral("slider"),
                               value, rows);
}

void KvMainViewController::showDeviation(int servoId, int value)
{
    if (servoId < 1 || servoId > rows.size())
        return;
    KvSliderTextFieldView *row = rows[servoId - 1];
    // Sets the row's deviation text, then starts its shake.
    row->setDeviationText(QString::number(value));
    row->setShake(true);
}

void KvMainViewController::showActionInRows(const QString &actionText)
{
    KvTools::sendSetAngleWithSliderViews(rows, actionText);
}

bool KvMainViewController::isMusicSwitchOn() const
{
    return viewMusic->isSwitchOn();
}

bool KvMainViewController::isLoopSwitchOn() const
{
    return switchLoop->isChecked();
}

void KvMainViewController::musicCommand(int tag)
{
    viewMusic->command(tag);
}

void KvMainViewController::showLinkState(bool connected)
{
    // The indicator's image follows the link state and pulses on each change; showLinkLabel picks
    // the label text.
    indicator->setImageName(connected ? QStringLiteral("connect") : QStringLiteral("disconnect"));
    linkConnected = connected;
    showLinkLabel();
    indicator->pulse();
}

void KvMainViewController::showBoardUnusable(bool unusable)
{
    boardUnusable = unusable;
    showLinkLabel();
}

void KvMainViewController::showLinkLabel()
{
    // A connected link wins over an unusable board, so the unusable text shows only while the link
    // is disconnected.
    const QString key = linkConnected   ? KV_KEY("wire_connect")
                        : boardUnusable ? KV_KEY("usb_unusable")
                                        : KV_KEY("wire_disconnect");
    labelLink->setText(KvLocalized(key));
}

void KvMainViewController::setRunButtonTitle(const QString &titleKey)
{
    KvHoverBehaviour::of(runButton)->setTitleKey(titleKey);
}

void KvMainViewController::showDownloadBusy(bool busy)
{
    // While busy, the download button turns grey with the progress title; otherwise it is orange
    // with the download title. update() repaints it with the new colour.
    downloadButton->hover()->setLayerColor(busy ? kBusyGrey : KvHoverBehaviour::kOrange);
    downloadButton->setMyTitle(busy ? KV_KEY("progress") : KV_KEY("download"));
    downloadButton->update();
}

// ---- SerialPanelView -----------------------------------------------------------

void KvMainViewController::setButtonWirelessTitle(const QString &titleKey)
{
    KvHoverBehaviour::of(buttonWireless)->setTitleKey(titleKey);
}

void KvMainViewController::setButtonWirelessEnabled(bool enabled)
{
    buttonWireless->setEnabled(enabled);
}

void KvMainViewController::setImageWirelessState(const QString &imageName)
{
    imageWirelessState->setPixmap(
        KvTools::pixmapNamed(imageName, kWirelessImageFrame.size(), devicePixelRatioF()));
}

void KvMainViewController::setBoxCOMEntries(const QStringList &portNames, int selectedIndex)
{
    // The box is refilled with its signals blocked, so filling it sends nothing to the serial
    // controller.
    const QSignalBlocker quiet(boxCOM);
    boxCOM->clear();
    boxCOM->addItems(portNames);
    boxCOM->setCurrentIndex(selectedIndex);
}

void KvMainViewController::setBoxCOMEnabled(bool enabled)
{
    boxCOM->setEnabled(enabled);
}

void KvMainViewController::setBoxBpsEntries(const QList<qint32> &baudRates, int selectedIndex)
{
    const QSignalBlocker quiet(boxBps);
    boxBps->clear();
    // Each item keeps its rate as item data, which the activated handler in buildSerialPanel reads
    // back.
    for (const qint32 rate : baudRates)
        boxBps->addItem(QString::number(rate), rate);
    boxBps->setCurrentIndex(selectedIndex);
}

void KvMainViewController::setBoxBpsEnabled(bool enabled)
{
    boxBps->setEnabled(enabled);
}

void KvMainViewController::showRunStateCaption()
{
    // The run button's title follows the logic's run state.
    setRunButtonTitle(consoleLogic->runStopped() ? KV_KEY("run_online") : KV_KEY("stop_running"));
}

void KvMainViewController::enterIdleRunState()
{
    // Going idle is left to the logic, which stops the online run.
    consoleLogic->stopOnlineRun();
}
