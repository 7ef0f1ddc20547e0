/*
 * A horizontal header whose size hint is its current width and minimum height. It ignores data and
 * selection changes, so row edits do not trigger the base class's repaint.
 */
#include "KvActionTableHeader.h"

KvActionTableHeader::KvActionTableHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

QSize KvActionTableHeader::sizeHint() const
{
    // Not length(): it lays the sections out anew, and repaints them.
    return {width(), minimumHeight()};
}

void KvActionTableHeader::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                      const QList<int> &roles)
{
    Q_UNUSED(topLeft);
    Q_UNUSED(bottomRight);
    Q_UNUSED(roles);
}

void KvActionTableHeader::selectionChanged(const QItemSelection &selected,
                                           const QItemSelection &deselected)
{
    Q_UNUSED(selected);
    Q_UNUSED(deselected);
}
