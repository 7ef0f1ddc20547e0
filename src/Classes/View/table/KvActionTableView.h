#pragma once

#include "Classes/Logic/console/KvActionListView.h"

#include <QColor>
#include <QString>
#include <QTableView>

#include <array>

class KvActionTableModel;
class KvConsoleLogic;
class KvPlayButtonDelegate;
class QAction;
class QMenu;
class QToolButton;

// A console's action table: the list of its logic, one row selected at a
// time, the play button on the shown row and the copy-and-paste menu. The
// console's screen forwards the table calls of KvConsoleView to it. What the
// user selects goes to the logic; what the logic selects does not come back.
class KvActionTableView : public QTableView, public KvActionListView
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 24;
    static constexpr int kHeaderHeight = 26;
    static constexpr int kHeaderPadding = 4;
    static constexpr int kIdWidth = 50;
    static constexpr int kTimeWidth = 70; // at least; wider when the header needs it
    static constexpr int kPlayWidth = 40;
    static constexpr int kFontSize = 13;
    // The look of the table's scroll view, "KvTableScrollView".
    static constexpr qreal kCornerRadius = 6;
    static constexpr int kBorderWidth = 1;
    // The border and white padding around the header and rows: with the
    // padding the square corners of the header and rows stay inside the
    // rounded border.
    static constexpr int kInnerPadding = 2;
    static constexpr int kFrameWidth = kBorderWidth + kInnerPadding;
    static constexpr int kScrollBarAllowance = 20; // a horizontal scroll bar, in any style
    static inline const QColor kBorderColor{187, 187, 187};
    static inline const QColor kBackgroundColor{255, 255, 255};
    static inline const QColor kSelectionColor{255, 177, 70};
    static inline const QColor kSelectedTextColor{30, 30, 30};
    static inline const QColor kTextColor{64, 64, 64};

    explicit KvActionTableView(KvConsoleLogic &logic, QWidget *parent = nullptr);

    // The height in which the header and this many whole rows show.
    static constexpr int heightShowing(int rows)
    {
        return 2 * kFrameWidth + kHeaderHeight + rows * kRowHeight + kScrollBarAllowance;
    }

    using QTableView::edit; // edit(index) stays at hand next to the override below

    KvActionTableModel *tableModel() const { return actionModel; }
    KvPlayButtonDelegate *playButtonDelegate() const { return playDelegate; }
    // The play button over the shown row's play cell; hidden when no row shows it.
    QToolButton *playButton() const { return buttonPlay; }

    // The list was replaced: shows it anew.
    void reloadTable() override;
    // The list changed as told: the rows follow one by one.
    void actionsInserted(qsizetype first, qsizetype count) override;
    void actionsRemoved(qsizetype first, qsizetype count) override;
    void actionsChanged(qsizetype first, qsizetype last) override;
    // Selects row (-1: none) without reporting it to the logic, and without
    // scrolling. It hides QTableView::selectRow on purpose: that one reports.
    void selectRow(qsizetype row) override;
    void scrollToRow(qsizetype row) override;
    // Only row's play button is visible; -1 hides them all.
    void showPlayButton(qsizetype row) override;

    // The context menu, its paste items enabled only when an action was
    // copied and there is a row to paste next to.
    QMenu *menuTable();
    // Items of the screen's (undo, redo) at the menu's end, after a separator.
    void appendMenuActions(const QList<QAction *> &actions);
    // The menu's switch between whole actions and what each changes.
    QAction *changesOnlyAction() const { return changesOnlyItem; }
    // The soft start's choices: off, then each speed of KvSoftStart.
    QList<QAction *> softStartActions() const;

Q_SIGNALS:
    void playClicked(qsizetype row);

protected:
    bool event(QEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void selectionChanged(const QItemSelection &selected,
                          const QItemSelection &deselected) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct MenuItem
    {
        QString titleKey;
        QAction *item = nullptr;
    };

    void setUpLook();
    void setUpColumns();
    void fitTimeColumn();
    void buildMenu();
    void buildSoftStartMenu();
    void retranslateSoftStart();
    void retranslate();
    // Selects the row of index as a click of the user would, reporting it to the logic.
    void selectRowAsUser(const QModelIndex &index);
    qsizetype selectedRow() const;
    void makePlayButton();
    // Puts the play button over its row's cell, or hides it.
    void placePlayButton();
    // Where row's play cell is in the viewport.
    QRect playCellRect(qsizetype row) const;
    // Names the button after its row; only when the row changed unless forced
    // (a lookup of the language reads the preferences, too slow for every layout).
    void namePlayButton(bool force = false);

    KvConsoleLogic &logic;
    KvActionTableModel *actionModel;
    KvPlayButtonDelegate *playDelegate;
    QToolButton *buttonPlay = nullptr;
    qsizetype namedRow = -1; // the row the button's name tells
    QMenu *menu = nullptr;
    QAction *changesOnlyItem = nullptr;
    QMenu *softStartMenu = nullptr;
    std::array<MenuItem, 4> menuItems;
    bool selectingForLogic = false;
};
