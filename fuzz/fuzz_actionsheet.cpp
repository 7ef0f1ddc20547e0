// Any text given to the sheet readers: they must end, never read past the
// text, and either refuse it with nothing made or make records that hold
// together, whose text reads back as the same records and writes the same.
#include "Api/BoardLimits.h"
#include "Classes/Model/KvActionSheet.h"
#include "Classes/Model/KvToolsRecords.h"

#include <cstddef>
#include <cstdint>

namespace {

// Traps instead of returning, so the fuzzer records any broken rule as a crash.
void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The two overloads give the template one way to get the moved servos from either record type.
QList<BoardFrames::ServoPosition> servosOf(const KvPwmModel &record)
{
    return KvTools::positionsOfAction(record.action);
}

QList<BoardFrames::ServoPosition> servosOf(const KvRavikPwmModel &record)
{
    return KvTools::ravikServos(record);
}

// Only the row count, times and servo positions are compared; other fields may differ between the
// two readings.
template <typename Record>
void requireSameActions(const QList<Record> &made, const QList<Record> &again)
{
    require(made.size() == again.size());
    for (qsizetype i = 0; i < made.size(); ++i) {
        require(again[i].time == made[i].time);
        require(servosOf(again[i]) == servosOf(made[i]));
    }
}

template <typename Record>
void check(const QString &text)
{
    const KvActionSheet::Reading<Record> reading = KvActionSheet::read<Record>(text);
    // A refused sheet must yield no records at all.
    if (reading.problem) {
        require(reading.records.isEmpty());
        // Cut and escaped: at most six characters ("\u202e") for each kept.
        const QString &cell = reading.problem->cell;
        // The quoted cell is cut to kMaxCellInProblem characters, each escaped to at most six. If
        // that constant were 10, the cell could hold at most 61 characters.
        require(cell.size() <= 6 * KvActionSheet::kMaxCellInProblem + 1);
        for (const QChar c : cell)
            require(c.category() != QChar::Other_Control);
        return;
    }
    for (qsizetype i = 0; i < reading.records.size(); ++i) {
        const Record &record = reading.records[i];
        // Rows are numbered from 1 in order, whatever IDs the text held.
        require(record.ID == i + 1);
        require(record.time >= KvActionRecord::kTimeActionMin && record.time <= KvActionRecord::kMaxTime);
        const QList<BoardFrames::ServoPosition> servos = servosOf(record);
        // Every row moves at least one servo and no more than the record type has columns for.
        // Robot rows must name every servo.
        require(!servos.isEmpty() && servos.size() <= KvActionSheet::kServoColumns<Record>);
        if constexpr (std::is_same_v<Record, KvRavikPwmModel>)
            require(servos.size() == KvRavikPwmModel::kServoCount);
        for (const BoardFrames::ServoPosition &servo : servos)
            require(servo.position >= 0 && servo.position <= KvActionRecord::kMaxPosition);
    }
    // Each separator is checked both ways. The written text must read back without a problem and
    // give the same actions. Writing those actions again must give exactly the same text.
    for (const KvActionSheet::Separator separator :
         {KvActionSheet::Separator::Tab, KvActionSheet::Separator::Comma}) {
        const QString written = KvActionSheet::write(reading.records, separator);
        const KvActionSheet::Reading<Record> again = KvActionSheet::read<Record>(written);
        require(!again.problem);
        requireSameActions(reading.records, again.records);
        require(KvActionSheet::write(again.records, separator) == written);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Bytes that are not valid UTF-8 still become text, so every input reaches both readers.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    check<KvPwmModel>(text);
    check<KvRavikPwmModel>(text);
    // The header's servo count may only be 0, the robot's count or the board's count.
    const int servos = KvActionSheet::servoCountOfHeader(text);
    require(servos == 0 || servos == KvRavikPwmModel::kServoCount || servos == BoardLimits::kServoCount);
    return 0;
}
