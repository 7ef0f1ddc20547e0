#include "KvActionTableModel.h"

#include "Base/BundleEx.h"
#include "Classes/Logic/console/KvConsoleLogic.h"
#include "Classes/Model/KvActionRecord.h"

#include <algorithm>

KvActionTableModel::KvActionTableModel(KvConsoleLogic &logic, QObject *parent)
    : QAbstractTableModel(parent), logic(logic), rows(int(logic.actionCount()))
{
    lookUpTitles();
}

void KvActionTableModel::lookUpTitles()
{
    titles[ID] = KvLocalized(KV_KEY("ID"));
    titles[Action] = KvLocalized(KV_KEY("action"));
    titles[Time] = KvLocalized(KV_KEY("time"));
}

int KvActionTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows;
}

int KvActionTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant KvActionTableModel::data(const QModelIndex &index, int role) const
{
    // The logic's list may already be ahead of the rows the views know.
    if (!index.isValid() || index.row() >= rows || index.row() >= logic.actionCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        if (changesOnly && index.column() == Action)
            return changesValue(index.row());
        return displayValue(index.row(), index.column());
    case Qt::EditRole:
        // Text, so that the editor is a line edit and the record reads what
        // was typed, without a locale's group separators.
        return index.column() == Time ? QVariant(QString::number(logic.recordAt(index.row()).time))
                                      : displayValue(index.row(), index.column());
    case Qt::ToolTipRole:
        // A long action is cut off in its cell; what it changes is told beside it.
        if (index.column() != Action)
            return {};
        return displayValue(index.row(), Action).toString() + u'\n'
               + KvLocalized(KV_KEY("changes_from_previous")).arg(changesValue(index.row()));
    case Qt::TextAlignmentRole:
        if (index.column() == ID || index.column() == Time)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

QString KvActionTableModel::changesValue(int row) const
{
    const QString changes = logic.changesText(row);
    return changes.isEmpty() ? KvLocalized(KV_KEY("no_changes")) : changes;
}

void KvActionTableModel::setShowsChangesOnly(bool on)
{
    if (changesOnly == on || rows == 0) {
        changesOnly = on;
        return;
    }
    changesOnly = on;
    Q_EMIT dataChanged(index(0, Action), index(rows - 1, Action), {Qt::DisplayRole});
}

QVariant KvActionTableModel::displayValue(int row, int column) const
{
    const KvActionRecord &record = logic.recordAt(row);
    switch (column) {
    case ID:
        return record.ID;
    case Action:
        return record.action;
    case Time:
        return record.time;
    default:
        return {};
    }
}

QVariant KvActionTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (section < 0 || section >= ColumnCount)
        return {};
    if (role == kIdentifierRole) {
        static const std::array<QString, ColumnCount - 1> identifiers{
            QStringLiteral("ID"), kActionKey, kTimeKey};
        return section == Play ? playIdentifier : identifiers[size_t(section)];
    }
    if (role != Qt::DisplayRole)
        return {};
    return titles[size_t(section)];
}

Qt::ItemFlags KvActionTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (index.column() == Time || (index.column() == Action && logic.actionTextIsEditable()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool KvActionTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable) ||
        index.row() >= rows || index.row() >= logic.actionCount())
        return false;
    const int row = index.row();
    const int column = index.column();
    // A copy: the edit may detach the list and leave a reference into it dangling.
    const QVariant before = displayValue(row, column);
    logic.setValueAt(row, cellEdit(value), column == Time ? kTimeKey : kActionKey);
    const bool changed = row < logic.actionCount() && displayValue(row, column) != before;
    emitRowChanged(row);
    return changed;
}

QVariant KvActionTableModel::cellEdit(const QVariant &value)
{
    // The records take an invalid value as an emptied cell.
    if (!value.isValid() || value.toString().isEmpty())
        return {};
    return value;
}

void KvActionTableModel::emitRowChanged(int row)
{
    if (row < rows)
        Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void KvActionTableModel::reload()
{
    const int count = int(logic.actionCount());
    if (count != rows) {
        // Where rows came or went is not known here, so the views start over;
        // with uniform rows that stays well under a millisecond at 5,000.
        beginResetModel();
        rows = count;
        endResetModel();
        return;
    }
    // Same count: the numbers, texts or times changed in place. An open
    // editor stays open.
    if (rows > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows - 1, ColumnCount - 1));
}

void KvActionTableModel::actionsInserted(int first, int count)
{
    if (count <= 0 || first < 0 || first > rows)
        return reload();
    beginInsertRows({}, first, first + count - 1);
    rows += count;
    endInsertRows();
}

void KvActionTableModel::actionsRemoved(int first, int count)
{
    if (count <= 0 || first < 0 || first + count > rows)
        return reload();
    beginRemoveRows({}, first, first + count - 1);
    rows -= count;
    endRemoveRows();
}

void KvActionTableModel::actionsChanged(int first, int last)
{
    // The row after the change shows its difference from the changed one.
    last = std::min(last + 1, rows - 1);
    if (first >= 0 && first <= last)
        Q_EMIT dataChanged(index(first, 0), index(last, ColumnCount - 1));
}

void KvActionTableModel::retranslate()
{
    lookUpTitles();
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}
