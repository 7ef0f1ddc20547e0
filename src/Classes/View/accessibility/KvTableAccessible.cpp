/*
 * Builds the accessible tree of every table view: a grid of places numbered row by row, with one
 * leading row for the column headers and one leading column for the row headers, followed by one
 * more child, the viewport. Place interfaces are made on demand, registered with Qt's
 * accessibility cache and remembered in places by number; the set is dropped when the column count
 * changes and on destruction. The table interface answers from the view's model and selection
 * model, and select turns a request to select a row or column into what a click would do.
 */
#include "KvTableAccessible.h"

#include "KvTableCellAccessible.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

namespace {

QAccessibleInterface *tableFactory(const QString &className, QObject *object)
{
    // Answer for the most derived class only, not for each base class asked after it.
    auto *view = qobject_cast<QTableView *>(object);
    if (!view || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    return new KvTableAccessible(view); // Qt's accessibility cache owns it
}

// The header section under a point given in global coordinates; -1 for none.
int sectionAt(const QHeaderView *header, const QPoint &global)
{
    const QPoint local = header->mapFromGlobal(global);
    // A hidden header, or a point outside it, counts as no section, so the point is then looked
    // for among the cells.
    if (!header->isVisible() || !header->rect().contains(local))
        return -1;
    // logicalIndexAt gives the model's column or row, not its visual position, and -1 past the
    // last section.
    return header->logicalIndexAt(local);
}

} // namespace

KvTableAccessible::KvTableAccessible(QTableView *view) : QAccessibleWidget(view, QAccessible::Table)
{
}

KvTableAccessible::~KvTableAccessible()
{
    forgetPlaces();
}

void KvTableAccessible::installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(tableFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QTableView *KvTableAccessible::view() const
{
    return static_cast<QTableView *>(widget());
}

int KvTableAccessible::rowCount() const
{
    // Without a model there are no rows or columns, so the tree holds only the corner place and
    // the viewport.
    return view()->model() ? view()->model()->rowCount(view()->rootIndex()) : 0;
}

int KvTableAccessible::columnCount() const
{
    return view()->model() ? view()->model()->columnCount(view()->rootIndex()) : 0;
}

int KvTableAccessible::childCount() const
{
    // The one more child is the viewport, always last.
    return placeCount() + 1;
}

QAccessibleInterface *KvTableAccessible::child(int index) const
{
    // placeCount itself is a valid index, the viewport's, hence the > test.
    if (index < 0 || index > placeCount())
        return nullptr;
    if (index == placeCount())
        return QAccessible::queryAccessibleInterface(view()->viewport());
    // A place is found by its number, which means another place once the
    // columns change.
    if (placesColumns != placeColumns()) {
        forgetPlaces();
        placesColumns = placeColumns();
    }
    if (const QAccessible::Id id = places.value(index))
        return QAccessible::accessibleInterface(id);
    // With 3 model columns placeColumns is 4: index 0 is the corner (-1, -1), 2 the header of
    // column 1, 4 the header of row 0 and 5 cell (0, 0).
    auto *place =
        new KvTableCellAccessible(view(), index / placeColumns() - 1, index % placeColumns() - 1);
    places.insert(index, QAccessible::registerAccessibleInterface(place));
    return place;
}

void KvTableAccessible::forgetPlaces() const
{
    // Each place was registered with the cache, so it is deleted through the cache by its id.
    for (const QAccessible::Id id : std::as_const(places))
        QAccessible::deleteAccessibleInterface(id);
    places.clear();
}

int KvTableAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // The viewport is matched by its object before any cast, since it is no place.
    if (child->object() == view()->viewport())
        return placeCount();
    const auto *place = dynamic_cast<const KvTableCellAccessible *>(child);
    // A place of another view, or one now past the model's size, has no number here.
    if (!place || place->owner() != view() || !place->isValid())
        return -1;
    // The inverse of child's numbering: cell (0, 0) with 3 columns is (0 + 1) * 4 + 0 + 1 = 5.
    return (place->rowIndex() + 1) * placeColumns() + place->columnIndex() + 1;
}

QAccessibleInterface *KvTableAccessible::childAt(int x, int y) const
{
    const QPoint global(x, y);
    // The headers lie outside the viewport, so they are tried before the cells.
    if (const int column = sectionAt(view()->horizontalHeader(), global); column >= 0)
        return cellAt(-1, column);
    if (const int row = sectionAt(view()->verticalHeader(), global); row >= 0)
        return cellAt(row, -1);
    QWidget *viewport = view()->viewport();
    const QPoint local = viewport->mapFromGlobal(global);
    if (!viewport->rect().contains(local))
        return nullptr;
    // A widget over the cells takes the click, so it is what is there.
    if (viewport->childAt(local))
        return child(placeCount());
    const QModelIndex at = view()->indexAt(local);
    // Empty space past the last row or column has no index and so nothing.
    return at.isValid() ? cellAt(at.row(), at.column()) : nullptr;
}

QAccessibleInterface *KvTableAccessible::focusChild() const
{
    // While the view has focus its current cell is reported; otherwise a widget inside the
    // viewport that holds the application's focus, such as an open editor, is reported through its
    // own interface.
    if (view()->hasFocus()) {
        const QModelIndex current = view()->currentIndex();
        return current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }
    QWidget *focused = QApplication::focusWidget();
    if (focused && view()->viewport()->isAncestorOf(focused))
        return QAccessible::queryAccessibleInterface(focused);
    return nullptr;
}

void *KvTableAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface *KvTableAccessible::cellAt(int row, int column) const
{
    // -1 is allowed on either side for the headers, so cellAt(-1, -1) is the corner.
    if (row < -1 || row >= rowCount() || column < -1 || column >= columnCount())
        return nullptr;
    return child((row + 1) * placeColumns() + column + 1);
}

int KvTableAccessible::selectedCellCount() const
{
    return view()->selectionModel() ? int(view()->selectionModel()->selectedIndexes().size()) : 0;
}

QList<QAccessibleInterface *> KvTableAccessible::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    if (view()->selectionModel())
        for (const QModelIndex &index : view()->selectionModel()->selectedIndexes())
            if (QAccessibleInterface *cell = cellAt(index.row(), index.column()))
                cells.append(cell);
    return cells;
}

QString KvTableAccessible::columnDescription(int column) const
{
    // Header text is read with the model's default display role.
    return view()->model() ? view()->model()->headerData(column, Qt::Horizontal).toString()
                           : QString();
}

QString KvTableAccessible::rowDescription(int row) const
{
    return view()->model() ? view()->model()->headerData(row, Qt::Vertical).toString() : QString();
}

QList<int> KvTableAccessible::selectedColumns() const
{
    QList<int> columns;
    if (view()->selectionModel())
        for (const QModelIndex &index : view()->selectionModel()->selectedColumns())
            columns.append(index.column());
    return columns;
}

QList<int> KvTableAccessible::selectedRows() const
{
    QList<int> rows;
    if (view()->selectionModel())
        for (const QModelIndex &index : view()->selectionModel()->selectedRows())
            rows.append(index.row());
    return rows;
}

bool KvTableAccessible::isColumnSelected(int column) const
{
    return view()->selectionModel() &&
           view()->selectionModel()->isColumnSelected(column, view()->rootIndex());
}

bool KvTableAccessible::isRowSelected(int row) const
{
    return view()->selectionModel() &&
           view()->selectionModel()->isRowSelected(row, view()->rootIndex());
}

bool KvTableAccessible::selectRow(int row)
{
    return select(row, -1, true);
}
bool KvTableAccessible::selectColumn(int column)
{
    return select(-1, column, true);
}
bool KvTableAccessible::unselectRow(int row)
{
    return select(row, -1, false);
}
bool KvTableAccessible::unselectColumn(int column)
{
    return select(-1, column, false);
}

// As the user would with a click: the whole row (or column, in a view that
// selects columns) becomes the selection and holds the keyboard's cell; in a
// view of one selection the user cannot unselect it.
bool KvTableAccessible::select(int row, int column, bool on)
{
    QItemSelectionModel *selection = view()->selectionModel();
    const QAbstractItemView::SelectionMode mode = view()->selectionMode();
    const bool columns = view()->selectionBehavior() == QAbstractItemView::SelectColumns;
    // A request must match the view: a row (row ≥ 0) in a view that selects columns, or a column
    // in one that does not, is refused; a view that selects single items is treated as selecting
    // rows.
    if (!selection || mode == QAbstractItemView::NoSelection || (row < 0) != columns)
        return false;
    const QModelIndex current = view()->currentIndex();
    // The other coordinate comes from the keyboard's cell, or 0 without one: selecting row 3 while
    // the current cell is (1, 2) acts on (3, 2), and with no current cell on (3, 0).
    const QModelIndex at = view()->model()->index(columns ? std::max(current.row(), 0) : row,
                                                  columns ? column : std::max(current.column(), 0),
                                                  view()->rootIndex());
    // A row or column outside the model gives no index and the request fails.
    if (!at.isValid())
        return false;
    const QItemSelectionModel::SelectionFlags whole =
        columns ? QItemSelectionModel::Columns : QItemSelectionModel::Rows;
    // A contiguous view is treated as one of single selection: the new row replaces the old.
    const bool single = mode == QAbstractItemView::SingleSelection ||
                        mode == QAbstractItemView::ContiguousSelection;
    if (on) {
        // setCurrentIndex both moves the keyboard's cell and selects, as a click does.
        selection->setCurrentIndex(
            at,
            (single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select) | whole);
        return true;
    }
    if (single)
        return false;
    // Unselecting leaves the keyboard's cell where it is.
    selection->select(at, QItemSelectionModel::Deselect | whole);
    return true;
}
