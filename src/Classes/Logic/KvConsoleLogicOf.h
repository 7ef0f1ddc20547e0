#pragma once

#include "Classes/Logic/KvConsoleLogic.h"
#include "Classes/Logic/KvConsoleView.h"
#include "Classes/Model/KvPwmModel.h"
#include "Classes/Model/KvRavikPwmModel.h"
#include "Tools/KvToolsRecords.h"

#include <QList>

#include <optional>
#include <type_traits>

// The console logic over one kind of action record (KvPwmModel or
// KvRavikPwmModel): the list itself and the record-specific making and copying.
template <class Record> class KvConsoleLogicOf final : public KvConsoleLogic
{
    static_assert(std::is_same_v<Record, KvPwmModel> || std::is_same_v<Record, KvRavikPwmModel>);

public:
    using KvConsoleLogic::KvConsoleLogic;

    // The actions being edited. Take a copy to hand the list to another
    // thread: it shares the records until the list next changes.
    const QList<Record> &dataArray() const { return records; }
    qsizetype actionCount() const override { return records.size(); }

    // An edit of a cell of the table. The remembered copy is the listed
    // record itself, so the edit is pasted too.
    void setValueAt(qsizetype row, const QVariant &value, const QString &key)
    {
        records[row].setValue(value, key);
    }

    // The action remembered by "copy_action", as a paste would take it.
    std::optional<Record> modelCopy() const
    {
        if (copiedRow >= 0)
            return records.at(copiedRow);
        return removedCopy;
    }
    bool hasModelCopy() const override { return copiedRow >= 0 || removedCopy.has_value(); }

protected:
    void insertFromPanel(qsizetype index) override
    {
        insertAt(index,
                 makeRecord(view().servoControls(), view().actionTimeText(), int(records.size())));
    }

    void removeActionAt(qsizetype index) override
    {
        if (index == copiedRow) {
            removedCopy = records.at(index);
            copiedRow = -1;
        } else if (index < copiedRow) {
            --copiedRow;
        }
        records.removeAt(index);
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
        for (qsizetype i = qMax<qsizetype>(first, 0); i < records.size(); ++i)
            records[i].ID = int(i + 1);
    }

    qint64 sumOfTimes() const override
    {
        qint64 sum = 0;
        for (const Record &record : records)
            sum += record.time;
        return sum;
    }

private:
    static Record makeRecord(const KvTools::ServoControls &controls, const QString &time, int index)
    {
        if constexpr (std::is_same_v<Record, KvRavikPwmModel>)
            return KvTools::returnRavikCurrentData(controls, time, index);
        else
            return KvTools::returnCurrentData(controls, time, index);
    }

    void insertAt(qsizetype index, Record record)
    {
        if (copiedRow >= index)
            ++copiedRow;
        records.insert(index, std::move(record));
    }

    QList<Record> records;
    // The remembered record while it is listed, and what it was when it left the list.
    qsizetype copiedRow = -1;
    std::optional<Record> removedCopy;
};
