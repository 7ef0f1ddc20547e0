#pragma once

#include <QAccessibleWidget>
#include <QHash>

class QTableView;

// What assistive tools see of a table: Qt's own order of places (the corner,
// the column headers, then each row's header and cells, which the view's
// focus and selection events count by), then the view's viewport, so that a
// widget laid over the cells (a row's button, an open editor) is reached by
// walking down the tree as it is by the keyboard. A cell reports the focus
// only while the table has it, and none is shown while the table is hidden.
class KvTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit KvTableAccessible(QTableView *view);
    ~KvTableAccessible() override;

    // Makes Qt build this interface for every table view (once per process).
    static void installFactory();

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface; rows and columns as the model counts them,
    // -1 for the headers.
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int rowCount() const override;
    int columnCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    QTableView *view() const;
    // The places: one row of headers and one column of headers more than the model's.
    int placeColumns() const { return columnCount() + 1; }
    int placeCount() const { return (rowCount() + 1) * placeColumns(); }
    // Selects or unselects a whole row or column, as far as the view lets the user.
    bool select(int row, int column, bool on);
    void forgetPlaces() const;

    mutable QHash<int, QAccessible::Id> places;
    mutable int placesColumns = -1; // the column count the places were made for
};
