/*
 * Converts between action files and spreadsheet text for the export and import commands. Export
 * reads the action file and writes it as a sheet with every servo slot. It reads that sheet back
 * to check it would return the same records. It then writes a narrower robot sheet instead when
 * every action moves exactly the robot's servos. Import reads the sheet text, chooses the robot or
 * general record type from the header's servo count, turns the rows into action-file bytes and
 * writes them. Each path returns a CliSheetExchange holding an error, or a summary and an optional
 * notice, for the runner to print.
 */
#include "CliSheetExchange.h"

#include "Api/BoardLimits.h"
#include "Base/OutsideText.h"
#include "Classes/Model/KvActionSheet.h"
#include "Classes/Model/KvSheetFile.h"
#include "Classes/Model/KvToolsFiles.h"
#include "Classes/Model/KvToolsRecords.h"
#include "CliActionFile.h"

#include <QFileInfo>

#include <algorithm>

namespace {

using KvActionSheet::Problem;
using KvActionSheet::Reason;

constexpr int kMebibyte = 1024 * 1024;

// A result holding only an error, with no summary or notice.
CliSheetExchange failure(const QString &error) { return {error, {}, {}}; }

QString actionCount(qsizetype count)
{
    // Singular for exactly one, so summaries read "1 action" or "3 actions".
    return count == 1 ? QStringLiteral("1 action") : QStringLiteral("%1 actions").arg(count);
}

// Why a cell was refused, in the words of the command line, which speaks English only.
QString reasonOf(const Problem &problem, int servos)
{
    switch (problem.reason) {
    case Reason::MissingTime:
        return QStringLiteral("the time is missing");
    case Reason::BadTime:
        return QStringLiteral("\"%1\" is not a time in whole milliseconds").arg(problem.cell);
    case Reason::BadPosition:
        return QStringLiteral("\"%1\" is not a position from %2 to %3")
            .arg(problem.cell, QString::number(BoardLimits::kLowestPosition),
                 QString::number(BoardLimits::kHighestPosition));
    case Reason::MissingPosition:
        return QStringLiteral("a robot action needs a position for each of its %1 servos")
            .arg(BoardLimits::kRobotServoCount);
    case Reason::TooManyCells:
        // The count given is one less than the column of the first extra cell; for example a cell
        // in column 20 reports 19 columns.
        return QStringLiteral("more cells than the %1 columns").arg(problem.column - 1);
    case Reason::NoServo:
        return QStringLiteral("the action gives no servo a position");
    case Reason::WrongHeader:
        return QStringLiteral("the header row must read number, time, ID:1 ... ID:%1").arg(servos);
    case Reason::BadQuotes:
        return QStringLiteral("a cell that starts with a quote does not end with one");
    case Reason::TooLong:
        // The text limit is shown in whole MiB, kMaxTextLength divided by 1024 * 1024 with any
        // remainder dropped.
        return QStringLiteral("more than %1 actions or %2 MiB of text")
            .arg(KvTools::kMaxFileActions)
            .arg(KvActionSheet::kMaxTextLength / kMebibyte);
    }
    return {};
}

// "row 3, column 5 (ID:3): ...", with rowWord for what the row stands for.
QString placeAndReason(const Problem &problem, int servos, const QString &rowWord, int rowNumber)
{
    const QString reason = reasonOf(problem, servos);
    // Row 0 means the problem has no row, so only the reason is given. Without a column name, only
    // the row is named.
    if (problem.row == 0)
        return reason;
    if (problem.columnName.isEmpty())
        return QStringLiteral("%1 %2: %3").arg(rowWord).arg(rowNumber).arg(reason);
    return QStringLiteral("%1 %2, column %3 (%4): %5")
        .arg(rowWord)
        .arg(rowNumber)
        .arg(problem.column)
        .arg(problem.columnName, reason);
}

// True only when the used slots are exactly the robot model's first kServoCount slots. A used slot
// beyond them, or an unused one among them, rules the record out.
bool movesExactlyTheRobotServos(const KvPwmModel &record)
{
    for (int slot = 0; slot < KvTools::kServoSlotCount; ++slot) {
        if (KvTools::slotUsed(record.data, slot) != (slot < KvRavikPwmModel::kServoCount))
            return false;
    }
    return true;
}

bool isRobotFile(const QList<KvPwmModel> &records)
{
    // An empty list does not count as a robot file.
    return !records.isEmpty()
           && std::all_of(records.cbegin(), records.cend(), movesExactlyTheRobotServos);
}

// Why the sheet would not give the records back as they are; empty when it would.
QString whyNotCarried(const QList<KvPwmModel> &records, const QString &sheet)
{
    // Round-trips through the sheet reader: the sheet is read back and compared with the records
    // on their count and on each time.
    const KvActionSheet::Reading<KvPwmModel> back = KvActionSheet::read<KvPwmModel>(sheet);
    if (back.problem) {
        constexpr int kHeaderRows = 1; // written sheets hold one line per row
        // Subtracting the header row turns a sheet row into an action number; for example row 4
        // becomes action 3.
        return placeAndReason(*back.problem, KvTools::kServoSlotCount, QStringLiteral("action"),
                              back.problem->row - kHeaderRows);
    }
    if (back.records.size() != records.size())
        return QStringLiteral("the sheet holds %1 actions instead of %2")
            .arg(back.records.size())
            .arg(records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        // A time that came back changed is reported as outside the allowed range, naming that
        // range and the action counted from 1.
        if (back.records[i].time != records[i].time)
            return QStringLiteral("action %1: its time of %2 ms is not within %3 to %4 ms")
                .arg(i + 1)
                .arg(records[i].time)
                .arg(KvActionRecord::kTimeActionMin)
                .arg(KvActionRecord::kMaxTime);
    }
    return {};
}

// The outcome of turning sheet text into action-file bytes. On success it holds the bytes and the
// action count; otherwise it holds error. timesBrought counts times the reader moved into range.
struct ActionFile
{
    QByteArray bytes;
    qsizetype actions = 0;
    QString error;
    int timesBrought = 0;
};

// The times the sheet's rule changed, said rather than done unseen.
QString broughtTimes(int count, const QString &sheetPath)
{
    if (count == 0)
        return {};
    // Chooses singular or plural wording. Count 1 gives "1 time ... was", and 3 gives "3 times ...
    // were"; count 0 gives no notice at all.
    const bool one = count == 1;
    // In one pass, so that a "%" in the file's name stays as it is.
    return QStringLiteral("import: %1 in %2 %3 outside %4–%5 ms and %3 brought into range")
        .arg(one ? QStringLiteral("1 time") : QStringLiteral("%1 times").arg(count),
             OutsideText::quoted(sheetPath), one ? QStringLiteral("was") : QStringLiteral("were"),
             QString::number(KvActionRecord::kTimeActionMin),
             QString::number(KvActionRecord::kMaxTime));
}

// Record chooses the sheet layout. A problem message uses that type's servo column count, and
// success returns the records as action-file bytes.
template <typename Record>
ActionFile actionFileOf(const QString &text, const QString &sheetPath)
{
    const KvActionSheet::Reading<Record> reading = KvActionSheet::read<Record>(text);
    if (reading.problem) {
        const int servos = KvActionSheet::kServoColumns<Record>;
        return {{}, 0,
                QStringLiteral("%1: %2").arg(sheetPath, placeAndReason(*reading.problem, servos,
                                                                       QStringLiteral("row"),
                                                                       reading.problem->row)),
                0};
    }
    // A sheet that parses without a problem but holds no rows is still refused.
    if (reading.records.isEmpty())
        return {{}, 0, QStringLiteral("%1 holds no actions").arg(sheetPath), 0};
    return {KvTools::changeToData(reading.records), reading.records.size(), {},
            reading.timesBrought};
}

// Each status of the sheet reader has its own message. NotText names the row and the encoding that
// did not decode.
std::optional<QString> readSheetText(const QString &sheetPath, QString &error)
{
    KvSheetFile::Text file = KvSheetFile::read(sheetPath);
    switch (file.status) {
    case KvSheetFile::Text::Status::CannotOpen:
    case KvSheetFile::Text::Status::NotRegular:
    case KvSheetFile::Text::Status::ReadFailed:
        error = CliActionFile::cannotRead(sheetPath, file.reason);
        return std::nullopt;
    case KvSheetFile::Text::Status::TooLong:
        error = QStringLiteral("%1 is too long for a sheet: longer than %2 bytes")
                    .arg(sheetPath)
                    .arg(KvSheetFile::kLongestFile);
        return std::nullopt;
    case KvSheetFile::Text::Status::NotText:
        error = QStringLiteral("%1 was not opened: row %2 is not valid %3")
                    .arg(sheetPath)
                    .arg(file.row)
                    .arg(file.encoding);
        return std::nullopt;
    case KvSheetFile::Text::Status::Read:
        break;
    }
    return std::move(file.text);
}

// nullopt means the write succeeded. Otherwise the message quotes the path and gives the writer's
// reason.
std::optional<QString> writeError(const QString &path, const QByteArray &bytes)
{
    const KvTools::FileWrite written = KvTools::writeFileAtomically(path, bytes);
    if (written)
        return std::nullopt;
    return QStringLiteral("cannot write %1: %2").arg(OutsideText::quoted(path), written.reason);
}

} // namespace

CliSheetExchange CliSheetExchange::exportSheet(const QString &actionPath, const QString &sheetPath)
{
    QString error;
    const std::optional<QByteArray> bytes = CliActionFile::readBytes(actionPath, error);
    if (!bytes)
        return failure(error);
    // The normal reader keeps every value as the file holds it, so that the
    // check sees what the robot reader would quietly bring into range.
    const QList<KvPwmModel> records = KvTools::readActions(*bytes);
    // A header alone is no sheet import would take back.
    if (records.isEmpty())
        return failure(QStringLiteral("%1 cannot be exported: it holds no actions")
                           .arg(OutsideText::quoted(actionPath)));
    // The separator follows the sheet's path, tabs for a .tsv name as the usage text says, commas
    // otherwise.
    const KvActionSheet::Separator separator = KvSheetFile::separatorFor(sheetPath);
    // The general sheet is always built first, because it is the one whyNotCarried checks.
    const QString wide = KvActionSheet::write(records, separator);
    if (const QString why = whyNotCarried(records, wide); !why.isEmpty())
        return failure(QStringLiteral("%1 cannot be exported: %2").arg(actionPath, why));

    // A robot file is written again from the robot reader's records, giving the narrower sheet.
    // The round-trip check above was made on the general sheet only.
    const bool robot = isRobotFile(records);
    const QString sheet =
        robot ? KvActionSheet::write(KvTools::readRavikActions(*bytes), separator) : wide;
    if (const std::optional<QString> failed = writeError(sheetPath, sheet.toUtf8()))
        return failure(*failed);
    // The summary's column count follows the layout actually written.
    const int columns = robot ? KvRavikPwmModel::kServoCount : KvTools::kServoSlotCount;
    return {{},
            QStringLiteral("wrote %1 with %2 servo columns to %3")
                .arg(actionCount(records.size()))
                .arg(columns)
                .arg(sheetPath),
            {}};
}

CliSheetExchange CliSheetExchange::importSheet(const QString &sheetPath, const QString &actionPath)
{
    QString error;
    const std::optional<QString> text = readSheetText(sheetPath, error);
    if (!text)
        return failure(error);
    // Only a header counting exactly the robot's servos selects the robot record type; any other
    // sheet uses the general type.
    const bool robot = KvActionSheet::servoCountOfHeader(*text) == KvRavikPwmModel::kServoCount;
    const ActionFile file = robot ? actionFileOf<KvRavikPwmModel>(*text, sheetPath)
                                  : actionFileOf<KvPwmModel>(*text, sheetPath);
    if (!file.error.isEmpty())
        return failure(file.error);
    if (const std::optional<QString> failed = writeError(actionPath, file.bytes))
        return failure(*failed);
    // The notice stays empty unless the reader brought some times into range.
    return {{}, QStringLiteral("wrote %1 to %2").arg(actionCount(file.actions), actionPath),
            broughtTimes(file.timesBrought, sheetPath)};
}

bool CliSheetExchange::sameFile(const QString &source, const QString &target)
{
    // canonicalFilePath is empty for a path that does not exist. A target not yet created
    // therefore never matches, and neither does a missing source.
    const QString sourcePath = QFileInfo(source).canonicalFilePath();
    return !sourcePath.isEmpty() && sourcePath == QFileInfo(target).canonicalFilePath();
}
