#pragma once

#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

// What one edit of a console's list changed, noted by the list's storage
// primitives as they go. An undo step then keeps only the rows the edit
// touched: a copy of the whole list would cost every edit the length of
// the list (the list detaching from it), and so would comparing the two.
//
// Whatever steps an edit takes, it comes down to one splice: the rows
// before `first` and the last rows from some row on are untouched; the rows
// between were replaced. The rows as they were are worked out backwards
// from the rows as they are, undoing the noted steps on that stretch only.
template <class Record> class KvActionListJournal
{
public:
    struct Splice
    {
        qsizetype first = 0;
        QList<Record> before; // the replaced rows, as they were
        QList<Record> after;  // the rows in their place, as they are
    };

    // An edit of a list of size rows starts; what an earlier edit left noted is dropped.
    void begin(qsizetype size)
    {
        steps.clear();
        rows = size;
        first = size;
        keptAtEnd = size;
        open = true;
    }

    // Before the list changes: at index (in the list as it is now) the rows
    // given go, and then inserted rows come in their place. A change of a
    // row in place is its going and one row coming. Outside an edit nothing is noted.
    void willSplice(qsizetype index, QList<Record> removed, qsizetype inserted)
    {
        if (!open)
            return;
        first = std::min(first, index);
        keptAtEnd = std::min(keptAtEnd, rows - index - removed.size());
        rows += inserted - removed.size();
        steps.push_back({index, std::move(removed), inserted});
    }

    // The edit ended with the list as list holds it: what it replaced, or
    // nothing when every row is as it was (same(a, b) tells whether two
    // records hold the same action).
    template <class Same> std::optional<Splice> end(const QList<Record> &list, Same same)
    {
        open = false;
        // Every change of the list goes through a noted step.
        Q_ASSERT(list.size() == rows);
        if (steps.empty() || list.size() != rows)
            return std::nullopt;
        Splice splice{first, {}, QList<Record>(list.cbegin() + first, list.cend() - keptAtEnd)};
        QList<Record> stretch = splice.after;
        for (auto step = steps.crbegin(); step != steps.crend(); ++step)
            stretch = undone(stretch, *step);
        steps.clear();
        splice.before = std::move(stretch);
        if (std::equal(splice.before.cbegin(), splice.before.cend(), splice.after.cbegin(),
                       splice.after.cend(), same))
            return std::nullopt;
        return splice;
    }

private:
    struct Step
    {
        qsizetype index;
        QList<Record> removed;
        qsizetype inserted;
    };

    // The stretch (from row first on) as it was before step.
    QList<Record> undone(const QList<Record> &stretch, const Step &step) const
    {
        const qsizetype at = step.index - first;
        QList<Record> was;
        was.reserve(stretch.size() - step.inserted + step.removed.size());
        const auto into = std::back_inserter(was);
        std::copy(stretch.cbegin(), stretch.cbegin() + at, into);
        std::copy(step.removed.cbegin(), step.removed.cend(), into);
        std::copy(stretch.cbegin() + at + step.inserted, stretch.cend(), into);
        return was;
    }

    std::vector<Step> steps;
    qsizetype rows = 0;      // the list's length after the steps so far
    qsizetype first = 0;     // no step touched a row before it
    qsizetype keptAtEnd = 0; // no step touched the last this many rows
    bool open = false;
};
