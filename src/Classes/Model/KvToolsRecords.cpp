/*
 * Builds and converts action records in three forms: the action text ("#id Pposition " per servo),
 * the servo-slot bytes (position, x, y per slot, little-endian, after the head in a
 * kFileRecordSize record or from byte 0 otherwise), and the move frame from BoardFrames. New
 * records start from unusedPositionRecord and are filled from on-screen controls, from typed
 * positions or from board readings through madeServos or typedServos, then recordOf. Edited
 * records are encoded again from their action text, which positionsOfAction turns back into servo
 * IDs and positions.
 */
#include "KvToolsRecords.h"

#include "Api/BoardLimits.h"
#include "Base/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>

namespace KvTools {

namespace {

using BoardFrames::ServoPosition;

constexpr int kMaxPosition = BoardLimits::kHighestPosition;
constexpr int kReadBackCeiling = 2000;

// Writes a 16-bit little-endian value, and nothing when the record is too
// short for it (a record that came from elsewhere is never written past its end).
void writeWord(QByteArray &bytes, qsizetype offset, int value)
{
    if (offset < 0 || offset + 2 > bytes.size())
        return;
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// Offset of the servo slots: the 248-byte form carries a head in front.
qsizetype slotsOffset(const QByteArray &record)
{
    // Any length other than kFileRecordSize is taken as bare slots starting at byte 0.
    return record.size() == kFileRecordSize ? kRecordHeadSize : 0;
}

// Takes its own copy of the record. It writes the time only into the full file form, then each
// servo's position into its slot. It leaves x, y and the slots of unnamed servos as they were, and
// skips IDs outside 1 to kServoSlotCount.
QByteArray withPositions(QByteArray record, int time, const QList<ServoPosition> &servos)
{
    const qsizetype first = slotsOffset(record);
    if (first > 0)
        writeWord(record, 0, time);
    for (const ServoPosition &servo : servos) {
        if (servo.servoId >= 1 && servo.servoId <= kServoSlotCount)
            writeWord(record, first + qsizetype(servo.servoId - 1) * kServoSlotSize,
                      servo.position);
    }
    return record;
}

// One action built in all its forms at once; data starts with every slot unused.
struct MadeServos
{
    QString action;
    QByteArray data = unusedPositionRecord();
    QList<ServoPosition> servos;
};

void writeSlot(QByteArray &record, int servoId, int position, const QPoint &place)
{
    // Offsets count from 0 with no head, because data here is always a bare slot record.
    const qsizetype slot = qsizetype(servoId - 1) * kServoSlotSize;
    writeWord(record, slot, position);
    writeWord(record, slot + 2, place.x());
    writeWord(record, slot + 4, place.y());
}

// The servos of a new action. positionTextOf(i) gives the position text of
// control i, or nothing when its servo does not take part.
MadeServos madeServos(const ServoControls &controls, int servoCount,
                      const std::function<std::optional<QString>(int)> &positionTextOf)
{
    MadeServos made;
    const int count = std::min(static_cast<int>(controls.size()), servoCount);
    for (int i = 0; i < count; ++i) {
        // A null control is skipped just like one whose callback gives nothing.
        const std::optional<QString> text = controls[i] ? positionTextOf(i) : std::nullopt;
        if (!text)
            continue;
        // The action text keeps the control's text as it stands, while the slot and the frame get
        // NumberText::leadingInt of it.
        const int position = NumberText::leadingInt(*text);
        // The control's frame origin becomes the slot's place, with its fractions cut off.
        const QPointF origin = controls[i]->frameOrigin();
        writeSlot(made.data, i + 1, position,
                  QPoint(static_cast<int>(origin.x()), static_cast<int>(origin.y())));
        made.action += actionItem(i + 1, *text);
        made.servos.append({i + 1, position});
    }
    return made;
}

MadeServos typedServos(const QList<ServoPosition> &servos)
{
    MadeServos made;
    made.action.reserve(servos.size() * 10);
    for (const ServoPosition &servo : servos) {
        // Typed positions have no control, so each slot's place is the servo's home in the row
        // layout.
        writeSlot(made.data, servo.servoId, servo.position, servoRowHome(servo.servoId));
        appendActionItem(made.action, servo.servoId, servo.position);
    }
    made.servos = servos;
    return made;
}

// The ID counts from 1: index 0 gives ID 1.
template <typename Record> Record recordOf(MadeServos made, int index, int time)
{
    Record record;
    record.ID = index + 1;
    record.time = time;
    record.bytes = BoardFrames::moveMany(time, made.servos);
    record.action = std::move(made.action);
    record.data = std::move(made.data);
    return record;
}

KvRavikPwmModel ravikRecordOf(MadeServos made, int index, int time)
{
    // The servo list is copied before made is moved into recordOf, because made is not usable
    // after the move.
    const QList<ServoPosition> servos = made.servos;
    KvRavikPwmModel record = recordOf<KvRavikPwmModel>(std::move(made), index, time);
    for (const ServoPosition &servo : servos)
        record.setServoPosition(servo.servoId, servo.position);
    return record;
}

// Readings by servo ID; the first reading of a servo counts.
std::array<std::optional<int>, kServoSlotCount + 1>
readingsByServo(const QList<BoardReplies::ServoReading> &readings)
{
    // Index 0 is left empty so that a servo ID indexes its own entry.
    std::array<std::optional<int>, kServoSlotCount + 1> byServo;
    for (const BoardReplies::ServoReading &reading : readings) {
        // Readings with IDs outside 1 to kServoSlotCount are dropped; for a repeated ID only the
        // first reading is kept.
        if (reading.servoId >= 1 && reading.servoId <= kServoSlotCount &&
            !byServo[static_cast<size_t>(reading.servoId)])
            byServo[static_cast<size_t>(reading.servoId)] = readBackPosition(reading.value);
    }
    return byServo;
}

} // namespace

// For example, actionItem(3, u"1500") gives "#3 P1500 ", with the trailing space that separates
// items.
QString actionItem(int servoId, QStringView positionText)
{
    QString item;
    item.reserve(positionText.size() + 8);
    item += u'#';
    item += QString::number(servoId);
    item += u" P";
    item += positionText;
    item += u' ';
    return item;
}

void appendActionItem(QString &action, int servoId, int position)
{
    action += u'#';
    NumberText::appendInt(action, servoId);
    action += u" P";
    NumberText::appendInt(action, position);
    action += u' ';
}

QString actionTextOf(std::span<const BoardFrames::ServoPosition> servos)
{
    // "#40 P-2147483648 " at most per servo: sized for the board's servos.
    constexpr size_t kItemMost = 17;
    // A fixed buffer on the stack: servos past kServoCount are cut off below, so at most kItemMost
    // characters per servo are written.
    std::array<char16_t, kItemMost * BoardLimits::kServoCount> text{};
    if (servos.size() > BoardLimits::kServoCount)
        servos = servos.first(BoardLimits::kServoCount);
    char16_t *at = text.data();
    const auto put = [&at](int value) {
        std::array<char, 12> digits{};
        // Twelve characters hold any int, since "-2147483648" takes eleven.
        const char *end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
        for (const char *digit = digits.data(); digit != end; ++digit)
            *at++ = char16_t(*digit);
    };
    for (const BoardFrames::ServoPosition &servo : servos) {
        *at++ = u'#';
        put(servo.servoId);
        *at++ = u' ';
        *at++ = u'P';
        put(servo.position);
        *at++ = u' ';
    }
    return QString(reinterpret_cast<const QChar *>(text.data()), at - text.data());
}

QList<ActionPiece> markedActionPieces(const QString &action)
{
    // The first piece has no mark and holds whatever comes before the first '#'. "#3 P1500 #4 P900
    // " gives (none,""), ('#',"3"), ('P',"1500"), ('#',"4"), ('P',"900"), with spaces dropped.
    QList<ActionPiece> pieces{{QChar(), QString()}};
    for (const QChar c : action) {
        if (c == u' ')
            continue;
        if (c == u'#' || c == u'P')
            pieces.append({c, QString()});
        else
            pieces.last().text += c;
    }
    return pieces;
}

QStringList actionPieces(const QString &action)
{
    QStringList pieces;
    for (ActionPiece &piece : markedActionPieces(action))
        pieces.append(std::move(piece.text));
    return pieces;
}

QList<ServoPosition> positionsOfAction(const QString &action)
{
    const QStringList pieces = actionPieces(action);
    QList<ServoPosition> servos;
    servos.reserve(pieces.size() / 2);
    // Starts after the leading piece and takes pieces in pairs as ID and position; an unpaired
    // last piece is dropped. "#3 P1500 #4 " gives pieces "", "3", "1500", "4" and so one servo,
    // (3, 1500).
    for (qsizetype j = 1; j + 1 < pieces.size(); j += 2)
        servos.append({NumberText::leadingInt(pieces[j]), NumberText::leadingInt(pieces[j + 1])});
    return servos;
}

bool slotUsed(const QByteArray &record, int slot)
{
    // slot counts from 0 and is read from the position word; a slot past the end of the record
    // counts as unused.
    const qsizetype at = slotsOffset(record) + qsizetype(slot) * kServoSlotSize;
    if (slot < 0 || at + 2 > record.size())
        return false;
    const int position = quint8(record[at]) | (quint8(record[at + 1]) << 8);
    return position != kUnusedPosition;
}

bool slotsUsed(const QByteArray &record, int count)
{
    // Stops at the first unused slot; a count of 0 gives true.
    for (int slot = 0; slot < count; ++slot)
        if (!slotUsed(record, slot))
            return false;
    return true;
}

void writeSlotPlace(QByteArray &record, int slot, const QPoint &place)
{
    // The +2 steps past the position word to the x word.
    const qsizetype at = slotsOffset(record) + qsizetype(slot) * kServoSlotSize + 2;
    if (slot < 0 || at + 4 > record.size())
        return;
    writeWord(record, at, place.x());
    writeWord(record, at + 2, place.y());
}

// A record read from a file may leave some of servos 1 to 16 unused; they
// stay unused rather than being sent to position 0.
QList<ServoPosition> ravikServos(const KvRavikPwmModel &model)
{
    QList<ServoPosition> servos;
    for (const ServoPosition &named : positionsOfAction(model.action)) {
        // Servo IDs come from the action text and positions come from the model; IDs outside 1 to
        // kServoCount are skipped.
        if (named.servoId >= 1 && named.servoId <= KvRavikPwmModel::kServoCount)
            servos.append({named.servoId, model.servoPosition(named.servoId)});
    }
    return servos;
}

QByteArray unusedPositionRecord()
{
    // Built once on first use, then returned by value on each call, so a caller that writes into
    // its copy leaves the shared one unchanged.
    static const QByteArray unused = [] {
        QByteArray slots;
        slots.reserve(kPositionRecordSize);
        for (int s = 0; s < kServoSlotCount; ++s)
            slots.append(QByteArray::fromHex("555500000000"));
        return slots;
    }();
    return unused;
}

// The move frame is built afresh rather than patched: as long as the servos
// of the action stay those it was made with, which the edits ensure, the
// length and count come out as they were.
QByteArray actionToBytesWithModel(const KvPwmModel &model)
{
    return BoardFrames::moveMany(model.time, positionsOfAction(model.action));
}

QByteArray actionToBytesWithRavikModel(const KvRavikPwmModel &model)
{
    return BoardFrames::moveMany(model.time, ravikServos(model));
}

QByteArray actionToPositionsBytesWithModel(const KvPwmModel &model)
{
    // Slots of servos that are no longer in the action keep the values the record already held.
    return withPositions(model.data, model.time, positionsOfAction(model.action));
}

QByteArray actionToPositionsBytesWithRavikModel(const KvRavikPwmModel &model)
{
    return withPositions(model.data, model.time, ravikServos(model));
}

QString ravikFieldsText(const KvRavikPwmModel &model)
{
    QString text;
    for (const ServoPosition &servo : ravikServos(model))
        appendActionItem(text, servo.servoId, servo.position);
    return text;
}

QByteArray modelChangeToData(const KvPwmModel &model)
{
    // Only servos 1 to 6 are taken; any of them that the action does not name is sent as 0.
    std::array<int, 6> positions{};
    for (const ServoPosition &servo : positionsOfAction(model.action)) {
        if (servo.servoId >= 1 && servo.servoId <= 6)
            positions[static_cast<size_t>(servo.servoId - 1)] = servo.position;
    }
    return BoardFrames::serialMoveSix(model.time, positions);
}

KvPwmModel returnCurrentData(const ServoControls &controls, const QString &time, int index)
{
    MadeServos made = madeServos(controls, kServoSlotCount, [&controls](int i) {
        // Hidden controls take no part here, while the Ravik version below takes every control.
        return controls[i]->isHidden() ? std::nullopt
                                       : std::optional<QString>(controls[i]->positionText());
    });
    return recordOf<KvPwmModel>(std::move(made), index, NumberText::leadingInt(time));
}

KvRavikPwmModel returnRavikCurrentData(const ServoControls &controls, const QString &time,
                                       int index)
{
    MadeServos made = madeServos(controls, KvRavikPwmModel::kServoCount, [&controls](int i) {
        return std::optional<QString>(controls[i]->positionText());
    });
    return ravikRecordOf(std::move(made), index, NumberText::leadingInt(time));
}

QPoint servoRowHome(int servoId)
{
    // Servos fill lines of kServoRowColumns from the left: servo 1 sits at (0, kServoRowTop), and
    // servo kServoRowColumns + 1 starts the next line at (0, kServoRowPitchY + kServoRowTop).
    const int line = (servoId - 1) / kServoRowColumns;
    const int column = (servoId - 1) % kServoRowColumns;
    return {kServoRowPitchX * column, kServoRowPitchY * line + kServoRowTop};
}

KvPwmModel recordOfPositions(const QList<ServoPosition> &servos, int time, int index)
{
    return recordOf<KvPwmModel>(typedServos(servos), index, time);
}

KvRavikPwmModel ravikRecordOfPositions(const QList<ServoPosition> &servos, int time, int index)
{
    return ravikRecordOf(typedServos(servos), index, time);
}

int readBackPosition(int reading)
{
    // A reading of kReadBackCeiling or more gives 0; one above kMaxPosition but under the ceiling
    // gives kMaxPosition; any other reading is kept as it is.
    if (reading >= kReadBackCeiling)
        return 0;
    return reading > kMaxPosition ? kMaxPosition : reading;
}

KvPwmModel angleReadingToModel(const QList<BoardReplies::ServoReading> &readings,
                               const ServoControls &views, int index, int time)
{
    const auto byServo = readingsByServo(readings);
    // A servo stays unused when its view is hidden or the board gave no reading for it.
    MadeServos made = madeServos(views, kServoSlotCount, [&](int i) -> std::optional<QString> {
        const std::optional<int> reading = byServo[static_cast<size_t>(i + 1)];
        if (views[i]->isHidden() || !reading)
            return std::nullopt;
        return QString::number(*reading);
    });
    return recordOf<KvPwmModel>(std::move(made), index, time);
}

std::optional<KvRavikPwmModel>
angleReadingToRavikModel(const QList<BoardReplies::ServoReading> &readings,
                         const ServoControls &views, int index, int time)
{
    const auto byServo = readingsByServo(readings);
    const auto answered = [&byServo](int servo) {
        return byServo[static_cast<size_t>(servo)].has_value();
    };
    // A Ravik record needs a reading from every servo from 1 to kServoCount; if any one is
    // missing, no record is made.
    for (int servo = 1; servo <= KvRavikPwmModel::kServoCount; ++servo) {
        if (!answered(servo))
            return std::nullopt;
    }
    MadeServos made = madeServos(views, KvRavikPwmModel::kServoCount, [&](int i) {
        // Every servo has a reading at this point because of the check above.
        return std::optional<QString>(QString::number(*byServo[static_cast<size_t>(i + 1)]));
    });
    return ravikRecordOf(std::move(made), index, time);
}

} // namespace KvTools
