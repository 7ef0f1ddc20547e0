#pragma once

#include "Api/BoardFrames.h"
#include "Api/BoardReplies.h"
#include "Classes/Model/KvPwmModel.h"
#include "Classes/Model/KvRavikPwmModel.h"
#include "Classes/Model/KvServoControl.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

// The byte forms of an action record: its move frame (command 3), its
// position record (40 six-byte servo slots: position, x, y) and the serial
// six-servo frame; and the records made from a console's panel or from a
// position read-back.
namespace KvTools {

constexpr int kUnusedPosition = 0x5555; // a slot whose servo the action does not use
constexpr int kServoSlotCount = BoardLimits::kServoCount;
constexpr int kServoSlotSize = 6;
constexpr int kPositionRecordSize = kServoSlotCount * kServoSlotSize; // made in the application
constexpr int kRecordHeadSize = 8; // time, 55 55, four zero bytes
constexpr int kFileRecordSize = kRecordHeadSize + kPositionRecordSize; // read from a file

// The normal console's servo rows until the user moves them: eight to a line.
constexpr int kServoRowColumns = 8;
constexpr int kServoRowPitchX = 115; // from one column to the next
constexpr int kServoRowPitchY = 80;  // from one line to the next
constexpr int kServoRowTop = 2;

// A console's servo controls in servo order: control i for servo i + 1.
using ServoControls = QList<const KvServoControl *>;

// One item of an action text: "#" servo " P" position " ".
QString actionItem(int servoId, QStringView positionText);
// Appends the item of a position known as a number, without building texts
// on the way (a file holds thousands of items).
void appendActionItem(QString &action, int servoId, int position);
// The action text of the servos, in their order, built in one piece.
QString actionTextOf(std::span<const BoardFrames::ServoPosition> servos);
// One piece of an action text and the mark it follows: '#' before a servo
// ID, 'P' before a position, nothing for the piece before the first mark.
struct ActionPiece
{
    QChar mark;
    QString text;
};
// The action text without blanks, split at every "#" and "P", each piece
// with its mark.
QList<ActionPiece> markedActionPieces(const QString &action);
// The same without the marks: an empty piece, then servo ID, position,
// servo ID, position ...
QStringList actionPieces(const QString &action);
// The (servo, position) pairs of an action text, in its order.
QList<BoardFrames::ServoPosition> positionsOfAction(const QString &action);
// The robot record's servos: those its action names, at their fields' positions.
QList<BoardFrames::ServoPosition> ravikServos(const KvRavikPwmModel &model);
// 240 bytes of slots that no servo uses.
QByteArray unusedPositionRecord();
// Whether a position record (either form) gives slot (from 0) a position:
// a slot past the record's end, or holding kUnusedPosition, is unused.
bool slotUsed(const QByteArray &record, int slot);
// Whether slots 0 to count - 1 are all used.
bool slotsUsed(const QByteArray &record, int count);
// Writes place as the slot's x and y; nothing past the record's end.
void writeSlotPlace(QByteArray &record, int slot, const QPoint &place);

// A new move frame from the action text (or the servo fields) and the time.
QByteArray actionToBytesWithModel(const KvPwmModel &model);
QByteArray actionToBytesWithRavikModel(const KvRavikPwmModel &model);
// A new position record: the record's own with the positions (and, in the
// 248-byte form, the time) written in; x and y stay as they are.
QByteArray actionToPositionsBytesWithModel(const KvPwmModel &model);
QByteArray actionToPositionsBytesWithRavikModel(const KvRavikPwmModel &model);
// The robot record's fields as an action text: the servos its action names,
// each at the position of its field.
QString ravikFieldsText(const KvRavikPwmModel &model);
// The serial link's frame for servos 1 to 6; a servo the action leaves out goes to 0.
QByteArray modelChangeToData(const KvPwmModel &model);

// A record numbered index + 1 from the panel: every control that is not
// hidden takes part with the position its field shows and its place.
KvPwmModel returnCurrentData(const ServoControls &controls, const QString &time, int index);
// The same from the robot console's 16 controls, which all take part.
KvRavikPwmModel returnRavikCurrentData(const ServoControls &controls, const QString &time,
                                       int index);

// Where the normal console's row of servoId (1 ... 40) starts out.
QPoint servoRowHome(int servoId);
// A record numbered index + 1 of servos typed in rather than taken from a
// panel, such as a pasted sheet; each servo's place is its row's home. The
// servos are IDs 1 ... 40 (1 ... 16 for the robot), positions 0 ... 1000.
KvPwmModel recordOfPositions(const QList<BoardFrames::ServoPosition> &servos, int time, int index);
KvRavikPwmModel ravikRecordOfPositions(const QList<BoardFrames::ServoPosition> &servos, int time,
                                       int index);

// A position as read back from a servo: readings past the range are taken
// as 1000 up to 2000 and as 0 from there on.
int readBackPosition(int reading);
// A record of the servos that answered and whose control is shown.
KvPwmModel angleReadingToModel(const QList<BoardReplies::ServoReading> &readings,
                               const ServoControls &views, int index, int time);
// A robot record, only when all 16 servos answered.
std::optional<KvRavikPwmModel>
angleReadingToRavikModel(const QList<BoardReplies::ServoReading> &readings,
                         const ServoControls &views, int index, int time);

} // namespace KvTools
