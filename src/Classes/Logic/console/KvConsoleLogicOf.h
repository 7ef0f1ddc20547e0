#pragma once

#include "Base/BundleEx.h"
#include "Base/KvToolsDialogs.h"
#include "Base/NumberText.h"
#include "Classes/Logic/console/KvConsoleLogic.h"
#include "Classes/Logic/console/KvConsoleRecordTraits.h"
#include "Classes/Logic/console/KvConsoleView.h"
#include "Classes/Logic/list/KvActionListEditor.h"
#include "Classes/Logic/list/KvActionListJournal.h"
#include "Classes/Model/KvPwmModel.h"
#include "Classes/Model/KvRavikPwmModel.h"
#include "Classes/Model/KvToolsFiles.h"
#include "Classes/Model/KvToolsRecords.h"

#include <QList>
#include <QScopeGuard>

#include <algorithm>
#include <numeric>
#include <optional>

// The console logic over one kind of action record (KvPwmModel or
// KvRavikPwmModel): the list itself and the record-specific making and copying.
template <class Record> class KvConsoleLogicOf final : public KvConsoleLogic
{
    using Traits = KvConsoleRecordTraits<Record>;

public:
    KvConsoleLogicOf(KvConsoleView &view, usbHid &hid, QObject *parent = nullptr)
        : KvConsoleLogic(Traits::config(), view, hid, parent)
    {
    }

    // The actions being edited. Take a copy to hand the list to another
    // thread: it shares the records until the list next changes.
    const QList<Record> &dataArray() const { return records; }
    qsizetype actionCount() const override { return records.size(); }

    const KvActionRecord &recordAt(qsizetype row) const override { return records.at(row); }
    bool actionTextIsEditable() const override { return Traits::kActionTextEditable; }
    void setValueAt(qsizetype row, const QVariant &value, const QString &key) override
    {
        KvActionListEditor &editor = listEditor();
        // The record's refresh notification is this console's only while it edits.
        editor.setEditedRow(row);
        const auto editingEnds = qScopeGuard([&editor] { editor.setEditedRow(-1); });
        editor.listEditBegins();
        journal.willSplice(row, {records.at(row)}, 1);
        const int timeBefore = records.at(row).time;
        records[row].setValue(value, key);
        // The record's refresh showed the total before its new time counted.
        if (const int change = records.at(row).time - timeBefore; change != 0) {
            totalTime += change;
            editor.setActionTime();
        }
        editor.listEditEnded();
    }

    // The action remembered by "copy_action", as a paste would take it.
    std::optional<Record> modelCopy() const
    {
        if (copiedRow >= 0)
            return records.at(copiedRow);
        return removedCopy;
    }
    bool hasModelCopy() const override { return copiedRow >= 0 || removedCopy.has_value(); }

    // Loads actions read from a file: the normal console first lays its rows
    // out as the file's last action stored them; the robot console takes only
    // files that use all its servos. Replaces the list, or appends to it.
    // False when the actions were refused.
    // The path bar then shows path. Undoing it puts the list, the path and
    // the rows back as they were.
    bool openFile(const QList<Record> &loaded, bool append, const QString &path)
    {
        if (loaded.isEmpty())
            return true;
        if (const QString refusal = Traits::refusalKey(loaded); !refusal.isEmpty()) {
            KvTools::showTipForKey(refusal);
            return false;
        }
        KvActionListEditor &editor = listEditor();
        editor.listEditBegins(true);
        Traits::fileWasRead(loaded, view());
        if (!append)
            dropEveryAction();
        journal.willSplice(records.size(), {}, loaded.size());
        records.append(loaded);
        totalTime += timesOf(loaded.cbegin(), loaded.cend());
        editor.showFilePath(path);
        editor.listWasLoaded(append);
        editor.fileEditEnded();
        return true;
    }

    // A file dropped on the table.
    void returnDataArray(const QList<Record> &dropped, const QString &path)
    {
        openFile(dropped, false, path);
    }

protected:
    void beginJournal() override { journal.begin(records.size()); }

    bool takeJournal(KvActionListSnapshot &before, KvActionListSnapshot &after) override
    {
        std::optional<typename KvActionListJournal<Record>::Splice> splice =
            journal.end(records, &sameAction);
        if (!splice)
            return false;
        before.first = after.first = splice->first;
        before.replaced = splice->after.size();
        after.replaced = splice->before.size();
        before.records = std::move(splice->before);
        after.records = std::move(splice->after);
        return true;
    }

    qsizetype putBack(const KvActionListSnapshot &snapshot) override
    {
        // A remembered row may not hold the same action afterwards: keep what it was.
        if (copiedRow >= 0)
            removedCopy = records.at(copiedRow);
        copiedRow = -1;
        const auto &rows = std::any_cast<const QList<Record> &>(snapshot.records);
        const auto replaced = records.cbegin() + snapshot.first;
        totalTime +=
            timesOf(rows.cbegin(), rows.cend()) - timesOf(replaced, replaced + snapshot.replaced);
        records.remove(snapshot.first, snapshot.replaced);
        records.insert(snapshot.first, rows.size(), Record());
        std::copy(rows.cbegin(), rows.cend(), records.begin() + snapshot.first);
        return rows.size();
    }

    void insertFromPanel(qsizetype index) override
    {
        insertAt(index, Traits::fromPanel(view().servoControls(), view().actionTimeText(),
                                          int(records.size())));
    }

    void removeActionAt(qsizetype index) override
    {
        if (index == copiedRow) {
            removedCopy = records.at(index);
            copiedRow = -1;
        } else if (index < copiedRow) {
            --copiedRow;
        }
        journal.willSplice(index, {records.at(index)}, 0);
        totalTime -= records.at(index).time;
        records.removeAt(index);
        view().actionsRemoved(index, 1);
    }

    void rememberCopyOf(qsizetype index) override
    {
        copiedRow = index;
        removedCopy.reset();
    }

    void insertModelCopyAt(qsizetype index) override
    {
        if (const std::optional<Record> remembered = modelCopy())
            insertAt(index, remembered->copy());
    }

    void renumberFrom(qsizetype first) override
    {
        // Iterators: one check that the list is not shared, not one per row.
        const qsizetype from = std::clamp<qsizetype>(first, 0, records.size());
        int id = int(from);
        for (auto record = records.begin() + from; record != records.end(); ++record)
            record->ID = ++id;
    }

    void openActions(bool append) override
    {
        const KvTools::OpenedActionFiles<Record> opened = Traits::openPanel();
        openFile(opened.records, append, opened.path);
    }

    void saveActions() override
    {
        if (records.isEmpty()) {
            KvTools::showTipWithMessage(KvLocalized(KV_KEY("add_action_tips")));
            return;
        }
        Traits::willSave(records, view());
        if (KvTools::saveFileWith(records))
            listEditor().listWasSaved();
    }

    QString sheetOf(qsizetype first, qsizetype count) const override
    {
        return KvActionSheet::write(records.mid(first, count));
    }

    std::optional<KvActionSheet::Problem> insertSheetAt(qsizetype index,
                                                        const QString &text) override
    {
        KvActionSheet::Reading<Record> reading = KvActionSheet::read<Record>(text);
        if (reading.problem)
            return reading.problem;
        if (copiedRow >= index)
            copiedRow += reading.records.size();
        const qsizetype count = reading.records.size();
        journal.willSplice(index, {}, count);
        totalTime += timesOf(reading.records.cbegin(), reading.records.cend());
        records.insert(index, count, Record());
        std::move(reading.records.begin(), reading.records.end(), records.begin() + index);
        if (count > 0)
            view().actionsInserted(index, count);
        return std::nullopt;
    }

    QList<KvOnlineRun::Step> runSteps() const override
    {
        QList<KvOnlineRun::Step> steps;
        steps.reserve(records.size());
        for (qsizetype row = 0; row < records.size(); ++row)
            steps.append(stepAt(row));
        return steps;
    }

    KvOnlineRun::Step stepAt(qsizetype row) const override
    {
        const Record &record = records.at(row);
        return {record.bytes, Traits::serialFrame(record), record.action, record.time};
    }

    QString playedActionText(qsizetype row) const override
    {
        return Traits::playedText(records.at(row));
    }

    bool appendReading(const QList<BoardReplies::ServoReading> &readings) override
    {
        const int time = NumberText::leadingInt(view().actionTimeText());
        std::optional<Record> record =
            Traits::fromReading(readings, view().servoControls(), int(records.size()), time);
        if (!record)
            return false;
        insertAt(records.size(), std::move(*record));
        return true;
    }

    qint64 sumOfTimes() const override { return totalTime; }

private:
    void insertAt(qsizetype index, Record record)
    {
        if (copiedRow >= index)
            ++copiedRow;
        journal.willSplice(index, {}, 1);
        totalTime += record.time;
        records.insert(index, std::move(record));
        view().actionsInserted(index, 1);
    }

    // Before a file's actions replace the list; a copied action stays
    // pastable, as when its row is deleted.
    void dropEveryAction()
    {
        if (copiedRow >= 0)
            removedCopy = records.at(copiedRow);
        copiedRow = -1;
        journal.willSplice(0, std::exchange(records, {}), 0);
        totalTime = 0;
    }

    template <class Iterator> static qint64 timesOf(Iterator first, Iterator last)
    {
        return std::accumulate(first, last, qint64(0),
                               [](qint64 sum, const Record &record) { return sum + record.time; });
    }

    // The numbers aside, which follow the places.
    static bool sameAction(const Record &a, const Record &b)
    {
        return a.time == b.time && a.action == b.action && a.bytes == b.bytes && a.data == b.data &&
               a.xyValues == b.xyValues;
    }

    QList<Record> records;
    // The sum of the records' times, kept as they change: the total is shown
    // after every edit and every selection, and summing thousands of records
    // each time costs more than the edit.
    qint64 totalTime = 0;
    KvActionListJournal<Record> journal;
    // The remembered record while it is listed, and what it was when it left the list.
    qsizetype copiedRow = -1;
    std::optional<Record> removedCopy;
};
