#pragma once

#include <QtGlobal>

// What the console logic asks of the action table. A view must not report
// its own programmatic selection (selectRow) back to the logic as a user's
// selection.
class KvActionListView
{
public:
    virtual ~KvActionListView() = default;

    // The table shows the list anew (numbers, texts, times): the whole list
    // was replaced.
    virtual void reloadTable() = 0;
    // What changed in the list, told after the change, so that a table can
    // follow without starting over. A view without a table may reload.
    virtual void actionsInserted(qsizetype first, qsizetype count)
    {
        Q_UNUSED(first);
        Q_UNUSED(count);
        reloadTable();
    }
    virtual void actionsRemoved(qsizetype first, qsizetype count)
    {
        Q_UNUSED(first);
        Q_UNUSED(count);
        reloadTable();
    }
    // Rows first to last (inclusive) show new numbers, texts or times.
    virtual void actionsChanged(qsizetype first, qsizetype last)
    {
        Q_UNUSED(first);
        Q_UNUSED(last);
        reloadTable();
    }
    virtual void selectRow(qsizetype row) = 0;
    virtual void scrollToRow(qsizetype row) = 0;
    // Only the given row's play button is visible; -1 hides them all.
    virtual void showPlayButton(qsizetype row) = 0;
};
