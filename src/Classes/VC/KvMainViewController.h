#pragma once

#include "Classes/Logic/KvConsoleLogicOf.h"
#include "Classes/Logic/KvConsoleView.h"
#include "Classes/Logic/SerialPanelView.h"
#include "Classes/View/background/KvDragViewDelegate.h"
#include "Classes/View/slider/KvSliderTextFieldViewDelegate.h"
#include "KvMainLayout.h"
#include "KvScreen.h"

#include <QList>

class BRNumberField;
class KvActionTableView;
class KvBackGroundView;
class KvCenterScrollView;
class KvDragView;
class KvImageTitleButton;
class KvMusicPanel;
class KvPulseImageView;
class KvSliderTextFieldView;
class KvSwitch;
class QAbstractButton;
class QComboBox;
class QLabel;
class QPushButton;
class SerialLinkController;
class UILabel;
class VAColorCheckbox;

// The normal action console: 40 servo rows in a movable grid, the action
// list in a table, the board's action groups, the serial link, deviations
// and music. The logic (state, gate, commands, replies) is
// KvConsoleLogicOf<KvPwmModel>; this screen builds the panels, forwards the
// controls' tags to it and shows what it asks for.
class KvMainViewController : public KvScreen,
                             public KvConsoleView,
                             public SerialPanelView,
                             public KvSliderTextFieldViewDelegate,
                             public KvDragViewDelegate
{
    Q_OBJECT
public:
    explicit KvMainViewController(QWidget *parent = nullptr);
    ~KvMainViewController() override;

    KvConsoleLogicOf<KvPwmModel> &logic() const { return *consoleLogic; }
    SerialLinkController *serialLink() const { return serial; }

    // The command dispatcher of the controls: the tag of sender.
    void buttonClick(QAbstractButton *sender);
    // A servo check box: shows or hides its row.
    void buttonBoxClick(VAColorCheckbox *box);
    // The row of servoId (from 1) and its check box, shown or hidden.
    void showRow(int servoId, bool shown);

    const QList<KvSliderTextFieldView *> &arraySliderTextViews() const { return rows; }
    const QList<VAColorCheckbox *> &arraySliderTextCheckViews() const { return checks; }
    KvActionTableView *tableView() const { return table; }
    QComboBox *boxGroup() const { return groupBox; }
    BRNumberField *texttime() const { return timeField; }
    QLabel *labelActionstimeShow() const { return totalTimeLabel; }
    QLabel *lableFilePath() const { return filePathLabel; }
    UILabel *labelsave_file_tips() const { return saveReminder; }
    KvPulseImageView *linkIndicator() const { return indicator; }
    QLabel *linkLabel() const { return labelLink; }
    KvImageTitleButton *buttonDownload() const { return downloadButton; }
    // The control of a tag (buttons and switches), or none.
    QAbstractButton *controlWithTag(int tag) const;
    const KvMainLayout &layoutNow() const { return placed; }

    // KvConsoleView
    KvTools::ServoControls servoControls() const override;
    QString actionTimeText() const override;
    void setActionTimeText(const QString &text) override;
    void setGroupText(const QString &text) override;
    void setTotalTimeText(const QString &text) override;
    void reloadTable() override;
    void actionsInserted(qsizetype first, qsizetype count) override;
    void actionsRemoved(qsizetype first, qsizetype count) override;
    void actionsChanged(qsizetype first, qsizetype last) override;
    void selectRow(qsizetype row) override;
    void scrollToRow(qsizetype row) override;
    void showPlayButton(qsizetype row) override;
    void setFilePathText(const QString &path) override;
    void restoreRow(int servoId, bool shown, const QPoint &place) override;
    void setSaveReminder(qsizetype actionCount, bool move) override;
    void setAllRowsShown(bool shown) override;
    void setSelectAllTitle(const QString &titleKey) override;
    void setEveryRow(bool deviation, const QString &value) override;
    void showDeviation(int servoId, int value) override;
    void showActionInRows(const QString &actionText) override;
    bool isMusicSwitchOn() const override;
    bool isLoopSwitchOn() const override;
    void musicCommand(int tag) override;
    void showLinkState(bool connected) override;
    void showBoardUnusable(bool unusable) override;
    void setRunButtonTitle(const QString &titleKey) override;
    void showDownloadBusy(bool busy) override;

    // SerialPanelView
    void setButtonWirelessTitle(const QString &titleKey) override;
    void setButtonWirelessEnabled(bool enabled) override;
    void setImageWirelessState(const QString &imageName) override;
    void setBoxCOMEntries(const QStringList &portNames, int selectedIndex) override;
    void setBoxCOMEnabled(bool enabled) override;
    void setBoxBpsEntries(const QList<qint32> &baudRates, int selectedIndex) override;
    void setBoxBpsEnabled(bool enabled) override;
    void showRunStateCaption() override;
    void enterIdleRunState() override;

    // KvSliderTextFieldViewDelegate
    void sliderTextFieldView(KvSliderTextFieldView *row, int value, int type) override;

    // KvDragViewDelegate
    void returnDataArray(const Value &value) override;

protected:
    void finishSetUp() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The panels, each built with its controls.
    void initUI();
    KvBackGroundView *panel(int type = 0);
    void buildLanguagePanel();
    void buildResetPanel();
    void buildDeviationPanel();
    void buildBoxesPanel();
    void buildOnlinePanel();
    void buildSerialPanel();
    void buildActionsPanel();
    void buildTimePanel();
    void buildLoopPanel();
    void buildMotorPanel();
    void buildMusicPanel();
    void buildOpenAndSavePanel();
    void buildCenter();
    void buildFilePathBar();
    void buildTable();
    // A caption button that sends its tag to the dispatcher.
    QPushButton *commandButton(const QString &titleKey, int tag, QWidget *panel);
    KvImageTitleButton *imageCommandButton(const QRect &frame, const QString &titleKey,
                                           const QString &image, int tag, QWidget *panel);
    KvSwitch *commandSwitch(int tag, QWidget *panel);
    // A switch's every change (click, keyboard, assistive tool) goes to the
    // dispatcher; one the gate refuses is undone, so the switch shows what holds.
    void switchToggled(QAbstractButton *control, int tag, bool on);
    QLabel *caption(const QString &titleKey, QWidget *panel);
    void applyTexts();
    void showLinkLabel();
    // Places every panel and the controls whose places depend on the sizes.
    void placePanels();
    void placeLeftColumn();
    void placeRightColumn();
    void placeActionsPanel();
    void placeBottom();
    void initBind();
    void sendRowsHome();
    // The path label: the whole path when it fits, else the file's name first.
    void showFilePath();

    std::unique_ptr<KvConsoleLogicOf<KvPwmModel>> consoleLogic;
    SerialLinkController *serial = nullptr;
    KvMainLayout placed;
    QList<QPair<QLabel *, QString>> captions; // labels and their keys

    KvDragView *dragView = nullptr;
    KvBackGroundView *viewLanguage = nullptr;
    KvBackGroundView *viewReSet = nullptr;
    KvBackGroundView *viewSteeringDeviation = nullptr;
    KvBackGroundView *viewBoxsSteering = nullptr;
    KvBackGroundView *viewOnline = nullptr;
    KvBackGroundView *viewNotline = nullptr;
    KvBackGroundView *viewActions = nullptr;
    KvBackGroundView *viewTime = nullptr;
    KvBackGroundView *viewLoop = nullptr;
    KvBackGroundView *viewMotorLose = nullptr;
    KvMusicPanel *viewMusic = nullptr;
    KvBackGroundView *viewOpenAndSave = nullptr;
    KvBackGroundView *viewFilePath = nullptr;
    KvCenterScrollView *viewCenter = nullptr;

    QList<KvSliderTextFieldView *> rows;
    QList<VAColorCheckbox *> checks;
    QList<QAbstractButton *> commandControls;
    KvPulseImageView *indicator = nullptr;
    QLabel *labelLink = nullptr;
    bool linkConnected = false;
    bool boardUnusable = false;
    QLabel *imageWirelessState = nullptr;
    QPushButton *buttonWireless = nullptr;
    QComboBox *boxCOM = nullptr;
    QComboBox *boxBps = nullptr;
    QComboBox *groupBox = nullptr;
    KvImageTitleButton *downloadButton = nullptr;
    BRNumberField *timeField = nullptr;
    QPushButton *runButton = nullptr;
    QLabel *loopCaption = nullptr;
    KvSwitch *switchLoop = nullptr;
    QLabel *totalTimeLabel = nullptr;
    QLabel *filePathLabel = nullptr;
    QString filePath; // in full; the label may show it shortened
    UILabel *saveReminder = nullptr;
    KvActionTableView *table = nullptr;
};
