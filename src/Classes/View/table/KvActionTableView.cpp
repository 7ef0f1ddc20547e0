#include "KvActionTableView.h"
#include "Classes/Logic/list/KvActionListEditor.h"

#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/Logic/console/KvConsoleLogic.h"
#include "Classes/Logic/run/KvSoftStart.h"
#include "Classes/View/accessibility/KvTableAccessible.h"
#include "Classes/View/factory/KvToolsMenu.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/image/KvToolsImages.h"
#include "Classes/View/table/KvActionTableHeader.h"
#include "Classes/View/table/KvActionTableModel.h"
#include "Classes/View/table/KvActionTableScrollBar.h"
#include "Classes/View/table/KvPlayButtonDelegate.h"
#include "Classes/View/table/KvTableTextDelegate.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kFrameWidth = KvActionTableView::kFrameWidth;

QString rgb(const QColor &color)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

// Style sheets only on the few-part widgets: on the table itself one would
// run for every cell of every paint, several times the cost of the paint.
QString headerStyleSheet()
{
    using View = KvActionTableView;
    return QStringLiteral("QHeaderView::section { background: %1; color: %2; border: none;"
                          " border-bottom: %3px solid %4; padding: 0px %5px; }")
        .arg(rgb(View::kBackgroundColor), rgb(View::kTextColor))
        .arg(View::kBorderWidth)
        .arg(rgb(View::kBorderColor))
        .arg(View::kHeaderPadding);
}

QString editorStyleSheet()
{
    using View = KvActionTableView;
    return QStringLiteral("QLineEdit { border: %1px solid %2; padding: 0px 2px;"
                          " selection-background-color: %2; selection-color: %3; }")
        .arg(View::kBorderWidth)
        .arg(rgb(View::kSelectionColor), rgb(View::kSelectedTextColor));
}

QPalette tablePalette(QPalette palette)
{
    using View = KvActionTableView;
    // The same when the window is not active: the selected row is the one
    // the console's commands work on.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, View::kBackgroundColor);
        palette.setColor(group, QPalette::Window, View::kBackgroundColor);
        palette.setColor(group, QPalette::Text, View::kTextColor);
        palette.setColor(group, QPalette::Highlight, View::kSelectionColor);
        palette.setColor(group, QPalette::HighlightedText, View::kSelectedTextColor);
    }
    return palette;
}

} // namespace

KvActionTableView::KvActionTableView(KvConsoleLogic &logic, QWidget *parent)
    : QTableView(parent), logic(logic), actionModel(new KvActionTableModel(logic, this)),
      playDelegate(new KvPlayButtonDelegate(this))
{
    // Before anything makes the table's interface: Qt's own leaves out the
    // play button laid over the cells, and has a hidden table's cell focused.
    KvTableAccessible::installFactory();
    setHorizontalHeader(new KvActionTableHeader(this));
    {
        // Setting the model reports the new selection model's (empty) selection.
        const QScopedValueRollback guard(selectingForLogic, true);
        setModel(actionModel);
    }
    setItemDelegateForColumn(KvActionTableModel::Play, playDelegate);
    for (const int column : {KvActionTableModel::ID, KvActionTableModel::Action, KvActionTableModel::Time})
        setItemDelegateForColumn(column, new KvTableTextDelegate(this));
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(DoubleClicked | EditKeyPressed);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setCornerButtonEnabled(false);
    // Tab leaves the table (to its play button, then on) instead of walking its cells.
    setTabKeyNavigation(false);
    setVerticalScrollMode(ScrollPerPixel);
    setUpLook();
    setUpColumns();
    buildMenu();
    makePlayButton();
    setAccessibleName(KvLocalized(KV_KEY("action_list")));
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this,
            &KvActionTableView::retranslate);
}

void KvActionTableView::setUpLook()
{
    setFont(KvViewInit::systemFontOfSize(kFontSize));
    setPalette(tablePalette(palette()));
    setShowGrid(false);
    // The frame's width makes room for the border and padding that event() draws.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(kFrameWidth);
    horizontalHeader()->setStyleSheet(headerStyleSheet());
    setVerticalScrollBar(new KvActionTableScrollBar(this));
    // A scroll bar is repainted whenever its handle moves; see-through, it
    // had the table's rounded frame and the screen behind repainted with it.
    // It lies inside the frame's white fill, so filling it in the same white
    // changes no pixel.
    for (QScrollBar *bar : {verticalScrollBar(), horizontalScrollBar()})
        bar->setAutoFillBackground(true);
}

bool KvActionTableView::event(QEvent *event)
{
    if (event->type() != QEvent::Paint)
        return QTableView::event(event);
    // In place of the square frame (and the scroll bars' corner, which the
    // white fill covers): the rounded look of the table's scroll view.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal half = kBorderWidth / 2.0;
    const QRectF outline = QRectF(rect()).adjusted(half, half, -half, -half);
    painter.setPen(QPen(kBorderColor, kBorderWidth));
    painter.setBrush(kBackgroundColor);
    painter.drawRoundedRect(outline, kCornerRadius, kCornerRadius);
    return true;
}

void KvActionTableView::setUpColumns()
{
    QHeaderView *rows = verticalHeader();
    rows->hide();
    // Fixed, equal rows: the view places any row by arithmetic, so thousands
    // of actions cost nothing to lay out.
    rows->setMinimumSectionSize(0);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(kRowHeight);

    QHeaderView *columns = horizontalHeader();
    columns->setSectionsClickable(false);
    columns->setSectionsMovable(false);
    columns->setHighlightSections(false);
    columns->setStretchLastSection(false);
    columns->setFixedHeight(kHeaderHeight);
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setSectionResizeMode(KvActionTableModel::Action, QHeaderView::Stretch);
    columns->resizeSection(KvActionTableModel::ID, kIdWidth);
    columns->resizeSection(KvActionTableModel::Play, kPlayWidth);
    fitTimeColumn();
}

void KvActionTableView::fitTimeColumn()
{
    // Some languages' header is wider than the times below it.
    const QString title =
        actionModel->headerData(KvActionTableModel::Time, Qt::Horizontal).toString();
    const int titleWidth =
        horizontalHeader()->fontMetrics().horizontalAdvance(title) + 2 * kHeaderPadding;
    horizontalHeader()->resizeSection(KvActionTableModel::Time, std::max(kTimeWidth, titleWidth));
}

void KvActionTableView::buildMenu()
{
    menu = new QMenu(this);
    const std::array<std::pair<QString, int>, 4> items{{
        {KV_KEY("copy_action"), KvConsoleLogic::kMenuCopy},
        {KV_KEY("copy_action_up"), KvConsoleLogic::kMenuCopyUp},
        {KV_KEY("copy_action_down"), KvConsoleLogic::kMenuCopyDown},
        {KV_KEY("copy_action_update"), KvConsoleLogic::kMenuCopyUpdate},
    }};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto &[key, tag] = items[i];
        QAction *item = KvTools::menuItemWithTitle(
            KvLocalized(key), [this](int tag) { logic.menuclick(tag); }, QString(), tag, menu);
        menu->addAction(item);
        menuItems[i] = {key, item};
    }
    menu->addSeparator();
    changesOnlyItem = menu->addAction(KvLocalized(KV_KEY("show_changes_only")));
    changesOnlyItem->setCheckable(true);
    connect(changesOnlyItem, &QAction::toggled, actionModel,
            &KvActionTableModel::setShowsChangesOnly);
    buildSoftStartMenu();
}

// One choice per speed, the chosen one checked; the preference is shared
// by both consoles and read when a run or a play starts.
void KvActionTableView::buildSoftStartMenu()
{
    softStartMenu = menu->addMenu(QString());
    auto *choices = new QActionGroup(softStartMenu);
    QList<int> speeds{0};
    speeds.append(KvSoftStart::kSpeedChoices);
    for (const int speed : speeds) {
        QAction *item = softStartMenu->addAction(QString());
        item->setData(speed);
        item->setCheckable(true);
        choices->addAction(item);
        connect(item, &QAction::triggered, this, [speed] { KvSoftStart::setMaxSpeed(speed); });
    }
    // Another console may have chosen meanwhile.
    connect(softStartMenu, &QMenu::aboutToShow, this, [this] {
        for (QAction *item : softStartMenu->actions())
            item->setChecked(item->data().toInt() == KvSoftStart::maxSpeed());
    });
    retranslateSoftStart();
}

QList<QAction *> KvActionTableView::softStartActions() const { return softStartMenu->actions(); }

void KvActionTableView::retranslateSoftStart()
{
    softStartMenu->setTitle(KvLocalized(KV_KEY("soft_start")));
    for (QAction *item : softStartMenu->actions()) {
        const int speed = item->data().toInt();
        item->setText(speed == 0 ? KvLocalized(KV_KEY("soft_start_off"))
                                 : KvLocalized(KV_KEY("soft_start_speed")).arg(speed));
    }
}

void KvActionTableView::makePlayButton()
{
    buttonPlay = new QToolButton(viewport());
    buttonPlay->setAutoRaise(true);
    buttonPlay->setFocusPolicy(Qt::TabFocus);
    buttonPlay->setCursor(Qt::PointingHandCursor);
    const QSize side(KvPlayButtonDelegate::kButtonSize, KvPlayButtonDelegate::kButtonSize);
    buttonPlay->setIconSize(side);
    buttonPlay->setIcon(KvTools::iconNamed(KvPlayButtonDelegate::kImageName, side));
    buttonPlay->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"
                                             " QToolButton:focus { border: 1px solid %1;"
                                             " border-radius: 3px; }")
                                  .arg(rgb(kTextColor)));
    buttonPlay->hide();
    connect(buttonPlay, &QToolButton::clicked, this,
            [this] { Q_EMIT playClicked(playDelegate->shownRow()); });
}

void KvActionTableView::placePlayButton()
{
    if (!buttonPlay)
        return; // the view lays itself out while the model is being set
    const qsizetype row = playDelegate->shownRow();
    if (row < 0 || row >= actionModel->rowCount()) {
        buttonPlay->hide();
        return;
    }
    buttonPlay->setGeometry(KvPlayButtonDelegate::buttonRect(playCellRect(row)));
    namePlayButton();
    buttonPlay->show();
}

// Not visualRect(): it lays the view out first, at every row that comes or
// goes (an update lays it out twice), where the rows' fixed height places a
// row by arithmetic. The layout runs later anyway and places the button again.
QRect KvActionTableView::playCellRect(qsizetype row) const
{
    const int height = verticalHeader()->defaultSectionSize();
    return {columnViewportPosition(KvActionTableModel::Play),
            int(row) * height - verticalHeader()->offset(), columnWidth(KvActionTableModel::Play),
            height};
}

void KvActionTableView::namePlayButton(bool force)
{
    if (!force && namedRow == playDelegate->shownRow())
        return;
    namedRow = playDelegate->shownRow();
    const QString name =
        KvLocalized(KV_KEY("play_action")).arg(playDelegate->shownRow() + 1);
    buttonPlay->setAccessibleName(name);
    buttonPlay->setToolTip(name);
}

void KvActionTableView::updateGeometries()
{
    QTableView::updateGeometries();
    placePlayButton();
}

void KvActionTableView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    placePlayButton();
}

void KvActionTableView::retranslate()
{
    setAccessibleName(KvLocalized(KV_KEY("action_list")));
    namePlayButton(true);
    for (const MenuItem &entry : menuItems)
        entry.item->setText(KvLocalized(entry.titleKey));
    changesOnlyItem->setText(KvLocalized(KV_KEY("show_changes_only")));
    retranslateSoftStart();
    actionModel->retranslate();
    fitTimeColumn();
}

void KvActionTableView::appendMenuActions(const QList<QAction *> &actions)
{
    menu->addSeparator();
    menu->addActions(actions);
}

QMenu *KvActionTableView::menuTable()
{
    // Everything after "copy_action" pastes next to a row. An empty list
    // has no row, but text can still be pasted into it.
    const bool hasRows = actionModel->rowCount() > 0;
    menuItems[0].item->setEnabled(hasRows);
    const bool copied = hasRows && logic.hasModelCopy();
    for (std::size_t i = 1; i < menuItems.size(); ++i)
        menuItems[i].item->setEnabled(copied);
    return menu;
}

void KvActionTableView::reloadTable()
{
    // A reset drops the selection; that is not the user's doing.
    const QScopedValueRollback guard(selectingForLogic, true);
    actionModel->reload();
    placePlayButton();
}

// Rows coming and going move or drop the selection; that is not the user's doing.
void KvActionTableView::actionsInserted(qsizetype first, qsizetype count)
{
    const QScopedValueRollback guard(selectingForLogic, true);
    actionModel->actionsInserted(int(first), int(count));
    placePlayButton();
}

void KvActionTableView::actionsRemoved(qsizetype first, qsizetype count)
{
    const QScopedValueRollback guard(selectingForLogic, true);
    actionModel->actionsRemoved(int(first), int(count));
    placePlayButton();
}

void KvActionTableView::actionsChanged(qsizetype first, qsizetype last)
{
    actionModel->actionsChanged(int(first), int(last));
}

void KvActionTableView::selectRow(qsizetype row)
{
    const QScopedValueRollback guard(selectingForLogic, true);
    if (row < 0 || row >= actionModel->rowCount()) {
        selectionModel()->clearSelection();
        return;
    }
    // Scrolling is the logic's own call (scrollToRow).
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    // The keyboard's cell keeps its column; after a reload it is the action
    // text, the cell an edit key most likely means.
    const int column =
        currentIndex().isValid() ? currentIndex().column() : int(KvActionTableModel::Action);
    selectionModel()->setCurrentIndex(actionModel->index(int(row), column),
                                      QItemSelectionModel::ClearAndSelect |
                                          QItemSelectionModel::Rows);
    setAutoScroll(scrolls);
}

void KvActionTableView::scrollToRow(qsizetype row)
{
    if (row < 0 || row >= actionModel->rowCount())
        return;
    // The scroll bar's range follows the rows only when the view is laid
    // out: a row just added at the end would stay out of reach until then.
    executeDelayedItemsLayout();
    scrollTo(actionModel->index(int(row), 0));
}

void KvActionTableView::showPlayButton(qsizetype row)
{
    playDelegate->setShownRow(row);
    placePlayButton();
}

void KvActionTableView::selectionChanged(const QItemSelection &selected,
                                         const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (!selectingForLogic)
        logic.listEditor().tableSelectionDidChange(selectedRow());
}

qsizetype KvActionTableView::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void KvActionTableView::selectRowAsUser(const QModelIndex &index)
{
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
}

bool KvActionTableView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!QTableView::edit(index, trigger, event))
        return false;
    // The text stays where the cell showed it while it is typed.
    if (auto *editor = qobject_cast<QLineEdit *>(indexWidget(index))) {
        editor->setAlignment(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>());
        editor->setStyleSheet(editorStyleSheet());
    }
    return true;
}

void KvActionTableView::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Mouse) {
        // The event may come from the header too; only a row is selected.
        const QPoint inViewport = viewport()->mapFromGlobal(at);
        const QModelIndex index =
            viewport()->rect().contains(inViewport) ? indexAt(inViewport) : QModelIndex();
        if (index.isValid())
            selectRowAsUser(index);
    } else if (const qsizetype row = selectedRow(); row >= 0) {
        const QRect cell = visualRect(actionModel->index(int(row), KvActionTableModel::Action));
        at = viewport()->mapToGlobal(cell.bottomLeft());
    }
    // popup(), not exec(): no nested event loop runs under this handler while
    // the menu's items reload the table.
    menuTable()->popup(at);
}
