// Any bytes given to the two action-file readers: they must never read past
// the end or crash, and what they make must hold together: a move frame
// that matches its action text, whole position records, and a file that
// reads back the same once written.
#include "Classes/Model/KvToolsFiles.h"
#include "Classes/Model/KvToolsRecords.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

int expectedCount(qsizetype size)
{
    if (size < KvTools::kActionFileHeadSize)
        return 0;
    return static_cast<int>(std::min<qsizetype>(
        (size - KvTools::kActionFileHeadSize) / KvTools::kFileRecordSize, KvTools::kMaxFileActions));
}

void requireWholeFrame(const KvActionRecord &record, const QByteArray &frame)
{
    require(frame.size() >= 7);
    const int servos = static_cast<quint8>(frame[4]);
    require(frame.size() == 7 + 3 * servos);
    require(static_cast<quint8>(frame[2]) == frame.size() - 2);
    require(KvTools::positionsOfAction(record.action).size() == servos);
    require(record.data.size() == KvTools::kFileRecordSize);
}

void checkNormal(const QByteArray &input)
{
    const QList<KvPwmModel> records = KvTools::readActions(input);
    require(records.size() == expectedCount(input.size()));
    for (const KvPwmModel &record : records) {
        requireWholeFrame(record, record.bytes);
        require(record.xyValues.size() == KvTools::kServoSlotCount);
        require(KvTools::actionToBytesWithModel(record) == record.bytes);
        require(KvTools::actionToPositionsBytesWithModel(record) == record.data);
    }
    const QByteArray written = KvTools::changeToData(records);
    const qsizetype recordsSize = qsizetype(records.size()) * KvTools::kFileRecordSize;
    require(written.size() == KvTools::kActionFileHeadSize + recordsSize);
    require(written.mid(KvTools::kActionFileHeadSize)
            == input.mid(KvTools::kActionFileHeadSize, recordsSize));
    const QList<KvPwmModel> again = KvTools::readActions(written);
    require(again.size() == records.size());
    for (qsizetype i = 0; i < records.size(); ++i)
        require(again[i].action == records[i].action && again[i].bytes == records[i].bytes);
}

void checkRobot(const QByteArray &input)
{
    const QList<KvRavikPwmModel> records = KvTools::readRavikActions(input);
    require(records.size() == expectedCount(input.size()));
    for (const KvRavikPwmModel &record : records) {
        requireWholeFrame(record, record.bytes);
        require(record.xyValues.size() == KvRavikPwmModel::kServoCount);
        const QByteArray rebuilt = KvTools::actionToBytesWithRavikModel(record);
        requireWholeFrame(record, rebuilt);
        for (int servo = 1; servo <= KvRavikPwmModel::kServoCount; ++servo)
            require(record.servoPosition(servo) >= 0
                    && record.servoPosition(servo) <= KvRavikPwmModel::kMaxPosition);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Borrowed, not copied: a reader that strays past the end meets the
    // sanitizer at once.
    const QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    checkNormal(input);
    checkRobot(input);
    return 0;
}
