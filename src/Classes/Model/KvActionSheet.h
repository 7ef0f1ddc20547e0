#pragma once

#include "Api/BoardFrames.h"
#include "Classes/Model/KvPwmModel.h"
#include "Classes/Model/KvRavikPwmModel.h"

#include <QList>
#include <QString>

#include <optional>
#include <type_traits>

// An action list as a table of text, for spreadsheets and the clipboard.
//
// Layout: a header row "number", "time", "ID:1" ... "ID:N", then one row per
// action: its number (1, 2, ...), its time in ms and one cell per servo, the
// servo's position or empty when the action leaves the servo out. N is 40
// for the normal console's records (KvPwmModel) and 16 for the robot's
// (KvRavikPwmModel). Cells are separated by a tab (clipboard) or a comma
// (CSV file); every row written ends with "\n".
//
// Reading is forgiving of how spreadsheets write and strict about values:
// - tab or comma separated (the first line tells which: a tab in it means
//   tabs), RFC 4180 quotes, "\n", "\r\n" or "\r", a leading byte-order mark;
// - the header row is optional, recognised by its first cell "number"
//   (any case), and must then name the layout's columns;
// - the number column is ignored: the actions are numbered 1, 2, ... as read;
// - missing cells at the end of a row count as empty, more cells than
//   columns are wrong; blank rows at the end are ignored, elsewhere wrong;
// - times and positions pass the table's rules (KvActionRecord::timeOfText,
//   positionOfText, the normal console's position rule for both layouts);
//   every action needs a servo, and a robot action all 16.
// A text with a single bad cell gives no records at all, only the problem.
// A written text reads back as the same times and positions, and a text as
// written reads and writes back as the same text.
namespace KvActionSheet {

enum class Separator
{
    Tab,
    Comma,
};

enum class Reason
{
    MissingTime,
    BadTime,
    BadPosition,
    MissingPosition, // a robot action needs all 16 servos
    TooManyCells,
    NoServo,
    WrongHeader,
    BadQuotes, // a quoted cell that does not close, or text after its closing quote
    TooLong,   // more than kMaxTextLength characters or KvTools::kMaxFileActions actions
};

// A text this long holds the longest action file written out, with room to spare.
constexpr qsizetype kMaxTextLength = 16 * 1024 * 1024;
// The longest cell text a problem keeps; longer ones are cut and end in "…".
// Control characters in it are written as escapes (OutsideText).
constexpr qsizetype kMaxCellInProblem = 24;

// What is wrong, and where: the first bad cell of the text.
struct Problem
{
    Reason reason = Reason::BadTime;
    int row = 0;        // the line of the text the row starts on, from 1; 0: the whole text
    int column = 0;     // from 1; 0: the row as a whole
    QString columnName; // the column's header; empty past the last column or for the whole row
    QString cell;       // the cell's text, trimmed, escaped and cut to kMaxCellInProblem

    bool operator==(const Problem &) const = default;
};

template <typename Record>
struct Reading
{
    QList<Record> records;          // empty when there is a problem
    std::optional<Problem> problem; // nothing when every cell was good
    // Times the table's rule brought into its range (below kTimeActionMin,
    // above kMaxTime), which a reader may want to tell.
    int timesBrought = 0;
};

// The servo columns of a record kind: 40, or 16 for the robot.
template <typename Record>
constexpr int kServoColumns = std::is_same_v<Record, KvRavikPwmModel> ? KvRavikPwmModel::kServoCount
                                                                      : BoardLimits::kServoCount;

// The records in list order, numbered 1, 2, ... and with the header row.
// A robot record gives the servos its action names their fields' positions.
template <typename Record>
QString write(const QList<Record> &records, Separator separator = Separator::Tab);

// The records of a text, or the first problem in it. Records are made as a
// panel makes them, each servo at its row's home (KvTools::recordOfPositions).
template <typename Record>
Reading<Record> read(const QString &text);

// The servo count a text's header row names: 40 or 16 for a header of 42
// or 18 cells ending with "ID:40" or "ID:16"; 0 for any other first row.
int servoCountOfHeader(const QString &text);

// The problem told in the chosen language, for a message box.
QString message(const Problem &problem);

} // namespace KvActionSheet
