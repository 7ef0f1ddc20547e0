#pragma once

#include <QHeaderView>

// The action table's column titles, a header of a fixed height. The table
// asks for the header's size hint at every layout, after each row that
// comes or goes, and the plain header then measures every title anew
// through its style sheet; the height is fixed, so the hint is too.
class KvActionTableHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit KvActionTableHeader(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    // The titles show neither the rows' data nor the selection (sections
    // are not highlighted). The plain header repaints itself whenever either
    // changes: at every edit of the list, which selects a row and renumbers
    // the rows below it.
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles) override;
    void selectionChanged(const QItemSelection &selected,
                          const QItemSelection &deselected) override;
};
