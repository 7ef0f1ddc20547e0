/*
 * Checks the conversion between action records and sheet text, where each row is a number cell, a
 * time cell and one cell per servo: 40 for the normal console, 16 for the robot. Expected text is
 * built with SheetText's headerRow, row and allServos. Results are compared through describe,
 * which turns records or position maps into a single "time:servo=position" line, so a mismatch
 * prints as readable text. The tests cover writing; reading and its tolerances; the first problem
 * in a bad sheet, with its row and column; the bounds on pasted text; the KvSheetRows splitter;
 * round trips both ways; header detection; and the localized problem messages.
 */
#include "Base/BundleEx.h"
#include "Classes/Model/KvActionSheet.h"
#include "Classes/Model/KvSheetRows.h"
#include "Classes/Model/KvToolsFiles.h"
#include "Classes/Model/KvToolsRecords.h"

#include "ActionFileWriter.h"
#include "PlainServoControl.h"
#include "SheetText.h"

#include <QTest>

#include <deque>

using BoardFrames::ServoPosition;
using KvActionSheet::Problem;
using KvActionSheet::Reason;
using KvActionSheet::Separator;

namespace {

// A row has these many servo cells plus the number and time cells: 42 columns for the console, 18
// for the robot.
constexpr int kConsole = 40;
constexpr int kRobot = 16;

using SheetText::allServos;
using SheetText::headerRow;
using SheetText::Positions;
using SheetText::row;

// An action list in a line: "time:servo=position,... ; time:...".
QString describe(int time, const QList<ServoPosition> &servos)
{
    QStringList items;
    for (const ServoPosition &servo : servos)
        items.append(QStringLiteral("%1=%2").arg(servo.servoId).arg(servo.position));
    // For example, time 1000 with servo 1 at 500 and servo 3 at 730 gives 1000:1=500,3=730.
    return QStringLiteral("%1:%2").arg(time).arg(items.join(u','));
}

// Servos are taken from the action text, so two records describe alike whenever their texts give
// the same positions and their times match.
QString describe(const QList<KvPwmModel> &records)
{
    QStringList actions;
    for (const KvPwmModel &record : records)
        actions.append(describe(record.time, KvTools::positionsOfAction(record.action)));
    return actions.join(QStringLiteral(" ; "));
}

// Robot records are described from ravikServos rather than from their action text.
QString describe(const QList<KvRavikPwmModel> &records)
{
    QStringList actions;
    for (const KvRavikPwmModel &record : records)
        actions.append(describe(record.time, KvTools::ravikServos(record)));
    return actions.join(QStringLiteral(" ; "));
}

// Converts a position map into the same line, so expected actions can be written as maps.
QString describe(int time, const Positions &positions)
{
    QList<ServoPosition> servos;
    for (auto servo = positions.cbegin(); servo != positions.cend(); ++servo)
        servos.append({servo.key(), servo.value()});
    return describe(time, servos);
}

// The records a reading made, described, or its problem as a failure.
template <typename Record>
QString readAndDescribe(const QString &text)
{
    const KvActionSheet::Reading<Record> reading = KvActionSheet::read<Record>(text);
    // A problem wins over any records that came with it, and is shown by its row and column.
    if (reading.problem)
        return QStringLiteral("problem in row %1, column %2").arg(reading.problem->row).arg(reading.problem->column);
    // Records must be numbered 1, 2, 3 in order, whatever the sheet's number column says.
    for (qsizetype i = 0; i < reading.records.size(); ++i) {
        if (reading.records[i].ID != i + 1)
            return QStringLiteral("record %1 numbered %2").arg(i + 1).arg(reading.records[i].ID);
    }
    return describe(reading.records);
}

QString readAndDescribe(bool robot, const QString &text)
{
    return robot ? readAndDescribe<KvRavikPwmModel>(text) : readAndDescribe<KvPwmModel>(text);
}

// Yields the problem only when the reading made no records, so a reading that returns both fails
// the test rather than passing it.
std::optional<Problem> problemOf(bool robot, const QString &text)
{
    if (robot) {
        const auto reading = KvActionSheet::read<KvRavikPwmModel>(text);
        return reading.records.isEmpty() ? reading.problem : std::nullopt;
    }
    const auto reading = KvActionSheet::read<KvPwmModel>(text);
    return reading.records.isEmpty() ? reading.problem : std::nullopt;
}

template <typename Record>
QString writeBack(const QString &text, Separator separator)
{
    const KvActionSheet::Reading<Record> reading = KvActionSheet::read<Record>(text);
    // Any problem replaces the whole text with "problem", so a text that fails to read can never
    // compare equal to itself.
    return reading.problem ? QStringLiteral("problem") : KvActionSheet::write(reading.records, separator);
}

// Robot records as the robot console makes them from its 16 controls.
QList<KvRavikPwmModel> robotPanelActions(int count)
{
    QList<KvRavikPwmModel> made;
    for (int a = 0; a < count; ++a) {
        // A deque keeps each control's address valid while more are added, which the pointers
        // stored in controls rely on.
        std::deque<PlainServoControl> panel;
        KvTools::ServoControls controls;
        for (int servo = 1; servo <= kRobot; ++servo) {
            // % 1001 keeps every position within 0 to 1000 while varying it by action and servo.
            // Action 0 gives servo 1 61 and servo 16 976; action 4 gives servo 16 (44 + 976) %
            // 1001 = 19.
            panel.emplace_back((a * 11 + servo * 61) % 1001, QPointF(servo, servo));
            controls.append(&panel.back());
        }
        // Times run 60, 157, 254 and so on, passed as text, with a as the last argument.
        made.append(KvTools::returnRavikCurrentData(controls, QString::number(60 + 97 * a), a));
    }
    return made;
}

} // namespace

// Lets a Problem be the type of a QTest data column.
Q_DECLARE_METATYPE(KvActionSheet::Problem)

class TestActionSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase();

    void writesOneRowPerAction_data();
    void writesOneRowPerAction();
    void writesWhatFileRecordsHold();

    void readsText_data();
    void readsText();
    void refusesTheFirstBadCell_data();
    void refusesTheFirstBadCell();
    void refusesTextBeyondTheBounds();
    void rowsKeepNoMoreCellsThanNeeded();

    void recordsAreMadeAsThePanelMakesThem();
    void recordsToTextToRecords_data();
    void recordsToTextToRecords();
    void textToRecordsToText_data();
    void textToRecordsToText();

    void servoCountOfHeader_data();
    void servoCountOfHeader();
    void messageSaysWhatAndWhere_data();
    void messageSaysWhatAndWhere();
};

// messageSaysWhatAndWhere sets a language for each row; English is set again once all tests are
// done.
void TestActionSheet::cleanupTestCase() { BundleEx::setLanguage(QStringLiteral("en")); }

void TestActionSheet::writesOneRowPerAction_data()
{
    QTest::addColumn<bool>("robot");
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<QList<Positions>>("positions");
    QTest::addColumn<bool>("tabs");
    QTest::addColumn<QString>("text");

    // Servo 40 at 0 checks that a zero position is written and not left as an empty cell.
    const Positions some{{1, 500}, {3, 730}, {40, 0}};
    const Positions one{{12, 1000}};
    QTest::newRow("40 servos, commas")
        << false << QList<int>{1000, 50} << QList<Positions>{some, one} << false
        << headerRow(kConsole) + row(1, 1000, some, kConsole) + row(2, 50, one, kConsole);
    QTest::newRow("40 servos, tabs")
        << false << QList<int>{1000, 50} << QList<Positions>{some, one} << true
        << headerRow(kConsole, u'\t') + row(1, 1000, some, kConsole, u'\t')
               + row(2, 50, one, kConsole, u'\t');
    const Positions robot = allServos(kRobot);
    QTest::newRow("16 servos, tabs")
        << true << QList<int>{30000} << QList<Positions>{robot} << true
        << headerRow(kRobot, u'\t') + row(1, 30000, robot, kRobot, u'\t');
    // With no actions, only the header is written.
    QTest::newRow("no action") << false << QList<int>{} << QList<Positions>{} << false
                               << headerRow(kConsole);
}

void TestActionSheet::writesOneRowPerAction()
{
    QFETCH(bool, robot);
    QFETCH(QList<int>, times);
    QFETCH(QList<Positions>, positions);
    QFETCH(bool, tabs);
    QFETCH(QString, text);

    QList<KvPwmModel> records;
    QList<KvRavikPwmModel> robotRecords;
    // The normal and the robot record are both built from the same positions; the robot flag picks
    // which list is written.
    for (int i = 0; i < times.size(); ++i) {
        QList<ServoPosition> servos;
        for (auto servo = positions[i].cbegin(); servo != positions[i].cend(); ++servo)
            servos.append({servo.key(), servo.value()});
        records.append(KvTools::recordOfPositions(servos, times[i], i));
        robotRecords.append(KvTools::ravikRecordOfPositions(servos, times[i], i));
    }
    const Separator separator = tabs ? Separator::Tab : Separator::Comma;
    QCOMPARE(robot ? KvActionSheet::write(robotRecords, separator)
                   : KvActionSheet::write(records, separator),
             text);
}

// Records read from a file: the normal reader keeps a position past 1000 as
// the file holds it, the robot's brings it to 1000 as its console shows it,
// and a servo the file leaves unused stays an empty cell.
void TestActionSheet::writesWhatFileRecordsHold()
{
    // One made record supplies 16 positions, which then go by hand into a file record.
    QList<KvPwmModel> fileRecords = ActionFileWriter::actions(1, kRobot);
    QList<ServoPosition> servos = KvTools::positionsOfAction(fileRecords[0].action);
    servos.removeAt(4); // servo 5
    servos[0].position = 1200;
    // Only time and positions are written into the record, little-endian; the x and y values stay
    // as the unused record has them.
    QByteArray record = QByteArray(2, '\0') + QByteArray::fromHex("555500000000")
                        + KvTools::unusedPositionRecord();
    record[0] = char(0xE8); // 1000 ms
    record[1] = char(0x03);
    for (const ServoPosition &servo : servos) {
        record[8 + 6 * (servo.servoId - 1)] = char(servo.position & 0xFF);
        record[9 + 6 * (servo.servoId - 1)] = char(servo.position >> 8);
    }
    // Head with the count 1 and layout marker 0, followed by the one record.
    const QByteArray file = QByteArray("ACT-40\x01\x00", 8) + QByteArray(8, '\0') + record;

    Positions expected;
    for (const ServoPosition &servo : servos)
        expected.insert(servo.servoId, servo.position);
    QCOMPARE(KvActionSheet::write(KvTools::readActions(file), Separator::Comma),
             headerRow(kConsole) + row(1, 1000, expected, kConsole));
    // In the robot's sheet, only servo 1 differs, at 1000, and the row has 16 servo columns.
    expected[1] = 1000;
    QCOMPARE(KvActionSheet::write(KvTools::readRavikActions(file), Separator::Comma),
             headerRow(kRobot) + row(1, 1000, expected, kRobot));
}

void TestActionSheet::readsText_data()
{
    QTest::addColumn<bool>("robot");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("actions");

    const Positions some{{1, 500}, {3, 730}, {40, 0}};
    const QString someAction = describe(1000, some);
    const QString body = row(1, 1000, some, kConsole);
    // Each of these texts reads as the same single action: the header is optional and matched in
    // any case, and commas and tabs both split cells.
    QTest::newRow("header, commas") << false << headerRow(kConsole) + body << someAction;
    QTest::newRow("no header") << false << body << someAction;
    QTest::newRow("tabs") << false << headerRow(kConsole, u'\t') + row(1, 1000, some, kConsole, u'\t')
                          << someAction;
    QTest::newRow("header in any case")
        << false << headerRow(kConsole).toUpper().replace(QStringLiteral("NUMBER,TIME"), QStringLiteral("Number,Time")) + body
        << someAction;
    // Two rows with CRLF breaks and the last break removed still give two actions.
    QTest::newRow("CRLF, no line break at the end")
        << false << QString(headerRow(kConsole) + body + body).replace(QStringLiteral("\n"), QStringLiteral("\r\n")).chopped(2)
        << someAction + QStringLiteral(" ; ") + someAction;
    // Trailing rows of empty or blank cells are ignored, unlike blank rows between actions, which
    // refusesTheFirstBadCell shows refused.
    QTest::newRow("blank rows at the end")
        << false << headerRow(kConsole) + body + QStringLiteral("\n,,,\n \t \n\n") << someAction;
    // A leading U+FEFF byte-order mark is skipped before the header.
    QTest::newRow("byte-order mark") << false << QString(QChar(0xFEFF)) + headerRow(kConsole) + body
                                     << someAction;
    // An empty cell leaves its servo out, and so do cells missing at the end: 400:2=250 has no
    // servo 1.
    QTest::newRow("missing cells at the end")
        << false << QStringLiteral("1,400,,250\n2,500,7") << QStringLiteral("400:2=250 ; 500:1=7");
    // The number cell may hold anything or nothing; records are numbered again from 1.
    QTest::newRow("number column ignored")
        << false << QStringLiteral("x,400,1\n,500,2\n9,600,3\n")
        << QStringLiteral("400:1=1 ; 500:1=2 ; 600:1=3");
    // Blanks around a value are trimmed.
    QTest::newRow("blanks around values")
        << false << QStringLiteral(" 1 , 400 ,  0 , 1000 \n") << QStringLiteral("400:1=0,2=1000");
    // Times below 50 rise to 50 and times over 30000 fall to 30000; 99999abc is taken as 30000
    // rather than refused.
    QTest::newRow("times as the table takes them")
        << false << QStringLiteral("1,0,1\n2,49,1\n3,40000,1\n4,30000,1\n5,99999abc,1\n")
        << QStringLiteral("50:1=1 ; 50:1=1 ; 30000:1=1 ; 30000:1=1 ; 30000:1=1");
    // In tab-separated text the comma in 1,500 is read as a group separator, giving 1500.
    QTest::newRow("group separators in tabs") << false << QStringLiteral("1\t1,500\t9\n")
                                              << QStringLiteral("1500:1=9");
    // Quotes let a comma sit inside a cell, so "2,000" reads as 2000, and an empty quoted cell
    // leaves servo 2 out.
    QTest::newRow("quoted cells")
        << false << QStringLiteral("\"1\",\"2,000\",\"500\",\"\"\n")
        << QStringLiteral("2000:1=500");
    // A quoted number cell may span lines and hold doubled quotes.
    QTest::newRow("quoted number across lines, doubled quotes")
        << false << QStringLiteral("\"a \"\"long\"\"\nnote\",300,1\n2,400,2\n")
        << QStringLiteral("300:1=1 ; 400:1=2");
    // Empty text and a lone header give no actions and no problem.
    QTest::newRow("empty text") << false << QString() << QString();
    QTest::newRow("header only") << false << headerRow(kConsole) << QString();

    const Positions robot = allServos(kRobot);
    QTest::newRow("16 servos")
        << true << headerRow(kRobot) + row(1, 700, robot, kRobot) + row(2, 800, allServos(kRobot, 5), kRobot)
        << describe(700, robot) + QStringLiteral(" ; ") + describe(800, allServos(kRobot, 5));
    QTest::newRow("16 servos, no header, tabs")
        << true << row(1, 700, robot, kRobot, u'\t') << describe(700, robot);
}

void TestActionSheet::readsText()
{
    QFETCH(bool, robot);
    QFETCH(QString, text);
    QFETCH(QString, actions);
    QCOMPARE(readAndDescribe(robot, text), actions);
}

void TestActionSheet::refusesTheFirstBadCell_data()
{
    QTest::addColumn<bool>("robot");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Problem>("problem");

    const QString header = headerRow(kConsole);
    const QString good = row(1, 500, {{1, 500}}, kConsole);
    // Problem fields are the reason, the text line, the 1-based column, that column's header name,
    // and the offending cell, empty when there is none.
    const auto at = [](Reason reason, int line, int column, const QString &name,
                       const QString &cell = {}) { return Problem{reason, line, column, name, cell}; };

    QTest::newRow("time in words") << false << header + good + QStringLiteral("2,soon,1\n")
                                   << at(Reason::BadTime, 3, 2, "time", "soon");
    QTest::newRow("negative time") << false << QStringLiteral("1,-5,1\n")
                                   << at(Reason::BadTime, 1, 2, "time", "-5");
    QTest::newRow("fraction of a ms") << false << QStringLiteral("1,2.5,1\n")
                                      << at(Reason::BadTime, 1, 2, "time", "2.5");
    // A row holding only a number has no time cell.
    QTest::newRow("no time") << false << good + QStringLiteral("2\n")
                             << at(Reason::MissingTime, 2, 2, "time");
    // An empty row between actions is refused as a row without a time, not skipped as at the end.
    QTest::newRow("blank rows between actions")
        << false << header + good + QStringLiteral("\n,,\n") + good
        << at(Reason::MissingTime, 3, 2, "time");
    QTest::newRow("position past 1000") << false << QStringLiteral("1,500,1,1001\n")
                                        << at(Reason::BadPosition, 1, 4, "ID:2", "1001");
    // Positions may not carry leading zeros: 00 is refused although 0 is accepted.
    QTest::newRow("zero written twice") << false << QStringLiteral("1,500,00\n")
                                        << at(Reason::BadPosition, 1, 3, "ID:1", "00");
    QTest::newRow("negative position") << false << QStringLiteral("1,500,-1\n")
                                       << at(Reason::BadPosition, 1, 3, "ID:1", "-1");
    QTest::newRow("position in words") << false << QStringLiteral("1,500,,,middle\n")
                                       << at(Reason::BadPosition, 1, 5, "ID:3", "middle");
    QTest::newRow("position with a fraction") << false << QStringLiteral("1,500,5.5\n")
                                              << at(Reason::BadPosition, 1, 3, "ID:1", "5.5");
    // Without quotes, the comma splits 2,000 into the time 2 and a servo 1 cell of 000, refused
    // like 00.
    QTest::newRow("time without quotes splits")
        << false << QStringLiteral("1,2,000,500\n") << at(Reason::BadPosition, 1, 3, "ID:1", "000");
    // A 200-character cell is reported as its first 23 characters and an ellipsis.
    QTest::newRow("cell of garbage is cut")
        << false << QStringLiteral("1,500,%1\n").arg(QString(200, u'x'))
        << at(Reason::BadPosition, 1, 3, "ID:1", QString(23, u'x') + u'…');
    // The escape character is reported as \e, so the message shows it rather than holding it.
    QTest::newRow("colour escape in a cell")
        << false << QStringLiteral("1,500,\x1b[31mRED\n")
        << at(Reason::BadPosition, 1, 3, "ID:1", QStringLiteral("\\e[31mRED"));
    // Column 43 is one past the 42 of a console row, and the extra cell 7 is quoted.
    QTest::newRow("41 servos") << false << row(1, 500, allServos(kConsole), kConsole).chopped(1) + QStringLiteral(",7\n")
                               << at(Reason::TooManyCells, 1, 43, QString(), "7");
    // Even an empty cell past the last column counts as one too many.
    QTest::newRow("empty cell past the last column")
        << false << row(1, 500, allServos(kConsole), kConsole).chopped(1) + QStringLiteral(",\n")
        << at(Reason::TooManyCells, 1, 43, QString());
    // A row with a time but no position is refused as a whole, so the column is 0.
    QTest::newRow("no servo") << false << good + QStringLiteral("2,500,,,\n")
                              << at(Reason::NoServo, 2, 0, QString());
    // The header must name the servos in order: ID:3 where ID:2 belongs is reported at column 4.
    QTest::newRow("header naming another servo")
        << false << QString(header).replace(QStringLiteral("ID:2,"), QStringLiteral("ID:3,")) + good
        << at(Reason::WrongHeader, 1, 4, "ID:2", "ID:3");
    // chopped(7) removes ",ID:40" and the newline, so the header lacks column 42.
    QTest::newRow("header one column short")
        << false << header.chopped(7) + u'\n' + good << at(Reason::WrongHeader, 1, 42, "ID:40");
    // A 16-servo header over 40-servo rows stops where ID:17 should be, at column 19.
    QTest::newRow("robot header for 40 servos") << false << headerRow(kRobot) + good
                                                << at(Reason::WrongHeader, 1, 19, "ID:17");
    // The quote opened in row 2's servo 1 cell never closes.
    QTest::newRow("unclosed quote") << false << good + QStringLiteral("2,500,\"7\n3,500,1\n")
                                    << at(Reason::BadQuotes, 2, 3, "ID:1");
    QTest::newRow("text after the closing quote")
        << false << QStringLiteral("1,\"500\"ms,1\n") << at(Reason::BadQuotes, 1, 2, "time");
    QTest::newRow("rows counted as lines of the text")
        << false << QStringLiteral("\"two\nlines\",500,1\r\n2,500,1\r\n3,500,x\r\n")
        << at(Reason::BadPosition, 4, 3, "ID:1", "x");

    const Positions robot = allServos(kRobot);
    Positions without16 = robot;
    without16.remove(16);
    // The row stops after servo 15, so servo 16's column 18 has no position.
    QTest::newRow("robot row ending before servo 16")
        << true << row(1, 500, without16, kRobot).chopped(2) + u'\n'
        << at(Reason::MissingPosition, 1, 18, "ID:16");
    Positions gap = robot;
    gap.remove(7);
    QTest::newRow("robot with an empty cell")
        << true << headerRow(kRobot) + row(1, 500, gap, kRobot) << at(Reason::MissingPosition, 2, 9, "ID:7");
    // Column 19 is one past the robot's 18.
    QTest::newRow("17 servos for the robot")
        << true << row(1, 500, robot, kRobot).chopped(1) + QStringLiteral(",5\n")
        << at(Reason::TooManyCells, 1, 19, QString(), "5");
    // A 40-servo header over robot rows: its column 19 holds ID:17, which a robot sheet has no
    // column for, so the problem has no column name.
    QTest::newRow("40-servo header for the robot")
        << true << header + row(1, 500, robot, kRobot) << at(Reason::WrongHeader, 1, 19, QString(), "ID:17");
    // The replacement puts 1200 in servo 1's cell, and the robot refuses it just as the console
    // does.
    QTest::newRow("robot position past 1000")
        << true << QString(row(1, 500, robot, kRobot)).replace(QStringLiteral(",37,"), QStringLiteral(",1200,"))
        << at(Reason::BadPosition, 1, 3, "ID:1", "1200");
}

void TestActionSheet::refusesTheFirstBadCell()
{
    QFETCH(bool, robot);
    QFETCH(QString, text);
    QFETCH(Problem, problem);

    const std::optional<Problem> found = problemOf(robot, text);
    QVERIFY2(found, "no problem, or records along with it");
    // Reasons are compared as ints, so a mismatch prints as numbers.
    QCOMPARE(int(found->reason), int(problem.reason));
    QCOMPARE(found->row, problem.row);
    QCOMPARE(found->column, problem.column);
    QCOMPARE(found->columnName, problem.columnName);
    QCOMPARE(found->cell, problem.cell);
}

// Pasting anything at all ends in bounded time and memory.
void TestActionSheet::refusesTextBeyondTheBounds()
{
    // One character past kMaxTextLength is refused, and the problem belongs to no row, so the row
    // is 0.
    const QString tooLong(KvActionSheet::kMaxTextLength + 1, u'1');
    const auto longReading = KvActionSheet::read<KvPwmModel>(tooLong);
    QVERIFY(longReading.records.isEmpty());
    QVERIFY(longReading.problem);
    QCOMPARE(int(longReading.problem->reason), int(Reason::TooLong));
    QCOMPARE(longReading.problem->row, 0);

    const QString oneAction = QStringLiteral("1,50,1\n");
    // Exactly kMaxFileActions one-line actions are read and numbered up to that count; one more
    // refuses the whole text.
    const auto most = KvActionSheet::read<KvPwmModel>(oneAction.repeated(KvTools::kMaxFileActions));
    QVERIFY(!most.problem);
    QCOMPARE(most.records.size(), KvTools::kMaxFileActions);
    QCOMPARE(most.records.last().ID, KvTools::kMaxFileActions);

    const auto tooMany = KvActionSheet::read<KvPwmModel>(oneAction.repeated(KvTools::kMaxFileActions + 1));
    QVERIFY(tooMany.records.isEmpty());
    QVERIFY(tooMany.problem);
    QCOMPARE(int(tooMany.problem->reason), int(Reason::TooLong));
}

// A row of endless separators is read through without being kept, and
// whatever follows is still found on its own line.
void TestActionSheet::rowsKeepNoMoreCellsThanNeeded()
{
    const QString text = QStringLiteral("a,b,\"x\ny\",d,e\nnext,\"q\"\"\",z\nlast,\"open");
    // Splits on commas, passing 2 as the last argument; here rows come back with at most three
    // cells, and d and e are read past and dropped.
    KvSheetRows rows(text, u',', 2);
    QStringList cells;
    QVERIFY(rows.next(cells));
    QCOMPARE(cells, (QStringList{"a", "b", "x\ny"}));
    QCOMPARE(rows.line(), 1);
    QVERIFY(rows.next(cells));
    QCOMPARE(cells, (QStringList{"next", "q\"", "z"}));
    QCOMPARE(rows.line(), 3);
    QVERIFY(!rows.next(cells));
    QVERIFY(rows.error());
    QCOMPARE(rows.error()->line, 4);
    QCOMPARE(rows.error()->column, 2);

    // Four million commas after a valid row end in a problem at the first extra column, 43.
    const QString separators = QStringLiteral("1,500,1") + QString(4'000'000, u',');
    const auto reading = KvActionSheet::read<KvPwmModel>(separators);
    QVERIFY(reading.problem);
    QCOMPARE(int(reading.problem->reason), int(Reason::TooManyCells));
    QCOMPARE(reading.problem->column, 43);
}

// A pasted action is one the panel would have made with the rows at home:
// the same text, move frame and position record, and it takes edits.
void TestActionSheet::recordsAreMadeAsThePanelMakesThem()
{
    std::deque<PlainServoControl> panel;
    KvTools::ServoControls controls;
    for (int servo = 1; servo <= kConsole; ++servo) {
        // Each servo sits at position servo × 20 at its row home. The third argument is true for
        // servos not divisible by 3, and the sheet row below lists just 3, 6 … 39.
        panel.emplace_back(servo * 20, KvTools::servoRowHome(servo), servo % 3 != 0);
        controls.append(&panel.back());
    }
    const KvPwmModel fromPanel = KvTools::returnCurrentData(controls, QStringLiteral("1200"), 0);
    Positions shown;
    for (int servo = 3; servo <= kConsole; servo += 3)
        shown.insert(servo, servo * 20);

    const auto reading = KvActionSheet::read<KvPwmModel>(row(1, 1200, shown, kConsole));
    QVERIFY(!reading.problem);
    // value(0) gives a default record when the reading is empty, so the checks that follow fail
    // rather than index out of range.
    KvPwmModel pasted = reading.records.value(0);
    QCOMPARE(pasted.ID, 1);
    QCOMPARE(pasted.action, fromPanel.action);
    QCOMPARE(pasted.bytes, fromPanel.bytes);
    QCOMPARE(pasted.data, fromPanel.data);
    // A pasted record has no x and y values of its own.
    QVERIFY(pasted.xyValues.isEmpty());

    // Editing the time rebuilds the move frame from the record.
    pasted.setValue(QStringLiteral("2000"), QStringLiteral("time"));
    QCOMPARE(pasted.time, 2000);
    QCOMPARE(pasted.bytes, KvTools::actionToBytesWithModel(pasted));

    // Saved and opened again, the file puts the rows at their homes.
    const KvPwmModel reopened = KvTools::readActions(KvTools::changeToData({pasted})).value(0);
    // Index 20 is servo 21, which is read back at its row home.
    QCOMPARE(reopened.xyValues.value(20), KvTools::servoRowHome(21));

    const Positions robot = allServos(kRobot);
    const auto robotReading = KvActionSheet::read<KvRavikPwmModel>(row(1, 900, robot, kRobot));
    QVERIFY(!robotReading.problem);
    const KvRavikPwmModel robotRecord = robotReading.records.value(0);
    for (int servo = 1; servo <= kRobot; ++servo)
        QCOMPARE(robotRecord.servoPosition(servo), robot[servo]);
    QCOMPARE(robotRecord.bytes, KvTools::actionToBytesWithRavikModel(robotRecord));
    QVERIFY(KvTools::slotsUsed(robotRecord.data, kRobot));
    QVERIFY(!KvTools::slotUsed(robotRecord.data, kRobot));
}

void TestActionSheet::recordsToTextToRecords_data()
{
    QTest::addColumn<bool>("tabs");
    QTest::newRow("tabs") << true;
    QTest::newRow("commas") << false;
}

void TestActionSheet::recordsToTextToRecords()
{
    QFETCH(bool, tabs);
    const Separator separator = tabs ? Separator::Tab : Separator::Comma;

    // Console records of 40 and 7 servos, plus two of 25 servos that went through a file, must
    // read back with the same times and positions.
    QList<KvPwmModel> console = ActionFileWriter::actions(6, kConsole);
    console += ActionFileWriter::actions(3, 7);
    console += KvTools::readActions(KvTools::changeToData(ActionFileWriter::actions(2, 25)));
    const auto consoleBack = KvActionSheet::read<KvPwmModel>(KvActionSheet::write(console, separator));
    QVERIFY(!consoleBack.problem);
    QCOMPARE(describe(consoleBack.records), describe(console));

    // Robot records made as its panel makes them must come back the same from either separator.
    const QList<KvRavikPwmModel> robot = robotPanelActions(5);
    const auto robotBack = KvActionSheet::read<KvRavikPwmModel>(KvActionSheet::write(robot, separator));
    QVERIFY(!robotBack.problem);
    QCOMPARE(describe(robotBack.records), describe(robot));
}

void TestActionSheet::textToRecordsToText_data()
{
    QTest::addColumn<bool>("robot");
    QTest::addColumn<bool>("tabs");
    QTest::addColumn<QString>("text");

    for (const bool tabs : {false, true}) {
        const QChar separator = tabs ? u'\t' : u',';
        const QString kind = tabs ? QStringLiteral("tabs") : QStringLiteral("commas");
        // Row 1 uses the time floor 50 and servo 40 at the top position 1000; row 2 uses the
        // ceiling 30000 with every servo; row 3 has positions 0 and 9.
        QTest::newRow(qPrintable(QStringLiteral("40 servos, ") + kind))
            << false << tabs
            << headerRow(kConsole, separator) + row(1, 50, {{40, 1000}}, kConsole, separator)
                   + row(2, 30000, allServos(kConsole), kConsole, separator)
                   + row(3, 1234, {{1, 0}, {2, 9}}, kConsole, separator);
        QTest::newRow(qPrintable(QStringLiteral("16 servos, ") + kind))
            << true << tabs
            << headerRow(kRobot, separator) + row(1, 700, allServos(kRobot), kRobot, separator)
                   + row(2, 800, allServos(kRobot, 400), kRobot, separator);
    }
}

void TestActionSheet::textToRecordsToText()
{
    QFETCH(bool, robot);
    QFETCH(bool, tabs);
    QFETCH(QString, text);
    const Separator separator = tabs ? Separator::Tab : Separator::Comma;
    // Text that is read and written again must come back character for character.
    QCOMPARE(robot ? writeBack<KvRavikPwmModel>(text, separator) : writeBack<KvPwmModel>(text, separator),
             text);
}

void TestActionSheet::servoCountOfHeader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("servos");
    // A header counts only when it names exactly 40 or 16 servo columns; rows without a header
    // give 0.
    QTest::newRow("40 servos") << headerRow(kConsole) + row(1, 500, {{1, 1}}, kConsole) << kConsole;
    QTest::newRow("16 servos in tabs") << headerRow(kRobot, u'\t') << kRobot;
    // Case and a byte-order mark do not stop a header from being found.
    QTest::newRow("any case, byte-order mark")
        << QString(QChar(0xFEFF)) + headerRow(kRobot).toUpper() << kRobot;
    QTest::newRow("no header") << row(1, 500, allServos(kRobot), kRobot) << 0;
    QTest::newRow("header of another count") << headerRow(20) << 0;
    // Doubling ID:1 gives 19 cells with ID:16 last, and that is not taken as a robot header.
    QTest::newRow("ID:16 last of 19 cells")
        << QString(headerRow(kRobot)).replace(QStringLiteral("ID:1,"), QStringLiteral("ID:1,ID:1,")) << 0;
    QTest::newRow("empty") << QString() << 0;
}

void TestActionSheet::servoCountOfHeader()
{
    QFETCH(QString, text);
    QFETCH(int, servos);
    QCOMPARE(KvActionSheet::servoCountOfHeader(text), servos);
}

void TestActionSheet::messageSaysWhatAndWhere_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<QString>("message");

    // One cell problem in three languages: each message gives the row, the column, the column
    // name, and the cell in that language's quotes.
    const Problem cell{Reason::BadPosition, 3, 5, QStringLiteral("ID:3"), QStringLiteral("abc")};
    QTest::newRow("en cell") << "en" << cell
                             << QStringLiteral("Row 3, column 5 (ID:3): “abc” is not a position: write a "
                                               "whole number from 0 to 1000.");
    QTest::newRow("zh-Hans cell")
        << "zh-Hans" << cell
        << QStringLiteral("第 3 行，第 5 列（ID:3）：“abc”不是位置：请填写 0 到 1000 的整数。");
    QTest::newRow("zh-Hant cell")
        << "zh-Hant" << cell
        << QStringLiteral("第 3 列，第 5 欄（ID:3）：「abc」不是位置：請填寫 0 到 1000 的整數。");
    // A row problem names only the row.
    QTest::newRow("en row") << "en" << Problem{Reason::NoServo, 2, 0, {}, {}}
                            << QStringLiteral("Row 2: the action gives no servo a position.");
    // The message states the console list's 42 columns; the cell itself is not quoted.
    QTest::newRow("en too many cells")
        << "en" << Problem{Reason::TooManyCells, 4, 43, {}, QStringLiteral("7")}
        << QStringLiteral("Row 4: the row has more cells than the list has columns (42).");
    QTest::newRow("en too long")
        << "en" << Problem{Reason::TooLong, 0, 0, {}, {}}
        << QStringLiteral("The text is too long: a list holds at most 65535 actions and 16 MiB of text.");
    // A cell holding %1%2 is printed as it is, not filled in by the message's own arguments.
    QTest::newRow("a cell's own %1 stays")
        << "en" << Problem{Reason::BadTime, 2, 2, QStringLiteral("time"), QStringLiteral("%1%2")}
        << QStringLiteral("Row 2, column 2 (time): “%1%2” is not a time: write whole milliseconds, for "
                          "example 1000.");
}

void TestActionSheet::messageSaysWhatAndWhere()
{
    QFETCH(QString, language);
    QFETCH(Problem, problem);
    QFETCH(QString, message);
    // Changes the language for the rest of the run; cleanupTestCase sets English again.
    BundleEx::setLanguage(language);
    QCOMPARE(KvActionSheet::message(problem), message);
}

QTEST_GUILESS_MAIN(TestActionSheet)
#include "tst_actionsheet.moc"
