#pragma once

#include "Api/BoardReplies.h"
#include "Base/BundleEx.h"
#include "Classes/Logic/console/KvConsoleConfig.h"
#include "Classes/Logic/console/KvConsoleView.h"
#include "Classes/Model/KvPwmModel.h"
#include "Classes/Model/KvRavikPwmModel.h"
#include "Classes/Model/KvToolsFiles.h"
#include "Classes/Model/KvToolsRecords.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>
#include <optional>

// What one kind of action record asks of the console that edits it: how a
// record is made from the panel or a reading, which files are taken, what
// happens around opening and saving, and what goes over the serial link. The
// console logic (KvConsoleLogicOf) is written once against these.
template <class Record> struct KvConsoleRecordTraits;

// The normal console: 40 servo rows that a file lays out as it stored them.
template <> struct KvConsoleRecordTraits<KvPwmModel>
{
    static KvConsoleConfig config() { return KvConsoleConfig::normal(); }
    // The action text is the record: an edit of it makes the move anew.
    static constexpr bool kActionTextEditable = true;

    static KvTools::OpenedActionFiles<KvPwmModel> openPanel()
    {
        return KvTools::openFileAllowsMultipleSelection(false);
    }

    // Every file that could be read is taken.
    static QString refusalKey(const QList<KvPwmModel> &loaded)
    {
        Q_UNUSED(loaded);
        return {};
    }

    // The rows take the places and visibility the file's last action stored.
    static void fileWasRead(const QList<KvPwmModel> &loaded, KvConsoleView &view)
    {
        const KvPwmModel &last = loaded.last();
        for (int slot = 0; slot < last.xyValues.size(); ++slot)
            view.restoreRow(slot + 1, KvTools::slotUsed(last.data, slot), last.xyValues[slot]);
    }

    // The rows' present places go into the file with the last action, so the
    // layout comes back when the file is opened.
    static void willSave(QList<KvPwmModel> &records, const KvConsoleView &view)
    {
        QByteArray &data = records.last().data;
        if (data.size() != KvTools::kFileRecordSize)
            return;
        const KvTools::ServoControls controls = view.servoControls();
        for (int i = 0; i < controls.size(); ++i) {
            const QPointF origin = controls[i]->frameOrigin();
            KvTools::writeSlotPlace(data, i,
                                    QPoint(int(origin.x()), int(origin.y()))); // cut, not rounded
        }
    }

    static QString playedText(const KvPwmModel &record) { return record.action; }

    static QByteArray serialFrame(const KvPwmModel &record)
    {
        return KvTools::modelChangeToData(record);
    }

    static KvPwmModel fromPanel(const KvTools::ServoControls &controls, const QString &time,
                                int index)
    {
        return KvTools::returnCurrentData(controls, time, index);
    }

    // A record of the shown servos that answered; none when no shown servo did.
    static std::optional<KvPwmModel> fromReading(const QList<BoardReplies::ServoReading> &readings,
                                                 const KvTools::ServoControls &controls, int index,
                                                 int time)
    {
        KvPwmModel record = KvTools::angleReadingToModel(readings, controls, index, time);
        if (record.action.isEmpty())
            return std::nullopt;
        return record;
    }
};

// The robot console: 16 servos, every one in every action; no serial link.
template <> struct KvConsoleRecordTraits<KvRavikPwmModel>
{
    static KvConsoleConfig config() { return KvConsoleConfig::ravik(); }
    // The positions live in the fields id1 ... id16; the text only shows them.
    static constexpr bool kActionTextEditable = false;

    static KvTools::OpenedActionFiles<KvRavikPwmModel> openPanel()
    {
        return KvTools::openFileAllowsMultipleSelectionRavik(false);
    }

    // Every action must move all 16 servos: an action with fewer is not
    // this robot's, and taking it would leave servos where they happen to be.
    static QString refusalKey(const QList<KvRavikPwmModel> &loaded)
    {
        const bool whole = std::all_of(loaded.cbegin(), loaded.cend(), [](const auto &record) {
            return KvTools::slotsUsed(record.data, KvRavikPwmModel::kServoCount);
        });
        return whole ? QString() : KV_KEY("is_file_ravik");
    }

    static void fileWasRead(const QList<KvRavikPwmModel> &loaded, KvConsoleView &view)
    {
        Q_UNUSED(loaded);
        Q_UNUSED(view);
    }

    static void willSave(QList<KvRavikPwmModel> &records, const KvConsoleView &view)
    {
        Q_UNUSED(records);
        Q_UNUSED(view);
    }

    // A row's play button shows the record's own fields, which hold what
    // the servos are sent.
    static QString playedText(const KvRavikPwmModel &record)
    {
        return KvTools::ravikFieldsText(record);
    }

    static QByteArray serialFrame(const KvRavikPwmModel &record)
    {
        Q_UNUSED(record);
        return {};
    }

    static KvRavikPwmModel fromPanel(const KvTools::ServoControls &controls, const QString &time,
                                     int index)
    {
        return KvTools::returnRavikCurrentData(controls, time, index);
    }

    // Only when all 16 servos answered.
    static std::optional<KvRavikPwmModel>
    fromReading(const QList<BoardReplies::ServoReading> &readings,
                const KvTools::ServoControls &controls, int index, int time)
    {
        return KvTools::angleReadingToRavikModel(readings, controls, index, time);
    }
};
