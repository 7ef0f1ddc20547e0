#pragma once

#include "Classes/Logic/KvConsoleView.h"
#include "Classes/VC/KvScreen.h"

#include <memory>

class BRNumberField;
class KvActionTableView;
class KvBoardPanel;
class KvCommandControls;
class KvConsoleLogic;
class KvDeviationPanel;
class KvDragView;
class KvFilePanel;
class KvFilePathBar;
class KvImageTitleButton;
class KvLinkPanel;
class KvListEditPanel;
class KvPulseImageView;
class KvRunPanel;
class QAbstractButton;
class QComboBox;
class QLabel;
class UILabel;

// What both action consoles are made of: a drop area under everything, the
// action table, and the panels for editing the list, files, the online run,
// the board's action groups, deviations, the link and the file path. It
// answers the console logic for all of these; a console screen adds its
// servo controls (and whatever else it has), and places the panels.
class KvConsoleScreen : public KvScreen, public KvConsoleView
{
    Q_OBJECT
public:
    ~KvConsoleScreen() override;

    KvConsoleLogic &consoleLogic() const { return *logicObject; }

    KvActionTableView *tableView() const { return table; }
    QComboBox *boxGroup() const;
    BRNumberField *texttime() const;
    QLabel *labelActionstimeShow() const;
    QLabel *lableFilePath() const;
    UILabel *labelsave_file_tips() const;
    KvPulseImageView *linkIndicator() const;
    QLabel *linkLabel() const;
    KvImageTitleButton *buttonDownload() const;
    // The control of a tag (buttons and switches), or none.
    QAbstractButton *controlWithTag(int tag) const;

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
    bool isLoopSwitchOn() const override;
    void showLinkState(bool connected) override;
    void showBoardUnusable(bool unusable) override;
    void setRunButtonTitle(const QString &titleKey) override;
    void showDownloadBusy(bool busy) override;

protected:
    KvConsoleScreen(const QString &titleKey, QWidget *parent);

    // Takes the screen's logic (made with this screen as its view) and lays
    // the drop area. Called once, from the screen's constructor, before the
    // panels are added.
    template <class Logic> Logic &adoptLogic(std::unique_ptr<Logic> logic)
    {
        Logic &typed = *logic;
        logicObject = std::move(logic);
        buildDropArea();
        return typed;
    }

    // The shared panels, each added once, in the order Tab visits them; every
    // console has them all.
    void addDeviationPanel(int width);
    void addLinkPanel(int width, int height);
    void addBoardPanel(int width);
    void addListEditPanel(int width);
    void addRunPanel();
    void addFilePanel(int width);
    void addFilePathBar();
    void addTable();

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
    void buildDropArea();

    std::unique_ptr<KvConsoleLogic> logicObject;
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
};
