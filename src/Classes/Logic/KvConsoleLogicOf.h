#pragma once

#include "Classes/Logic/KvConsoleLogic.h"
#include "Classes/Logic/KvConsoleView.h"
#include "Classes/Model/KvPwmModel.h"
#include "Classes/Model/KvRavikPwmModel.h"
#include "Base/BundleEx.h"
#include "Base/KvToolsDialogs.h"
#include "Classes/Model/KvToolsFiles.h"
#include "Classes/Model/KvToolsRecords.h"
#include "Base/NumberText.h"

#include <QList>
#include <QScopedValueRollback>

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

    const KvActionRecord &recordAt(qsizetype row) const override { return records.at(row); }
    void setValueAt(qsizetype row, const QVariant &value, const QString &key) override
    {
        // The record's refresh notification is this console's only while it edits.
        const QScopedValueRollback editing(editedRow, row);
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

    // Loads actions read from a file: the normal console first lays its rows
    // out as the file's last action stored them; the robot console takes only
    // files that use all its servos. Replaces the list, or appends to it.
    // False when the actions were refused.
    bool openFile(const QList<Record> &loaded, bool append)
    {
        if (loaded.isEmpty())
            return true;
        if constexpr (kRobot) {
            if (!usesEveryServo(loaded.last())) {
                KvTools::showTipWithMessage(KvLocalized(KV_KEY("is_file_ravik")));
                return false;
            }
        } else {
            restoreLayout(loaded.last());
        }
        if (!append)
            dropEveryAction();
        records.append(loaded);
        listWasLoaded();
        return true;
    }

    // A file dropped on the table.
    void returnDataArray(const QList<Record> &dropped, const QString &path)
    {
        if (openFile(dropped, false))
            view().setFilePathText(path);
    }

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
        for (qsizetype i = qMax<qsizetype>(first, 0); i < records.size(); ++i)
            records[i].ID = int(i + 1);
    }

    void openActions(bool append) override
    {
        const KvTools::OpenedActionFiles<Record> opened = openPanel();
        if (!opened.records.isEmpty() && openFile(opened.records, append))
            view().setFilePathText(opened.path);
    }

    void saveActions() override
    {
        if (records.isEmpty()) {
            KvTools::showTipWithMessage(KvLocalized(KV_KEY("add_action_tips")));
            return;
        }
        if constexpr (!kRobot)
            writeRowPlacesIntoLast();
        if (KvTools::saveFileWith(records))
            listWasSaved();
    }

    QList<KvOnlineRun::Step> runSteps() const override
    {
        QList<KvOnlineRun::Step> steps;
        steps.reserve(records.size());
        for (const Record &record : records) {
            QByteArray serialFrame;
            if constexpr (!kRobot)
                serialFrame = KvTools::modelChangeToData(record);
            steps.append({record.bytes, serialFrame, record.action, record.time});
        }
        return steps;
    }

    bool appendReading(const QList<BoardReplies::ServoReading> &readings) override
    {
        const int time = NumberText::leadingInt(view().actionTimeText());
        const int index = int(records.size());
        if constexpr (kRobot) {
            std::optional<Record> record =
                KvTools::angleReadingToRavikModel(readings, view().servoControls(), index, time);
            if (!record)
                return false;
            insertAt(records.size(), std::move(*record));
        } else {
            Record record =
                KvTools::angleReadingToModel(readings, view().servoControls(), index, time);
            if (record.action.isEmpty()) // none of the shown servos answered
                return false;
            insertAt(records.size(), std::move(record));
        }
        return true;
    }

    qint64 sumOfTimes() const override
    {
        qint64 sum = 0;
        for (const Record &record : records)
            sum += record.time;
        return sum;
    }

private:
    static constexpr bool kRobot = std::is_same_v<Record, KvRavikPwmModel>;
    static constexpr quint16 kUnusedPosition = 0x5555;
    static constexpr int kFileRecordHead = 8; // a record read from a file starts with time and marks
    static constexpr int kSlotSize = 6;

    static KvTools::OpenedActionFiles<Record> openPanel()
    {
        if constexpr (kRobot)
            return KvTools::openFileAllowsMultipleSelectionRavik(false);
        else
            return KvTools::openFileAllowsMultipleSelection(false);
    }

    // Where slot's position lies in a 240-byte (made here) or 248-byte (read) record.
    static qsizetype slotOffset(const QByteArray &data, int slot)
    {
        return (data.size() == KvTools::kFileRecordSize ? kFileRecordHead : 0) + slot * kSlotSize;
    }

    static bool slotUsed(const QByteArray &data, int slot)
    {
        const qsizetype at = slotOffset(data, slot);
        if (at + 1 >= data.size())
            return false;
        const quint16 position = quint8(data[at]) | (quint8(data[at + 1]) << 8);
        return position != kUnusedPosition;
    }

    static bool usesEveryServo(const Record &record)
    {
        for (int slot = 0; slot < KvRavikPwmModel::kServoCount; ++slot)
            if (!slotUsed(record.data, slot))
                return false;
        return true;
    }

    void restoreLayout(const Record &last)
    {
        for (int slot = 0; slot < last.xyValues.size(); ++slot)
            view().restoreRow(slot + 1, slotUsed(last.data, slot), last.xyValues[slot]);
    }

    // The rows' present places go into the file with the last action, so the
    // layout comes back when the file is opened.
    void writeRowPlacesIntoLast()
    {
        QByteArray &data = records.last().data;
        if (data.size() != KvTools::kFileRecordSize)
            return;
        const KvTools::ServoControls controls = view().servoControls();
        for (int i = 0; i < controls.size(); ++i) {
            const QPointF origin = controls[i]->frameOrigin();
            const QPoint place(int(origin.x()), int(origin.y())); // cut, not rounded
            const qsizetype at = slotOffset(data, i) + 2;
            if (at + 3 >= data.size())
                break;
            data[at] = char(place.x() & 0xFF);
            data[at + 1] = char((place.x() >> 8) & 0xFF);
            data[at + 2] = char(place.y() & 0xFF);
            data[at + 3] = char((place.y() >> 8) & 0xFF);
        }
    }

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
        view().actionsInserted(index, 1);
    }

    // Before a file's actions replace the list; a copied action stays
    // pastable, as when its row is deleted.
    void dropEveryAction()
    {
        if (copiedRow >= 0)
            removedCopy = records.at(copiedRow);
        copiedRow = -1;
        records.clear();
    }

    QList<Record> records;
    // The remembered record while it is listed, and what it was when it left the list.
    qsizetype copiedRow = -1;
    std::optional<Record> removedCopy;
};
