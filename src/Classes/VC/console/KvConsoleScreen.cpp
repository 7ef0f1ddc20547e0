/*
 * Assembles a console from its logic, an undo history, command controls and panels that all sit on
 * one drop area. It then answers the logic's view calls by forwarding each one to the panel or
 * table that shows it. The calls must come in order: adoptLogic builds the undo history, the drop
 * area and the command controls, then the add functions make the panels, then finishSetUp binds
 * the keys and fills the data. Servo-control moves are merged per servo and move type, and handed
 * to the logic only after the current input returns.
 */
#include "KvConsoleScreen.h"

#include "Base/KvAfterInput.h"
#include "Classes/Logic/console/KvConsoleLogic.h"
#include "Classes/VC/console/KvBoardPanel.h"
#include "Classes/VC/console/KvCommandControls.h"
#include "Classes/VC/console/KvConsoleClipboard.h"
#include "Classes/VC/console/KvConsoleShortcuts.h"
#include "Classes/VC/console/KvConsoleUndo.h"
#include "Classes/VC/console/KvDeviationPanel.h"
#include "Classes/VC/console/KvFilePanel.h"
#include "Classes/VC/console/KvFilePathBar.h"
#include "Classes/VC/console/KvLinkPanel.h"
#include "Classes/VC/console/KvListEditPanel.h"
#include "Classes/VC/console/KvRunPanel.h"
#include "Classes/View/background/KvDragView.h"
#include "Classes/View/factory/KvToolsServoRows.h"
#include "Classes/View/slider/KvSliderTextFieldView.h"
#include "Classes/View/table/KvActionTableView.h"

#include <QShowEvent>

#include <utility>

KvConsoleScreen::KvConsoleScreen(const QString &titleKey, KvCommandControls::Look look,
                                 QWidget *parent)
    : KvScreen(titleKey, true, parent, Panels::Own), look(look)
{
}

KvConsoleScreen::~KvConsoleScreen()
{
    // A run sends through the serial panel's link from its own thread, and
    // the panels, the table above all, call into the logic: the run ends
    // first, then the panels go.
    if (logicObject)
        logicObject->finishRuns();
    // Deleting the drop area here removes every panel and the table while logicObject is still
    // alive. Left to the QWidget base, these children would be deleted only after the members, the
    // logic among them, were destroyed.
    delete dragView;
}

void KvConsoleScreen::buildUndo()
{
    // The history must exist before addTable, which puts its undo and redo actions into the
    // table's menu.
    undo = new KvConsoleUndo(*logicObject, this);
}

void KvConsoleScreen::buildDropArea()
{
    // Every panel lies on the drop area, so that a file dropped anywhere on
    // the screen, the table included, reaches it.
    dragView = new KvDragView(this);
    // Every add function dereferences commandControls, so they can only run after this.
    commandControls = new KvCommandControls(*logicObject, look, this);
}

void KvConsoleScreen::addDeviationPanel(int width)
{
    deviation = new KvDeviationPanel(*commandControls, width, dragView);
}

void KvConsoleScreen::addLinkPanel(int width, int height)
{
    link = new KvLinkPanel(*commandControls, width, height, dragView);
}

void KvConsoleScreen::addBoardPanel(int width)
{
    board = new KvBoardPanel(*commandControls, *logicObject, width, dragView);
}

void KvConsoleScreen::addListEditPanel(int width)
{
    // useListEditPanel also records the panel as the list-edit view and takes its time field,
    // which texttime and actionTimeText depend on.
    listEdit = useListEditPanel(
        new KvListEditPanel(*commandControls, *logicObject, width, dragView));
}

void KvConsoleScreen::addRunPanel()
{
    run = new KvRunPanel(*commandControls, dragView);
}

void KvConsoleScreen::addFilePanel(int width, KvFilePanel::TotalTime totalTime)
{
    files = new KvFilePanel(*commandControls, width, totalTime, dragView);
    // When the file panel hides the total time, the screen must call useTotalTime with another
    // view, because setTotalTimeText uses totalTimeView.
    if (totalTime == KvFilePanel::TotalTime::Shown)
        useTotalTime(files, files->labelActionstimeShow());
}

void KvConsoleScreen::useTotalTime(KvFilePanelView *view, QLabel *label)
{
    totalTimeView = view;
    totalTimeLabel = label;
}

void KvConsoleScreen::addFilePathBar()
{
    pathBar = new KvFilePathBar(*commandControls, dragView);
}

void KvConsoleScreen::addTable()
{
    table = new KvActionTableView(*logicObject, dragView);
    KvConsoleLogic &logic = *logicObject;
    // The lambda holds the logic by reference. That reference stays valid because the destructor
    // deletes the table before logicObject goes.
    connect(table, &KvActionTableView::playClicked, this,
            [&logic](qsizetype row) { logic.play(row); });
    clipboard = new KvConsoleClipboard(logic, table);
    // The clipboard's actions go first in the menu, then undo and redo. undo must already be built
    // at this point.
    table->appendMenuActions(clipboard->actions());
    table->appendMenuActions({undo->undoAction(), undo->redoAction()});
    dragView->tableView = table;
}

// ---- set-up and showing -------------------------------------------------------

void KvConsoleScreen::finishSetUp()
{
    // The base runs first. The shortcuts are made only once, so a second call adds no duplicate
    // keys, and only after every panel exists, so each tag can find its button.
    KvScreen::finishSetUp();
    // Once every panel is there.
    if (!shortcuts)
        shortcuts = new KvConsoleShortcuts(this, [this](int tag) { return controlWithTag(tag); });
    // The data is filled after all panels exist, because the logic's first view calls reach them.
    logicObject->initData();
    setGroupText(logicObject->groupText());
}

void KvConsoleScreen::showEvent(QShowEvent *event)
{
    KvScreen::showEvent(event);
    // A show that comes from the window system, such as restoring a minimised window, is skipped.
    // This way the appear calls follow only shows made by the application.
    if (event->spontaneous())
        return;
    logicObject->viewWillAppear();
    logicObject->viewDidAppear();
}

void KvConsoleScreen::hideEvent(QHideEvent *event)
{
    KvScreen::hideEvent(event);
    // A minimised window hides its screens too; only a switch of screens counts.
    if (!event->spontaneous())
        logicObject->viewDidDisappear();
}

// ---- controls -------------------------------------------------------------------

QComboBox *KvConsoleScreen::boxGroup() const { return board->boxGroup(); }
QLabel *KvConsoleScreen::lableFilePath() const { return pathBar->lableFilePath(); }
UILabel *KvConsoleScreen::labelsave_file_tips() const { return pathBar->labelsave_file_tips(); }
KvPulseImageView *KvConsoleScreen::linkIndicator() const
{
    // linkLabel uses the same check; both return null on a screen without the link panel.
    return link ? link->linkIndicator() : nullptr;
}

QLabel *KvConsoleScreen::linkLabel() const { return link ? link->linkLabel() : nullptr; }
KvImageTitleButton *KvConsoleScreen::buttonDownload() const { return board->buttonDownload(); }

QAbstractButton *KvConsoleScreen::controlWithTag(int tag) const
{
    return commandControls->controlWithTag(tag);
}

// ---- servo controls -------------------------------------------------------------

KvTools::ServoControls KvConsoleScreen::servoControls() const
{
    KvTools::ServoControls controls;
    controls.reserve(rows.size());
    // The rows are copied one to one, in the same order, so entry i is servo i+1.
    for (const KvSliderTextFieldView *row : rows)
        controls.append(row);
    return controls;
}

void KvConsoleScreen::setEveryRow(bool deviation, const QString &value)
{
    KvTools::setEveryRowValue(deviation ? QStringLiteral("sliderSmall") : QStringLiteral("slider"),
                              value, rows);
}

void KvConsoleScreen::showDeviation(int servoId, int value)
{
    // servoId is 1-based: with 16 rows, servo 16 shows in rows[15], while 0 and 17 are ignored.
    if (servoId < 1 || servoId > rows.size())
        return;
    KvSliderTextFieldView *row = rows[servoId - 1];
    row->setDeviationText(QString::number(value));
    row->setShake(true);
}

void KvConsoleScreen::showActionInRows(const QString &actionText)
{
    KvTools::showActionOnRows(rows, actionText);
}

void KvConsoleScreen::sliderTextFieldView(KvSliderTextFieldView *row, int value, int type)
{
    // The logic takes the moves once the input has returned (the first
    // deviation move asks a question), the newest value of each control
    // only: a drag whose first move asks is that one move, not the question
    // and then the rest of the drag.
    const int servoId = row->servoId();
    // Example: a drag on servo 3 sends 10, 20 and then 30 before the input returns. The first
    // value appends an entry and the next two overwrite it, so the logic gets one call, with 30.
    // Another servo or another type gets its own entry.
    for (PendingMove &pending : pendingMoves) {
        if (pending.servoId == servoId && pending.type == type) {
            pending.value = value;
            return;
        }
    }
    // Only the first pending move schedules handOnMoves, so each batch is handed on once.
    if (pendingMoves.isEmpty())
        KvTools::afterInput(this, [this] { handOnMoves(); });
    pendingMoves.append({servoId, type, value});
}

void KvConsoleScreen::handOnMoves()
{
    // std::exchange empties the list before the loop runs. A move that arrives while the logic
    // handles one, for example during its question, therefore starts a new batch with its own
    // scheduled hand-on, instead of changing the list being looped over.
    for (const PendingMove &move : std::exchange(pendingMoves, {}))
        logicObject->sliderTextFieldView(move.servoId, move.value, move.type);
}

// ---- KvConsoleView ------------------------------------------------------------

QString KvConsoleScreen::actionTimeText() const { return listEditView->actionTimeText(); }
void KvConsoleScreen::setActionTimeText(const QString &text)
{
    listEditView->setActionTimeText(text);
}
void KvConsoleScreen::setGroupText(const QString &text) { board->setGroupText(text); }
// totalTimeView is set by addFilePanel with TotalTime::Shown, or by useTotalTime.
void KvConsoleScreen::setTotalTimeText(const QString &text) { totalTimeView->setTotalTimeText(text); }
void KvConsoleScreen::reloadTable() { table->reloadTable(); }

void KvConsoleScreen::actionsInserted(qsizetype first, qsizetype count)
{
    table->actionsInserted(first, count);
}

void KvConsoleScreen::actionsRemoved(qsizetype first, qsizetype count)
{
    table->actionsRemoved(first, count);
}

void KvConsoleScreen::actionsChanged(qsizetype first, qsizetype last)
{
    // Changes are given as a first and last row rather than a count, and passed on as they come.
    table->actionsChanged(first, last);
}

void KvConsoleScreen::selectRow(qsizetype row) { table->selectRow(row); }
void KvConsoleScreen::scrollToRow(qsizetype row) { table->scrollToRow(row); }
void KvConsoleScreen::showPlayButton(qsizetype row) { table->showPlayButton(row); }
void KvConsoleScreen::setFilePathText(const QString &path) { pathBar->setFilePathText(path); }

void KvConsoleScreen::setSaveReminder(qsizetype actionCount, bool move)
{
    pathBar->setSaveReminder(actionCount, move);
}

void KvConsoleScreen::showNotice(const QString &text) { pathBar->showNotice(text); }

bool KvConsoleScreen::isLoopSwitchOn() const { return run->isLoopSwitchOn(); }
void KvConsoleScreen::showLinkState(bool connected) { link->showLinkState(connected); }
void KvConsoleScreen::showBoardUnusable(bool unusable) { link->showBoardUnusable(unusable); }
void KvConsoleScreen::setRunButtonTitle(const QString &titleKey) { run->setRunButtonTitle(titleKey); }
void KvConsoleScreen::showDownloadBusy(bool busy) { board->showDownloadBusy(busy); }
