/*
 * Tests how servo panel controls become action records, both the general PWM record and the
 * sixteen-servo robot record: how they are built, read back from servo readings, written to and
 * read from files, and edited through table keys. Helpers build throwaway panels of
 * PlainServoControl objects and read little-endian words out of the record byte arrays. Records
 * keep the same position in three places: the action text, the move frame in bytes and the
 * per-servo six-byte slots in data, and most tests check that these agree after each step.
 * Rejected edits queue a delayed message and a table-refresh notification, which the fixture
 * counts through a signal spy and the scripted presenter.
 */
#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/Model/KvPwmModel.h"
#include "Classes/Model/KvRavikPwmModel.h"
#include "Classes/Model/KvToolsFiles.h"
#include "Classes/Model/KvToolsRecords.h"
#include "ScriptedPresenter.h"

#include "PlainServoControl.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using BoardFrames::ServoPosition;
using BoardReplies::ServoReading;

namespace {


// count controls at 500 + i, placed at (10 i + 0.7, 20 i + 0.9), with the
// listed servos hidden.
struct Panel
{
    // Servo numbers in hiddenServos are one-based, so i + 1 is tested; with no list every control
    // is visible.
    explicit Panel(int count, const QList<int> &hiddenServos = {})
    {
        for (int i = 0; i < count; ++i)
            owned.push_back(std::make_unique<PlainServoControl>(
                QString::number(500 + i), QPointF(10 * i + 0.7, 20 * i + 0.9),
                hiddenServos.contains(i + 1)));
    }
    // Returns raw pointers into owned, so the list is only usable while this Panel is alive.
    KvTools::ServoControls controls() const
    {
        KvTools::ServoControls list;
        for (const auto &control : owned)
            list.append(control.get());
        return list;
    }
    std::vector<std::unique_ptr<PlainServoControl>> owned;
};

// Turns hex text into bytes so expected frames and slots can be written inline.
QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// Reads the unsigned 16-bit little-endian word at offset, low byte first; offset + 1 must be
// inside bytes.
int wordAt(const QByteArray &bytes, int offset)
{
    return static_cast<quint8>(bytes[offset]) | (static_cast<quint8>(bytes[offset + 1]) << 8);
}

// Servo 1 at 500 and servo 2 at 730 in 1000 ms.
KvPwmModel twoServoAction()
{
    PlainServoControl first(QStringLiteral("500"), {12, 34});
    PlainServoControl second(QStringLiteral("730"), {56, 78});
    // Index 0 makes a record whose ID is 1; the controls are locals, so the test gets only the
    // returned record.
    return KvTools::returnCurrentData({&first, &second}, QStringLiteral("1000"), 0);
}

// Sixteen visible controls at 500 to 515 with one second of time, so servo n starts at 499 + n
// (servo 2 at 501, servo 7 at 506).
KvRavikPwmModel robotAction()
{
    Panel panel(16);
    return KvTools::returnRavikCurrentData(panel.controls(), QStringLiteral("1000"), 0);
}

// Gives every listed servo the same reading; tests change single entries afterwards.
QList<ServoReading> readingsOf(const QList<int> &servos, int position)
{
    QList<ServoReading> readings;
    for (int servo : servos)
        readings.append({servo, position});
    return readings;
}

} // namespace

// Each slot builds fresh records. The spy and the pending-message count are shared across slots,
// so cleanup must drain them before the next test.
class TestRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void panelRecord();
    void robotPanelRecord();
    void readBack();
    void robotReadBackNeedsAllServos();
    void readBackPosition_data();
    void readBackPosition();

    void timeEdit_data();
    void timeEdit();
    void timeEditWritesFileRecordHead();
    void actionEdit_data();
    void actionEdit();
    void acceptedActionEditRebuildsBytes();
    void robotEdit_data();
    void robotEdit();
    void robotFieldsBeforeTheFrameOnlyStore();
    void robotRebuildKeepsUnusedServos();
    void emptiedCell_data();
    void emptiedCell();

    void rejectedEditsShowOneMessagePerRecord();
    void copyIsIndependent();

private:
    // Stands in for the user interface and keeps the tip texts the records show.
    std::unique_ptr<ScriptedPresenter> presenter;
    // Counts KvRefreshTableNotification, which the records emit when the table must redraw a value
    // they did not take as typed.
    std::unique_ptr<QSignalSpy> refreshes;
};

void TestRecords::initTestCase()
{
    // A one-millisecond delay lets QTRY_COMPARE see queued messages being shown without slowing
    // the run.
    KvActionRecord::setMessageDelayMs(1);
    presenter = std::make_unique<ScriptedPresenter>();
    refreshes = std::make_unique<QSignalSpy>(KvNotificationCenter::defaultCenter(),
                                             &KvNotificationCenter::KvRefreshTableNotification);
}

// Every test starts with no message waiting and nothing recorded.
void TestRecords::cleanup()
{
    // QTRY_COMPARE retries until its timeout, so a test that left a message queued still lets it
    // show here instead of leaking into the next test's counts.
    QTRY_COMPARE(KvActionRecord::pendingMessageCount(), 0);
    presenter->tips.clear();
    refreshes->clear();
}

void TestRecords::panelRecord()
{
    Panel panel(40, {2, 5});
    // Index 6 gives ID 7. Two of 40 servos are hidden, so 38 take part in the frame.
    const KvPwmModel record = KvTools::returnCurrentData(panel.controls(), QStringLiteral("1500"), 6);

    QCOMPARE(record.ID, 7);
    QCOMPARE(record.time, 1500);
    // Every servo has a six-byte slot, hidden ones included: 40 × 6 = 240.
    QCOMPARE(record.data.size(), 240);
    // A seven-byte head plus three bytes per visible servo: 7 + 3 × 38 = 121; byte 2 holds 3 × 38
    // + 5 = 119 and byte 4 the servo count, 38.
    QCOMPARE(record.bytes.size(), 7 + 3 * 38);
    QCOMPARE(quint8(record.bytes[2]), quint8(3 * 38 + 5));
    QCOMPARE(quint8(record.bytes[4]), quint8(38));
    // Servo 2's slot starts at 6 × 1 and servo 5's at 6 × 4 = 24; hidden slots hold a 5555 mark
    // and zeros.
    QCOMPARE(record.data.mid(6, 6), hex("555500000000"));
    QCOMPARE(record.data.mid(24, 6), hex("555500000000"));
    QVERIFY(!record.action.contains(QStringLiteral("#2 ")));
    QVERIFY(!record.action.contains(QStringLiteral("#5 ")));
    QVERIFY(record.action.startsWith(QStringLiteral("#1 P500 #3 P502 #4 P503 #6 P505 ")));
    QVERIFY(record.action.endsWith(QStringLiteral("#40 P539 ")));
    // Servo 3's slot: its position and its place, cut to whole points.
    QCOMPARE(wordAt(record.data, 12), 502);
    // Control index 2 sits at (10 × 2 + 0.7, 20 × 2 + 0.9) = (20.7, 40.9), which cuts to 20 and
    // 40.
    QCOMPARE(wordAt(record.data, 14), 20);
    QCOMPARE(wordAt(record.data, 16), 40);
    QCOMPARE(KvTools::positionsOfAction(record.action).size(), 38);
    // The frame must equal what moveMany builds from the action text, so text and bytes agree.
    QCOMPARE(record.bytes, BoardFrames::moveMany(1500, KvTools::positionsOfAction(record.action)));
}

void TestRecords::robotPanelRecord()
{
    Panel panel(16, {4}); // the robot panel hides nothing, whatever a control says
    // 1200 is above the range, so id3 keeps 1000, as in robotEdit.
    panel.owned[2]->text = QStringLiteral("1200");
    const KvRavikPwmModel record =
        KvTools::returnRavikCurrentData(panel.controls(), QStringLiteral("800"), 0);

    QCOMPARE(quint8(record.bytes[4]), quint8(16));
    QCOMPARE(record.id1, 500);
    QCOMPARE(record.id3, 1000);
    QCOMPARE(record.id4, 503);
    QCOMPARE(record.id16, 515);
    QVERIFY(record.action.contains(QStringLiteral("#3 P1200 ")));
    // Servo 3's triple is its number followed by its position word, starting after the head and
    // two earlier triples.
    QCOMPARE(record.bytes.mid(7 + 3 * 2, 3), hex("03B004"));
    // Only the first 16 of the 40 slots belong to robot servos; the rest stay blank.
    for (int slot = 16; slot < 40; ++slot)
        QCOMPARE(record.data.mid(slot * 6, 6), hex("555500000000"));
}

void TestRecords::readBack()
{
    Panel panel(40, {5});
    // The readings are out of order and include servo 50, which has no control, hidden servo 5 and
    // a second reading for servo 1.
    QList<ServoReading> readings = {{3, 2500}, {1, 500}, {2, 1500}, {5, 600}, {50, 300}, {1, 7}};
    const KvPwmModel record = KvTools::angleReadingToModel(readings, panel.controls(), 4, 700);

    QCOMPARE(record.ID, 5);
    // Servos come out sorted and hidden or unknown ones are dropped. Servo 1 keeps its first
    // reading, 500, not the later 7. 1500 becomes 1000 and 2500 becomes 0, as readBackPosition
    // maps them.
    QCOMPARE(record.action, QStringLiteral("#1 P500 #2 P1000 #3 P0 "));
    QCOMPARE(record.bytes, hex("55550E0303BC02" "01F401" "02E803" "030000"));
    // Hidden servo 5 gets a blank slot even though a reading for it was given.
    QCOMPARE(record.data.mid(24, 6), hex("555500000000")); // hidden servo 5
    QCOMPARE(wordAt(record.data, 6), 1000);
    // Servo 2's place is 10 × 1 + 0.7, cut to 10.
    QCOMPARE(wordAt(record.data, 8), 10);
}

void TestRecords::robotReadBackNeedsAllServos()
{
    Panel panel(16);
    QList<int> servos;
    for (int servo = 1; servo <= 15; ++servo)
        servos.append(servo);
    // With servo 16 missing the conversion yields nothing instead of a partial robot record.
    QVERIFY(!KvTools::angleReadingToRavikModel(readingsOf(servos, 400), panel.controls(), 0, 500));

    servos.append(16);
    QList<ServoReading> readings = readingsOf(servos, 400);
    // Entry 7 is servo 8; 1500 maps to 1000.
    readings[7].value = 1500;
    const auto record = KvTools::angleReadingToRavikModel(readings, panel.controls(), 2, 500);
    QVERIFY(record);
    // Index 2 gives ID 3.
    QCOMPARE(record->ID, 3);
    QCOMPARE(record->id1, 400);
    QCOMPARE(record->id8, 1000);
    QCOMPARE(quint8(record->bytes[4]), quint8(16));
}

void TestRecords::readBackPosition_data()
{
    QTest::addColumn<int>("reading");
    QTest::addColumn<int>("position");
    // Readings up to 1000 pass through, 1001 to 1999 become 1000, and 2000 or more become 0.
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1000") << 1000 << 1000;
    QTest::newRow("1001") << 1001 << 1000;
    QTest::newRow("1999") << 1999 << 1000;
    QTest::newRow("2000 is past the range too") << 2000 << 0;
    QTest::newRow("65535") << 65535 << 0;
}

void TestRecords::readBackPosition()
{
    QFETCH(int, reading);
    QFETCH(int, position);
    QCOMPARE(KvTools::readBackPosition(reading), position);
}

void TestRecords::timeEdit_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("message");

    // Group separators and surrounding blanks are accepted, and values are held to between 50 and
    // 30000. A value that cannot be read keeps the old 1000 and queues a message.
    QTest::newRow("group separator") << QVariant("1,500") << 1500 << false;
    QTest::newRow("above the most") << QVariant("40000") << 30000 << false;
    QTest::newRow("the most") << QVariant("30000") << 30000 << false;
    QTest::newRow("large number, then letters") << QVariant("99999abc") << 30000 << false;
    QTest::newRow("below the least") << QVariant("20") << 50 << false;
    QTest::newRow("zero") << QVariant("0") << 50 << false;
    QTest::newRow("blanks around") << QVariant(" 700 ") << 700 << false;
    QTest::newRow("a number") << QVariant(2500) << 2500 << false;
    QTest::newRow("letters") << QVariant("abc") << 1000 << true;
    QTest::newRow("negative") << QVariant("-5") << 1000 << true;
    QTest::newRow("number, then letters") << QVariant("12abc") << 1000 << true;
    QTest::newRow("fraction") << QVariant("12.5") << 1000 << true;
    QTest::newRow("empty text") << QVariant("") << 1000 << true;
}

void TestRecords::timeEdit()
{
    QFETCH(QVariant, value);
    QFETCH(int, stored);
    QFETCH(bool, message);

    KvPwmModel record = twoServoAction();
    record.setValue(value, QStringLiteral("time"));

    QCOMPARE(record.time, stored);
    // Time is also written into the frame as the word at byte 5.
    QCOMPARE(wordAt(record.bytes, 5), stored);
    // Every time edit, taken or not, redraws the table once.
    QCOMPARE(refreshes->size(), 1);
    QCOMPARE(KvActionRecord::pendingMessageCount(), message ? 1 : 0);
}

void TestRecords::timeEditWritesFileRecordHead()
{
    // A record that has made a round trip through a file carries eight more data bytes, 248, and
    // its time is the first word.
    QByteArray file = KvTools::changeToData(QList<KvPwmModel>{twoServoAction()});
    KvPwmModel record = KvTools::readActions(file).first();
    record.setValue(QStringLiteral("2,000"), QStringLiteral("time"));
    QCOMPARE(record.data.size(), 248);
    QCOMPARE(wordAt(record.data, 0), 2000);
    QCOMPARE(wordAt(record.bytes, 5), 2000);
}

void TestRecords::actionEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    // The text must keep the same servos in the same order. Each item is '#', the number, one
    // blank, 'P', a position from 0 to 1000 without sign or leading zero, and one blank, with
    // nothing else.
    QTest::newRow("position 731") << "#1 P500 #2 P731 " << true;
    QTest::newRow("single zero") << "#1 P500 #2 P0 " << true;
    QTest::newRow("both ends of the range") << "#1 P0 #2 P1000 " << true;
    QTest::newRow("unchanged") << "#1 P500 #2 P730 " << true;
    QTest::newRow("ID changed") << "#1 P500 #3 P730 " << false;
    QTest::newRow("position 1001") << "#1 P500 #2 P1001 " << false;
    QTest::newRow("two blanks before P") << "#1 P500 #2  P730 " << false;
    QTest::newRow("two zeros") << "#1 P500 #2 P00 " << false;
    QTest::newRow("minus zero") << "#1 P500 #2 P-0 " << false;
    QTest::newRow("negative") << "#1 P500 #2 P-5 " << false;
    QTest::newRow("letters") << "#1 P500 #2 Pabc " << false;
    QTest::newRow("item removed") << "#1 P500 " << false;
    QTest::newRow("item added") << "#1 P500 #2 P730 #3 P100 " << false;
    QTest::newRow("first character changed") << "1 P500 #2 P730 " << false;
    QTest::newRow("P without its blank") << "#1P500 #2 P730 " << false;
    QTest::newRow("P moved past its blank") << "#1 P500 #2P 730 " << false;
    QTest::newRow("two blanks before #") << "#1 P500  #2 P730" << false;
    QTest::newRow("blank after #") << "#1 P500 # 2 P730 " << false;
    QTest::newRow("# without its blank") << "#1 P500#2 P730 " << false;
    QTest::newRow("final blank missing") << "#1 P500 #2 P730" << false;
    QTest::newRow("ends in #") << "#1 P500 #2 P730#" << false;
    QTest::newRow("empty") << "" << false;
}

void TestRecords::actionEdit()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);

    KvPwmModel record = twoServoAction();
    const KvPwmModel before = record;
    record.setValue(text, QStringLiteral("action"));

    // An accepted text is kept exactly as typed; a rejected one leaves the earlier text, frame and
    // slots as they were.
    QCOMPARE(record.action, accepted ? text : before.action);
    // Only a rejection redraws the table, which restores the old text in the cell.
    QCOMPARE(refreshes->size(), accepted ? 0 : 1);
    QCOMPARE(KvActionRecord::pendingMessageCount(), accepted ? 0 : 1);
    if (!accepted) {
        QCOMPARE(record.bytes, before.bytes);
        QCOMPARE(record.data, before.data);
    }
}

void TestRecords::acceptedActionEditRebuildsBytes()
{
    KvPwmModel record = twoServoAction();
    record.setValue(QStringLiteral("#1 P500 #2 P731 "), QStringLiteral("action"));

    // The last two frame bytes are servo 2's new position word.
    QCOMPARE(record.bytes.right(2), hex("DB02"));
    QCOMPARE(record.bytes, BoardFrames::moveMany(1000, {{1, 500}, {2, 731}}));
    QCOMPARE(wordAt(record.data, 6), 731);
    // Only the position word changes; servo 2's place from twoServoAction stays.
    QCOMPARE(record.data.mid(8, 4), hex("38004E00")); // the place stays
    // modelChangeToData sends six positions, padding the servos the record lacks with zeros.
    QCOMPARE(KvTools::modelChangeToData(record), BoardFrames::serialMoveSix(1000, {500, 731, 0, 0, 0, 0}));
}

void TestRecords::robotEdit_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("refreshCount");
    QTest::addColumn<bool>("message");

    // A value held to the range, or one that is not text, expects a redraw. Text taken as typed
    // does not. Unreadable values keep servo 2's 501 and queue a message. A key naming no servo
    // changes and emits nothing.
    QTest::newRow("1200 keeps 1000") << "id2" << QVariant("1200") << 1000 << 1 << false;
    QTest::newRow("1000") << "id2" << QVariant(1000) << 1000 << 1 << false;
    QTest::newRow("731") << "id2" << QVariant("731") << 731 << 0 << false;
    QTest::newRow("0 on servo 16") << "id16" << QVariant("0") << 0 << 0 << false;
    QTest::newRow("plus sign") << "id2" << QVariant("+12") << 501 << 1 << true;
    QTest::newRow("negative") << "id2" << QVariant("-5") << 501 << 1 << true;
    QTest::newRow("letters") << "id2" << QVariant("abc") << 501 << 1 << true;
    QTest::newRow("no such servo") << "id17" << QVariant("5") << -1 << 0 << false;
}

void TestRecords::robotEdit()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(int, stored);
    QFETCH(int, refreshCount);
    QFETCH(bool, message);

    KvRavikPwmModel record = robotAction();
    const KvRavikPwmModel before = record;
    record.setValue(value, key);

    // servoOfKey yields a value of 0 or less for a key that names no servo, here id17.
    const int servo = KvRavikPwmModel::servoOfKey(key);
    if (servo > 0) {
        QCOMPARE(record.servoPosition(servo), stored);
        // In the frame the position word follows the servo's number byte in its triple; in data it
        // starts the servo's six-byte slot.
        QCOMPARE(wordAt(record.bytes, 7 + 3 * (servo - 1) + 1), stored);
        QCOMPARE(wordAt(record.data, 6 * (servo - 1)), stored);
    } else {
        QCOMPARE(record.bytes, before.bytes);
    }
    QCOMPARE(refreshes->size(), refreshCount);
    QCOMPARE(KvActionRecord::pendingMessageCount(), message ? 1 : 0);
}

void TestRecords::robotFieldsBeforeTheFrameOnlyStore()
{
    // A default record has no frame yet, so an edit only stores the held value and neither builds
    // bytes nor redraws.
    KvRavikPwmModel record;
    record.setValue(QStringLiteral("1200"), QStringLiteral("id3"));
    QCOMPARE(record.id3, 1000);
    QVERIFY(record.bytes.isEmpty());
    QCOMPARE(refreshes->size(), 0);
}

// A robot file may leave servos unused in other actions than its last; a
// rebuild must not send those servos anywhere.
void TestRecords::robotRebuildKeepsUnusedServos()
{
    KvRavikPwmModel made = robotAction();
    QByteArray slots = made.data;
    // Replaces servo 3's position word (slot 2, offset 12) with the 5555 mark, so the written file
    // leaves servo 3 unused.
    slots.replace(2 * 6, 2, hex("5555"));
    made.data = slots;
    const QByteArray file = KvTools::changeToData(QList<KvRavikPwmModel>{made});
    KvRavikPwmModel record = KvTools::readRavikActions(file).first();
    // Reading the file back leaves servo 3 out of the frame: 15 servos.
    QCOMPARE(quint8(record.bytes[4]), quint8(15));

    record.setValue(QStringLiteral("900"), QStringLiteral("time"));
    // Rebuilding for a new time keeps 15 triples and a length byte of 3 × 15 + 5 = 50.
    QCOMPARE(record.bytes.size(), 7 + 3 * 15);
    QCOMPARE(quint8(record.bytes[2]), quint8(3 * 15 + 5));
    QCOMPARE(quint8(record.bytes[4]), quint8(15));
    // Past the eight-byte file head, servo 3's slot still has the mark, and the new time is in the
    // head's first word.
    QCOMPARE(wordAt(record.data, 8 + 2 * 6), 0x5555);
    QCOMPARE(wordAt(record.data, 0), 900);
}

void TestRecords::emptiedCell_data()
{
    QTest::addColumn<bool>("robot");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("message");
    // Emptying a time cell is quietly undone, while emptying an action or robot servo cell also
    // queues a message.
    QTest::newRow("time") << false << "time" << false;
    QTest::newRow("action") << false << "action" << true;
    QTest::newRow("robot time") << true << "time" << false;
    QTest::newRow("robot servo") << true << "id1" << true;
}

void TestRecords::emptiedCell()
{
    QFETCH(bool, robot);
    QFETCH(QString, key);
    QFETCH(bool, message);

    KvPwmModel record = twoServoAction();
    KvRavikPwmModel robotRecord = robotAction();
    const KvPwmModel before = record;
    const KvRavikPwmModel robotBefore = robotRecord;
    // An invalid value from the table is an emptied cell as well.
    if (robot) {
        // Both ways of emptying are applied to the same record: each redraws, giving two
        // refreshes, but the record queues at most one message.
        robotRecord.setNilValueForKey(key);
        robotRecord.setValue(QVariant(), key);
    } else {
        record.setNilValueForKey(key);
        record.setValue(QVariant(), key);
    }

    QCOMPARE(record.action, before.action);
    QCOMPARE(record.time, before.time);
    QCOMPARE(robotRecord.id1, robotBefore.id1);
    QCOMPARE(robotRecord.time, robotBefore.time);
    QCOMPARE(refreshes->size(), 2);
    QCOMPARE(KvActionRecord::pendingMessageCount(), message ? 1 : 0);
}

void TestRecords::rejectedEditsShowOneMessagePerRecord()
{
    KvPwmModel first = twoServoAction();
    first.setValue(QStringLiteral("abc"), QStringLiteral("time"));
    first.setValue(QStringLiteral("#1 P500 "), QStringLiteral("action"));
    // Copying by value keeps the identity of the record, so its rejection joins the message
    // already queued.
    KvPwmModel sameRecord = first; // a value copy, as a list makes, is the same record
    sameRecord.setNilValueForKey(QStringLiteral("action"));
    QCOMPARE(KvActionRecord::pendingMessageCount(), 1);

    // copy() makes a new record with its own message, so a second one is queued.
    KvPwmModel pasted = first.copy();
    pasted.setValue(QStringLiteral("-5"), QStringLiteral("time"));
    QCOMPARE(KvActionRecord::pendingMessageCount(), 2);
    // Messages wait for the delay, so nothing has reached the presenter yet.
    QVERIFY(presenter->tips.isEmpty());

    QTRY_COMPARE(KvActionRecord::pendingMessageCount(), 0);
    const QString text = KvLocalized(KV_KEY("modify_erro"));
    // One tip per record, both with the same localized text.
    QCOMPARE(presenter->tips, QStringList({text, text}));
}

void TestRecords::copyIsIndependent()
{
    // Records read from a file carry the file head in data, so the copy is checked on that longer
    // form.
    KvPwmModel original = KvTools::readActions(
        KvTools::changeToData(QList<KvPwmModel>{twoServoAction()})).first();
    const KvPwmModel before = original;
    KvPwmModel copied = original.copy();
    QCOMPARE(copied.ID, original.ID);
    QCOMPARE(copied.time, original.time);
    QCOMPARE(copied.action, original.action);
    QCOMPARE(copied.xyValues, original.xyValues);
    QCOMPARE(copied.data, original.data);
    QCOMPARE(copied.bytes, original.bytes);

    copied.setValue(QStringLiteral("#1 P500 #2 P731 "), QStringLiteral("action"));
    copied.setValue(QStringLiteral("4000"), QStringLiteral("time"));
    // Edits to the copy must leave the original's data, frame and text unchanged.
    QCOMPARE(original.data, before.data);
    QCOMPARE(original.bytes, before.bytes);
    QCOMPARE(original.action, before.action);
    // Servo 2's position word is past the eight-byte head, at 8 + 6.
    QCOMPARE(wordAt(copied.data, 8 + 6), 731);

    KvRavikPwmModel robot = robotAction();
    KvRavikPwmModel robotCopy = robot.copy();
    QCOMPARE(robotCopy.id7, robot.id7);
    robotCopy.setValue(QStringLiteral("100"), QStringLiteral("id7"));
    // Servo 7 was at 500 + 6 and stays there in both the field and slot 6 of the original.
    QCOMPARE(robot.id7, 506);
    QCOMPARE(wordAt(robot.data, 6 * 6), 506);
    QCOMPARE(wordAt(robotCopy.data, 6 * 6), 100);
}

// Runs the slots without a GUI application; the moc include supplies the Q_OBJECT code for a class
// declared in this file.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
