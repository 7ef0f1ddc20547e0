#pragma once

#include "Classes/Logic/console/KvConsoleView.h"
#include "Classes/VC/KvScreen.h"
#include "Classes/VC/console/KvCommandControls.h"
#include "Classes/VC/console/KvFilePanel.h"
#include "Classes/View/slider/KvSliderTextFieldViewDelegate.h"

#include <memory>

class KvActionTimeField;
class KvActionTableView;
class KvBoardPanel;
class KvConsoleLogic;
class KvConsoleShortcuts;
class KvConsoleClipboard;
class KvConsoleUndo;
class KvDeviationPanel;
class KvDragView;
class KvFilePathBar;
class KvImageTitleButton;
class KvLinkPanel;
class KvListEditPanel;
class KvPulseImageView;
class KvRunPanel;
class KvSliderTextFieldView;
class QAbstractButton;
class QComboBox;
class QLabel;
class UILabel;

// What both action consoles are made of: a drop area under everything, the
// action table, and the panels for editing the list, files, the online run,
// the board's action groups, deviations, the link and the file path. It
// answers the console logic for all of these and for the servo controls,
// whose moves it hands to the logic; a console screen makes its servo
// controls (and whatever else it has), and places the panels.
class KvConsoleScreen : public KvScreen, public KvConsoleView, public KvSliderTextFieldViewDelegate
{
    Q_OBJECT
public:
    ~KvConsoleScreen() override;

    KvConsoleLogic &consoleLogic() const { return *logicObject; }
    KvConsoleUndo &undoHistory() const { return *undo; }
    KvConsoleClipboard &clipboardActions() const { return *clipboard; }

    KvActionTableView *tableView() const { return table; }
    QComboBox *boxGroup() const;
    KvActionTimeField *texttime() const { return timeField; }
    QLabel *labelActionstimeShow() const { return totalTimeLabel; }
    QLabel *lableFilePath() const;
    UILabel *labelsave_file_tips() const;
    // None on a screen without the link panel.
    KvPulseImageView *linkIndicator() const;
    QLabel *linkLabel() const;
    KvImageTitleButton *buttonDownload() const;
    // The control of a tag (buttons and switches), or none.
    QAbstractButton *controlWithTag(int tag) const;

    const QList<KvSliderTextFieldView *> &servoRows() const { return rows; }

    // KvConsoleView: the servo controls, in servo order.
    KvTools::ServoControls servoControls() const override;
    void setEveryRow(bool deviation, const QString &value) override;
    void showDeviation(int servoId, int value) override;
    void showActionInRows(const QString &actionText) override;

    // KvSliderTextFieldViewDelegate: a servo control moved.
    void sliderTextFieldView(KvSliderTextFieldView *row, int value, int type) override;

    // KvConsoleView: the parts every console shows alike.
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
    void setSaveReminder(qsizetype actionCount, bool move) override;
    void showNotice(const QString &text) override;
    bool isLoopSwitchOn() const override;
    void showLinkState(bool connected) override;
    void showBoardUnusable(bool unusable) override;
    void setRunButtonTitle(const QString &titleKey) override;
    void showDownloadBusy(bool busy) override;

protected:
    KvConsoleScreen(const QString &titleKey, KvCommandControls::Look look, QWidget *parent);

    // Takes the screen's logic (made with this screen as its view) and lays
    // the drop area. Called once, from the screen's constructor, before the
    // panels are added.
    template <class Logic> Logic &adoptLogic(std::unique_ptr<Logic> logic)
    {
        Logic &typed = *logic;
        logicObject = std::move(logic);
        buildUndo();
        buildDropArea();
        return typed;
    }

    // The shared panels, each added once, in the order Tab visits them. A
    // screen without the link panel shows the link itself.
    void addDeviationPanel(int width);
    void addLinkPanel(int width, int height);
    void addBoardPanel(int width);
    void addListEditPanel(int width);
    void addRunPanel();
    void addFilePanel(int width, KvFilePanel::TotalTime totalTime);
    // A screen's own panel in place of the list-editing panel, and the one
    // that shows the total time when the file panel does not.
    template <class Panel> Panel *useListEditPanel(Panel *panel)
    {
        listEditView = panel;
        timeField = panel->texttime();
        return panel;
    }
    void useTotalTime(KvFilePanelView *view, QLabel *label);
    void addFilePathBar();
    void addTable();

    // The servo controls, made by the screen with itself as their delegate.
    void setServoRows(QList<KvSliderTextFieldView *> servoRows) { rows = std::move(servoRows); }

    KvDragView *dropArea() const { return dragView; }
    KvCommandControls &commands() const { return *commandControls; }
    KvListEditPanel *listEditPanel() const { return listEdit; }
    KvFilePanel *filePanel() const { return files; }
    KvRunPanel *runPanel() const { return run; }
    KvBoardPanel *boardPanel() const { return board; }
    KvDeviationPanel *deviationPanel() const { return deviation; }
    KvLinkPanel *linkPanel() const { return link; }
    KvFilePathBar *filePathBar() const { return pathBar; }

    void finishSetUp() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // A servo control's move waiting for the logic.
    struct PendingMove
    {
        int servoId = 0;
        int type = 0;
        int value = 0;
    };

    void buildDropArea();
    void buildUndo();
    void handOnMoves();

    std::unique_ptr<KvConsoleLogic> logicObject;
    KvConsoleUndo *undo = nullptr;           // a child
    KvConsoleClipboard *clipboard = nullptr; // the table's child
    KvConsoleShortcuts *shortcuts = nullptr; // a child
    KvCommandControls::Look look;
    KvListEditView *listEditView = nullptr;
    KvActionTimeField *timeField = nullptr;
    KvFilePanelView *totalTimeView = nullptr;
    QLabel *totalTimeLabel = nullptr;
    KvCommandControls *commandControls = nullptr;
    KvDragView *dragView = nullptr;
    KvActionTableView *table = nullptr;
    KvListEditPanel *listEdit = nullptr;
    KvFilePanel *files = nullptr;
    KvRunPanel *run = nullptr;
    KvBoardPanel *board = nullptr;
    KvDeviationPanel *deviation = nullptr;
    KvLinkPanel *link = nullptr;
    KvFilePathBar *pathBar = nullptr;
    QList<KvSliderTextFieldView *> rows;
    QList<PendingMove> pendingMoves; // in the order the controls first moved
};
