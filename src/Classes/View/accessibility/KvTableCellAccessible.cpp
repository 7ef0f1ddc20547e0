/*
 * Describes one place of a table by its row and column, reading the view and its model anew on
 * each query, so a place reports whatever now sits at those coordinates. A row or column of -1
 * selects header or corner behaviour: text from headerData, geometry from the header sections, and
 * the ColumnHeader, RowHeader or Pane role. Only real cells offer the table cell and action
 * interfaces; the action toggles selection by calling back into the table interface of the parent.
 * The view is held by a guarding pointer, so once it is destroyed every place is invalid.
 */
#include "KvTableCellAccessible.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

KvTableCellAccessible::KvTableCellAccessible(QTableView *view, int row, int column)
    : view(view), row(row), column(column)
{
}

bool KvTableCellAccessible::isValid() const
{
    if (!view || !view->model())
        return false;
    const QAbstractItemModel *model = view->model();
    // Only upper bounds are checked, since -1 stands for a header; a place beyond rows removed
    // from the model turns invalid.
    return row < model->rowCount(view->rootIndex()) &&
           column < model->columnCount(view->rootIndex());
}

QObject *KvTableCellAccessible::object() const
{
    // A place is no object of its own: the accessibility cache keys
    // interfaces by object, and the view's key is the view's.
    return nullptr;
}

QAccessibleInterface *KvTableCellAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(view.data());
}

QModelIndex KvTableCellAccessible::index() const
{
    return view->model()->index(row, column, view->rootIndex());
}

QString KvTableCellAccessible::headerText(int role) const
{
    if (isCell())
        return index().data(role).toString();
    // The corner has no text.
    if (row < 0 && column < 0)
        return {};
    return row < 0 ? view->model()->headerData(column, Qt::Horizontal, role).toString()
                   : view->model()->headerData(row, Qt::Vertical, role).toString();
}

QString KvTableCellAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    switch (t) {
    case QAccessible::Name: {
        const QString name = headerText(Qt::AccessibleTextRole);
        // The accessible text is preferred, the shown text used without it: a cell showing "9600"
        // with no accessible text is named "9600".
        return name.isEmpty() ? headerText(Qt::DisplayRole) : name;
    }
    case QAccessible::Description:
        return headerText(Qt::AccessibleDescriptionRole);
    default:
        return {};
    }
}

// An edit as the cell's editor makes it, through the model.
void KvTableCellAccessible::setText(QAccessible::Text t, const QString &text)
{
    // Only cells can be edited, and only as their Name or Value.
    if (!isValid() || !isCell() || (t != QAccessible::Name && t != QAccessible::Value))
        return;
    // A cell the model does not mark editable is left as it is; setData writes with the model's
    // default edit role.
    if (index().flags() & Qt::ItemIsEditable)
        view->model()->setData(index(), text);
}

// In the view's coordinates.
QRect KvTableCellAccessible::localRect() const
{
    // visualRect is in the viewport's coordinates; adding the viewport's position gives the
    // view's.
    if (isCell())
        return view->visualRect(index()).translated(view->viewport()->pos());
    const QHeaderView *top = view->horizontalHeader();
    const QHeaderView *side = view->verticalHeader();
    // A section's position is taken within the header's viewport, so scrolling is included, then
    // shifted by the header's position in the view.
    if (row < 0 && column >= 0)
        return QRect(top->sectionViewportPosition(column), 0, top->sectionSize(column),
                     top->height())
            .translated(top->pos());
    if (column < 0 && row >= 0)
        return QRect(0, side->sectionViewportPosition(row), side->width(), side->sectionSize(row))
            .translated(side->pos());
    // The corner has no rectangle of its own, which rect reports as null.
    return {};
}

QRect KvTableCellAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect local = localRect();
    // Moving by the view's origin on screen turns view coordinates into global ones.
    return local.isNull() ? QRect() : local.translated(view->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role KvTableCellAccessible::role() const
{
    if (isCell())
        return QAccessible::Cell;
    if (row < 0 && column < 0)
        return QAccessible::Pane;
    return row < 0 ? QAccessible::ColumnHeader : QAccessible::RowHeader;
}

QAccessible::State KvTableCellAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const QRect local = localRect();
    const QWidget *shownIn = isCell()  ? view->viewport()
                             : row < 0 ? static_cast<QWidget *>(view->horizontalHeader())
                                       : view->verticalHeader();
    // A place is invisible when its widget is hidden, when it has no size, or when scrolling has
    // moved it outside its widget: a cell scrolled above the viewport gets a rectangle that does
    // not meet the viewport's geometry.
    state.invisible =
        !shownIn->isVisible() || local.isEmpty() || !shownIn->geometry().intersects(local);
    // Headers and the corner report only validity and visibility.
    if (!isCell())
        return state;
    const QModelIndex at = index();
    const Qt::ItemFlags flags = at.flags();
    const QAbstractItemView::SelectionMode mode = view->selectionMode();
    state.selectable = (flags & Qt::ItemIsSelectable) && mode != QAbstractItemView::NoSelection;
    state.focusable = state.selectable;
    state.multiSelectable = mode == QAbstractItemView::MultiSelection;
    state.extSelectable = mode == QAbstractItemView::ExtendedSelection;
    state.selected = isSelected();
    // The keyboard's cell has the focus only while the table has it.
    state.focused = view->hasFocus() && view->currentIndex() == at;
    state.editable = bool(flags & Qt::ItemIsEditable);
    // A check box counts as checkable only on a cell that can also be selected.
    state.checkable = (flags & Qt::ItemIsUserCheckable) && (flags & Qt::ItemIsSelectable);
    state.checked = at.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return state;
}

void *KvTableCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Headers and the corner offer no further interfaces.
    if (!isCell())
        return nullptr;
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

bool KvTableCellAccessible::isSelected() const
{
    return isValid() && isCell() && view->selectionModel() &&
           view->selectionModel()->isSelected(index());
}

QList<QAccessibleInterface *> KvTableCellAccessible::columnHeaderCells() const
{
    QAccessibleInterface *owner = parent();
    QAccessibleTableInterface *table = owner ? owner->tableInterface() : nullptr;
    // The header is found through the parent's table interface, so a parent without one gives an
    // empty list.
    QAccessibleInterface *header = table ? table->cellAt(-1, column) : nullptr;
    return header ? QList{header} : QList<QAccessibleInterface *>{};
}

QList<QAccessibleInterface *> KvTableCellAccessible::rowHeaderCells() const
{
    QAccessibleInterface *owner = parent();
    QAccessibleTableInterface *table = owner ? owner->tableInterface() : nullptr;
    QAccessibleInterface *header = table ? table->cellAt(row, -1) : nullptr;
    return header ? QList{header} : QList<QAccessibleInterface *>{};
}

QStringList KvTableCellAccessible::actionNames() const
{
    return {toggleAction()};
}

void KvTableCellAccessible::doAction(const QString &actionName)
{
    QAccessibleInterface *owner = parent();
    QAccessibleTableInterface *table = owner ? owner->tableInterface() : nullptr;
    if (!isValid() || !table || actionName != toggleAction())
        return;
    // A view that selects single items is treated as selecting rows, as select does.
    const bool rows = view->selectionBehavior() != QAbstractItemView::SelectColumns;
    // Whether this cell is selected decides whether its whole row or column is unselected or
    // selected.
    if (isSelected())
        rows ? table->unselectRow(row) : table->unselectColumn(column);
    else
        rows ? table->selectRow(row) : table->selectColumn(column);
}
