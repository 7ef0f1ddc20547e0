/*
 * Turns lists of action records into delimited text and back. `write` emits the header with
 * `appendHeader`, then one row per record with `appendRow`, using `kServoColumns<Record>` servo
 * columns. `read` drops a leading byte-order mark and takes the separator from the first line. It
 * feeds the body to `KvSheetRows`, checks an optional header, and parses each data row with
 * `parseRow` into one reused `Action`, which `recordOf` turns into a record. The first problem
 * found discards everything read so far. `message` and `reasonText` turn a `Problem` into
 * localized text, and `servoCountOfHeader` looks at the first row only.
 */
#include "KvActionSheet.h"

#include "Base/BundleEx.h"
#include "Base/NumberText.h"
#include "Base/OutsideText.h"
#include "Classes/Model/KvSheetRows.h"
#include "Classes/Model/KvToolsFiles.h"
#include "Classes/Model/KvToolsRecords.h"

#include <algorithm>
#include <array>
#include <utility>

namespace KvActionSheet {

namespace {

using BoardFrames::ServoPosition;

const QString kNumberName = QStringLiteral("number");
const QString kTimeName = QStringLiteral("time");
constexpr int kNumberColumn = 1;
constexpr int kTimeColumn = 2;
constexpr int kFirstServoColumn = 3;
// The number and time columns come before the servos, so a servo's ID is its column minus 2:
// column 3 is "ID:1".
constexpr int kLeadingColumns = kFirstServoColumn - 1;
constexpr char16_t kByteOrderMark = u'\uFEFF';
constexpr int kMebibyte = 1024 * 1024;

QChar separatorChar(Separator separator) { return separator == Separator::Tab ? u'\t' : u','; }

// A spreadsheet saving as UTF-8 or UTF-16 may put a mark in front.
QStringView withoutByteOrderMark(const QString &text)
{
    QStringView body(text);
    return body.startsWith(kByteOrderMark) ? body.sliced(1) : body;
}

// Tabs when the first line holds one: a tab-separated time may hold a
// group separator "," of its own.
QChar separatorIn(QStringView text)
{
    // Only the first line is scanned; a text without any line end is scanned whole.
    qsizetype end = 0;
    while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
        ++end;
    return text.first(end).contains(u'\t') ? QChar(u'\t') : QChar(u',');
}

QString columnName(int column, int servos)
{
    if (column == kNumberColumn)
        return kNumberName;
    if (column == kTimeColumn)
        return kTimeName;
    // Past the last servo column the name is empty: with 16 servos, column 18 is "ID:16" and
    // column 19 gets "".
    if (column >= kFirstServoColumn && column < kFirstServoColumn + servos)
        return QStringLiteral("ID:%1").arg(column - kLeadingColumns);
    return {};
}

QList<ServoPosition> servosOf(const KvPwmModel &record)
{
    return KvTools::positionsOfAction(record.action);
}

QList<ServoPosition> servosOf(const KvRavikPwmModel &record) { return KvTools::ravikServos(record); }

void appendHeader(QString &text, int servos, QChar separator)
{
    for (int column = 1; column <= kLeadingColumns + servos; ++column) {
        if (column > 1)
            text += separator;
        text += columnName(column, servos);
    }
    text += u'\n';
}

template <typename Record>
void appendRow(QString &text, int number, const Record &record, QChar separator)
{
    constexpr int servos = kServoColumns<Record>;
    // One slot more than the servo count, so a servo ID indexes its slot directly and slot 0 stays
    // unused.
    std::array<std::optional<int>, servos + 1> positions{};
    for (const ServoPosition &servo : servosOf(record)) {
        // IDs outside 1 … servos are dropped; a repeated ID keeps the position listed last.
        if (servo.servoId >= 1 && servo.servoId <= servos)
            positions[static_cast<size_t>(servo.servoId)] = servo.position;
    }
    NumberText::appendInt(text, number);
    text += separator;
    NumberText::appendInt(text, record.time);
    for (int servo = 1; servo <= servos; ++servo) {
        text += separator;
        // A servo the record leaves out writes nothing between its separators, giving an empty
        // cell.
        if (const std::optional<int> position = positions[static_cast<size_t>(servo)])
            NumberText::appendInt(text, *position);
    }
    text += u'\n';
}

// Escaped, as a cell may hold anything: a colour escape typed into it would
// otherwise colour the terminal the message is printed on.
QString shortened(QStringView cell)
{
    cell = cell.trimmed();
    // A cell of up to kMaxCellInProblem characters gets that limit; a longer one gets one less.
    return OutsideText::escaped(
        cell, cell.size() <= kMaxCellInProblem ? kMaxCellInProblem : kMaxCellInProblem - 1);
}

Problem problemAt(Reason reason, int row, int column, int servos, QStringView cell = {})
{
    return {reason, row, column, columnName(column, servos), shortened(cell)};
}

// Column 0 with no name makes `message` use the whole-row wording.
Problem wholeRowProblem(Reason reason, int row) { return {reason, row, 0, {}, {}}; }

QStringView cellAt(const QStringList &cells, int column)
{
    // Columns count from 1, and a column past the row's last cell reads as empty, so short rows
    // behave as if padded with empty cells.
    return column <= cells.size() ? QStringView(cells[column - 1]).trimmed() : QStringView();
}

bool isHeader(const QStringList &cells)
{
    return cellAt(cells, kNumberColumn).compare(kNumberName, Qt::CaseInsensitive) == 0;
}

std::optional<Problem> headerProblem(const QStringList &cells, int line, int servos)
{
    // Covers at least the layout's columns, and any extra cells too. With 16 servos and 19 cells,
    // column 19 expects "" and fails as WrongHeader.
    const int columns = std::max(static_cast<int>(cells.size()), kLeadingColumns + servos);
    for (int column = 1; column <= columns; ++column) {
        const QString expected = columnName(column, servos);
        const QStringView cell = cellAt(cells, column);
        if (expected.isEmpty() || column > cells.size()
            || cell.compare(expected, Qt::CaseInsensitive) != 0)
            return problemAt(Reason::WrongHeader, line, column, servos, cell);
    }
    return std::nullopt;
}

// Blank rows are what spreadsheets leave below a table, sometimes as bare separators.
bool isBlank(const QStringList &cells)
{
    return std::all_of(cells.cbegin(), cells.cend(),
                       [](const QString &cell) { return QStringView(cell).trimmed().isEmpty(); });
}

struct Action
{
    int time = 0;
    bool timeBrought = false; // the cell's time was outside the table's range
    QList<ServoPosition> servos;
};

// Whether the table's rule took another time than the cell's number.
bool timeWasBrought(QStringView cell, int time)
{
    // With the commas removed, "1,500" reads as 1500, so it counts as brought only when
    // `timeOfText` gave another value.
    QString digits = cell.toString();
    digits.remove(u','); // as the rule reads it
    return NumberText::leadingInt(digits) != time;
}

// The row's action, or its first bad cell from left to right.
std::optional<Problem> parseRow(const QStringList &cells, int line, int servos, bool everyServo,
                                Action &action)
{
    // The time is checked before any servo, so a row with a bad time and a bad position reports
    // the time.
    const QStringView timeCell = cellAt(cells, kTimeColumn);
    if (timeCell.isEmpty())
        return problemAt(Reason::MissingTime, line, kTimeColumn, servos);
    const std::optional<int> time = KvActionRecord::timeOfText(timeCell);
    if (!time)
        return problemAt(Reason::BadTime, line, kTimeColumn, servos, timeCell);
    action.time = *time;
    action.timeBrought = timeWasBrought(timeCell, *time);
    // The same `Action` is reused for every row, so its servo list must be emptied; time and
    // `timeBrought` are overwritten above.
    action.servos.clear();
    for (int servo = 1; servo <= servos; ++servo) {
        const int column = kLeadingColumns + servo;
        const QStringView cell = cellAt(cells, column);
        if (cell.isEmpty()) {
            // `everyServo` is true only for robot records, which need all 16 positions.
            if (everyServo)
                return problemAt(Reason::MissingPosition, line, column, servos);
            continue;
        }
        const std::optional<int> position = KvActionRecord::positionOfText(cell);
        if (!position)
            return problemAt(Reason::BadPosition, line, column, servos, cell);
        action.servos.append({servo, *position});
    }
    // Any cell beyond the layout fails, even an empty one. With 40 servos, a 43rd cell left by a
    // trailing separator gives TooManyCells at column 43.
    const int extraColumn = kLeadingColumns + servos + 1;
    if (cells.size() >= extraColumn)
        return problemAt(Reason::TooManyCells, line, extraColumn, servos, cellAt(cells, extraColumn));
    // Checked after the extra-cell test, so a row with only a time and too many cells reports
    // TooManyCells.
    if (action.servos.isEmpty())
        return wholeRowProblem(Reason::NoServo, line);
    return std::nullopt;
}

template <typename Record>
Record recordOf(const Action &action, int index)
{
    // The index is the record's 0-based place in the list being read.
    if constexpr (std::is_same_v<Record, KvRavikPwmModel>)
        return KvTools::ravikRecordOfPositions(action.servos, action.time, index);
    else
        return KvTools::recordOfPositions(action.servos, action.time, index);
}

QString reasonText(const Problem &problem)
{
    switch (problem.reason) {
    case Reason::MissingTime:
        return KvLocalized(KV_KEY("sheet_reason_missing_time"));
    case Reason::BadTime:
        return KvLocalized(KV_KEY("sheet_reason_bad_time")).arg(problem.cell);
    case Reason::BadPosition:
        return KvLocalized(KV_KEY("sheet_reason_bad_position")).arg(problem.cell);
    case Reason::MissingPosition:
        return KvLocalized(KV_KEY("sheet_reason_missing_position"));
    case Reason::TooManyCells:
        // `column - 1` is the layout's column count: an extra cell at column 43 reports 42.
        return KvLocalized(KV_KEY("sheet_reason_too_many_cells")).arg(problem.column - 1);
    case Reason::NoServo:
        return KvLocalized(KV_KEY("sheet_reason_no_servo"));
    case Reason::WrongHeader:
        return KvLocalized(KV_KEY("sheet_reason_wrong_header"));
    case Reason::BadQuotes:
        return KvLocalized(KV_KEY("sheet_reason_quotes"));
    case Reason::TooLong:
        return KvLocalized(KV_KEY("sheet_reason_too_long"))
            .arg(KvTools::kMaxFileActions)
            .arg(kMaxTextLength / kMebibyte);
    }
    return {};
}

} // namespace

template <typename Record>
QString write(const QList<Record> &records, Separator separator)
{
    constexpr int kLongestCell = 5; // a separator and "1000", or "30000"
    const QChar separatorCharacter = separatorChar(separator);
    QString text;
    // The capacity is rows times columns times 5: ten robot records reserve 11 × 18 × 5 = 990
    // characters.
    text.reserve((records.size() + 1) * (kLeadingColumns + kServoColumns<Record>) * kLongestCell);
    appendHeader(text, kServoColumns<Record>, separatorCharacter);
    for (qsizetype i = 0; i < records.size(); ++i)
        appendRow(text, static_cast<int>(i) + 1, records[i], separatorCharacter);
    return text;
}

template <typename Record>
Reading<Record> read(const QString &text)
{
    constexpr int servos = kServoColumns<Record>;
    constexpr bool everyServo = std::is_same_v<Record, KvRavikPwmModel>;
    Reading<Record> reading;
    // Clears the records and count, so a failed reading holds only the problem.
    const auto failed = [&reading](const Problem &problem) {
        reading.records.clear();
        reading.timesBrought = 0;
        reading.problem = problem;
        return reading;
    };
    // Measured on the raw text, byte-order mark included, before any parsing.
    if (text.size() > kMaxTextLength)
        return failed(wholeRowProblem(Reason::TooLong, 0));

    const QStringView body = withoutByteOrderMark(text);
    KvSheetRows rows(body, separatorIn(body), kLeadingColumns + servos);
    QStringList cells;
    std::optional<int> blankLine; // a blank row is wrong only when a row follows it
    bool firstRow = true;
    Action action;
    while (rows.next(cells)) {
        const int line = rows.line();
        // `std::exchange` makes only the first row a header candidate. A later "number" row is
        // parsed as data and fails on its "time" cell as BadTime.
        if (std::exchange(firstRow, false) && isHeader(cells)) {
            if (const std::optional<Problem> problem = headerProblem(cells, line, servos))
                return failed(*problem);
            continue;
        }
        if (isBlank(cells)) {
            // `value_or` keeps the first blank row of a run, so the report points at the start of
            // the gap.
            blankLine = blankLine.value_or(line);
            continue;
        }
        if (blankLine)
            return failed(problemAt(Reason::MissingTime, *blankLine, kTimeColumn, servos));
        // Tested before parsing, so the row after kMaxFileActions accepted rows fails as TooLong
        // with row 0.
        if (reading.records.size() == KvTools::kMaxFileActions)
            return failed(wholeRowProblem(Reason::TooLong, 0));
        if (const std::optional<Problem> problem = parseRow(cells, line, servos, everyServo, action))
            return failed(*problem);
        reading.records.append(recordOf<Record>(action, static_cast<int>(reading.records.size())));
        reading.timesBrought += action.timeBrought ? 1 : 0;
    }
    // `KvSheetRows` reports an unclosed or misused quote only after `next` stops. A blank row
    // still pending is reported in its place.
    if (const std::optional<KvSheetRows::QuoteError> quote = rows.error()) {
        if (blankLine)
            return failed(problemAt(Reason::MissingTime, *blankLine, kTimeColumn, servos));
        return failed(problemAt(Reason::BadQuotes, quote->line, quote->column, servos));
    }
    return reading;
}

// Explicit instantiations let the templates declared in the header link for both record kinds.
template QString write<KvPwmModel>(const QList<KvPwmModel> &, Separator);
template QString write<KvRavikPwmModel>(const QList<KvRavikPwmModel> &, Separator);
template Reading<KvPwmModel> read<KvPwmModel>(const QString &);
template Reading<KvRavikPwmModel> read<KvRavikPwmModel>(const QString &);

int servoCountOfHeader(const QString &text)
{
    if (text.size() > kMaxTextLength)
        return 0;
    const QStringView body = withoutByteOrderMark(text);
    // Rows are split for the 40-servo layout whichever layout the header turns out to name.
    KvSheetRows rows(body, separatorIn(body), kLeadingColumns + BoardLimits::kServoCount);
    QStringList cells;
    if (!rows.next(cells) || !isHeader(cells))
        return 0;
    // 18 cells give 16 servos and 42 give 40. Only the last cell is compared, with "ID:16" or
    // "ID:40"; the cells between are not checked.
    const int columns = static_cast<int>(cells.size());
    const int servos = columns - kLeadingColumns;
    const bool known = servos == KvRavikPwmModel::kServoCount || servos == BoardLimits::kServoCount;
    if (!known || cellAt(cells, columns).compare(columnName(columns, servos), Qt::CaseInsensitive) != 0)
        return 0;
    return servos;
}

QString message(const Problem &problem)
{
    const QString reason = reasonText(problem);
    // Row 0 marks a whole-text problem such as TooLong, told as the reason alone.
    if (problem.row == 0)
        return reason;
    // One pass over the format, so that a "%1" typed into a cell stays as typed.
    if (!problem.columnName.isEmpty())
        return KvLocalized(KV_KEY("sheet_bad_cell"))
            .arg(QString::number(problem.row), QString::number(problem.column),
                 problem.columnName, reason);
    // Problems with no column name fall here, including TooManyCells, whose column lies past the
    // named ones.
    return KvLocalized(KV_KEY("sheet_bad_row")).arg(QString::number(problem.row), reason);
}

} // namespace KvActionSheet
