/*
 * Checks the binary action files and the CSV/TSV sheets that are saved and opened beside them. A
 * binary file is a 16-byte head starting with "ACT-40" and a little-endian action count, followed
 * by 248-byte records. The helpers in the anonymous namespace build such files byte by byte, so
 * each test knows every offset, and the KvTools readers and writers are compared against them.
 * File panels are answered by a ScriptedPresenter: its saveAnswers and openAnswers are taken one
 * per panel in order, and its panels and tips record what was asked and what the user was told.
 * Every test runs in a fresh temporary folder made by init, and FileSizeLimit lets a save run out
 * of room partway through.
 */
#include "Base/BundleEx.h"
#include "Classes/Model/KvActionSheet.h"
#include "Classes/Model/KvSheetFile.h"
#include "Classes/Model/KvToolsFiles.h"
#include "Classes/Model/KvToolsRecords.h"
#include "ScriptedPresenter.h"
#include "SheetText.h"

#include "PlainServoControl.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>
#include <sys/resource.h>

namespace {


// What the panels offer for one action list.
const QStringList kOneFileTypes{QStringLiteral("rob"), QStringLiteral("csv"), QStringLiteral("tsv")};

// Turns pairs of hex digits into bytes, so the expected contents of a record can be written as
// they appear in the file.
QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// Stores a 16-bit value little-endian, low byte first. For example 1234 (0x04D2) goes in as D2
// then 04, which is how the files hold times, positions and places. Bits above the sixteenth are
// lost.
void putWord(QByteArray &bytes, int offset, int value)
{
    bytes[offset] = char(value & 0xFF);
    bytes[offset + 1] = char((value >> 8) & 0xFF);
}

// One slot to fill in a record: the servo number counted from 1, its position, and the x and y
// values stored after it.
struct Slot
{
    int servo;
    int position;
    int x = 0;
    int y = 0;
};

// A 248-byte file record: every servo unused but the listed ones.
QByteArray fileRecord(int time, const QList<Slot> &used = {})
{
    // Two bytes of time, six fixed bytes, then the position record with every slot unused: 2 + 6 +
    // 240 makes the 248 bytes.
    QByteArray record = QByteArray(2, '\0') + hex("555500000000") + KvTools::unusedPositionRecord();
    putWord(record, 0, time);
    for (const Slot &slot : used) {
        // Each servo owns six bytes from offset 8: servo 1 at 8, servo 16 at 98 and servo 40 at
        // 242, which ends exactly at byte 248. Position, x and y follow in that order.
        const int at = 8 + 6 * (slot.servo - 1);
        putWord(record, at, slot.position);
        putWord(record, at + 2, slot.x);
        putWord(record, at + 4, slot.y);
    }
    return record;
}

// Builds a whole action file: six signature bytes, ten more head bytes, then the records joined in
// the given order.
QByteArray fileOf(const QList<QByteArray> &records, quint8 layoutMarker = 0)
{
    QByteArray bytes = QByteArray("ACT-40") + QByteArray(10, '\0');
    // The count is the little-endian word at offset 6, so two records give "ACT-40\x02\x00", as
    // roundTrip checks.
    putWord(bytes, 6, int(records.size()));
    // Byte 12 is the layout marker; layoutMarker checks how the readers treat 2 against 0.
    bytes[12] = char(layoutMarker);
    for (const QByteArray &record : records)
        bytes += record;
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written; a short write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    // An empty array stands both for an empty file and for one that could not be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Limits the size of every file the process writes, so that a write fails
// halfway even for root; restores the limit when it goes.
class FileSizeLimit
{
public:
    // Keeps the old limits and sets SIGXFSZ to be ignored, so a write past the limit returns an
    // error instead of ending the process. Only the soft limit is lowered.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Puts back both the saved limits and the SIGXFSZ handler that was in place before.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    // Not copyable, so exactly one object restores what the constructor changed.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    // The limits found at construction, restored by the destructor.
    rlimit saved{};
    void (*previousHandler)(int) = SIG_DFL;
};

} // namespace

// QTest runs the private slots in the order they are declared and calls init before each of them.
class TestActionFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void roundTrip();
    void actionCount_data();
    void actionCount();
    void allUnusedRecord();
    void layoutMarker();
    void robotReader();
    void writerForms();
    void unreadableFile_data();
    void unreadableFile();
    void fileLongerThanAnyActionFileIsRefused_data();
    void fileLongerThanAnyActionFileIsRefused();

    void openOneFile();
    void openCancelled();
    void numberedNames();
    void groupBounds();
    void groupNumberOfName_data();
    void groupNumberOfName();
    void musicPanel();

    void saveCancelledWritesNothing();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void sheetFilesSaveAndOpen_data();
    void sheetFilesSaveAndOpen();
    void sheetTextIsDecodedStrictly_data();
    void sheetTextIsDecodedStrictly();
    void badSheetIsToldAndNotOpened_data();
    void badSheetIsToldAndNotOpened();
    void sheetThatWouldChangeTheActionsIsNotSaved_data();
    void sheetThatWouldChangeTheActionsIsNotSaved();

private:
    QList<KvPwmModel> twoPanelActions() const;

    // Optional so that init can replace it: emplace first destroys the previous QTemporaryDir,
    // which removes its folder, and then makes a new one.
    std::optional<QTemporaryDir> dir;
};

// Each test gets a folder of its own.
void TestActionFiles::init()
{
    dir.emplace();
    // A folder that could not be made fails the test here, not later in some path check.
    QVERIFY(dir->isValid());
}

// Builds two records from the same three controls. The first is made while the second control is
// hidden; the second is made after the second control is shown and the third hidden. Times are
// passed as text, the way a panel holds them.
QList<KvPwmModel> TestActionFiles::twoPanelActions() const
{
    PlainServoControl one(500, {12.5, 34.9});
    PlainServoControl two(730, {56, 78}, true);
    PlainServoControl three(1000, {90, 1}, false);
    const KvTools::ServoControls controls = {&one, &two, &three};
    const KvPwmModel first = KvTools::returnCurrentData(controls, QStringLiteral("1000"), 0);
    two.hidden = false;
    three.hidden = true;
    const KvPwmModel second = KvTools::returnCurrentData(controls, QStringLiteral("250"), 1);
    return {first, second};
}

void TestActionFiles::roundTrip()
{
    ScriptedPresenter presenter;
    const QString path = dir->filePath(QStringLiteral("walk.rob"));
    // The one save panel is answered with a .rob path, and the file starts with the binary head
    // checked at the end; sheetFilesSaveAndOpen gives .csv and .tsv names instead.
    presenter.saveAnswers = {path};
    const QList<KvPwmModel> saved = twoPanelActions();

    QVERIFY(KvTools::saveFileWith(saved));
    QCOMPARE(presenter.panels.size(), 1);
    // The save panel offers the three types and, unlike the open panel in openOneFile, lets other
    // types through.
    QCOMPARE(presenter.panels[0].title, QStringLiteral("保存文件"));
    QCOMPARE(presenter.panels[0].fileTypes, kOneFileTypes);
    QVERIFY(presenter.panels[0].allowsOtherTypes);

    // A record read from a file holds all 248 bytes, while a panel-made record holds only the
    // 240-byte position record, hence the comparison on right(240).
    const QList<KvPwmModel> read = KvTools::openFile(path);
    QCOMPARE(read.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Records read from a file are numbered from 1 in file order.
        QCOMPARE(read[i].ID, i + 1);
        QCOMPARE(read[i].action, saved[i].action);
        QCOMPARE(read[i].time, saved[i].time);
        QCOMPARE(read[i].bytes, saved[i].bytes);
        QCOMPARE(read[i].data.size(), 248);
        QCOMPARE(read[i].data.right(240), saved[i].data);
        QCOMPARE(read[i].xyValues.size(), 40);
    }
    // The control's 12.5 and 34.9 come back as 12 and 34: the fraction is dropped, even 0.9.
    QCOMPARE(read[0].xyValues[0], QPoint(12, 34));
    // The head holds the signature and then the count 2 as a little-endian word.
    QCOMPARE(contentsOf(path).left(8), QByteArray("ACT-40\x02\x00", 8));
}

void TestActionFiles::actionCount_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("count");

    // Only whole records after the 16-byte head are counted: 16 + 3 × 248 + 100 bytes give 3, and
    // the 100 trailing bytes are dropped.
    const QByteArray three = fileOf({fileRecord(100), fileRecord(200), fileRecord(300)});
    QTest::newRow("three records and a partial one") << three + QByteArray(100, '\x55') << 3;
    QTest::newRow("head only") << fileOf({}) << 0;
    QTest::newRow("empty") << QByteArray() << 0;
    // Fifteen bytes are not even a whole head, so nothing is read.
    QTest::newRow("truncated head") << fileOf({}).left(15) << 0;
    // 16 + 247 bytes hold no whole record, so the count is 0 even though the head says 1.
    QTest::newRow("one byte short of a record") << fileOf({fileRecord(1)}).chopped(1) << 0;
    // Neither the signature nor the count word makes the readers refuse: 264 bytes of 'x' still
    // give one record.
    QTest::newRow("not an action file") << QByteArray(16 + 248, 'x') << 1;
}

void TestActionFiles::actionCount()
{
    QFETCH(QByteArray, file);
    QFETCH(int, count);
    // The normal and the robot reader must agree on how many records the bytes hold.
    QCOMPARE(KvTools::readActions(file).size(), count);
    QCOMPARE(KvTools::readRavikActions(file).size(), count);
}

void TestActionFiles::allUnusedRecord()
{
    // One record with no servo used; both readers give an empty action text.
    const QByteArray file = fileOf({fileRecord(1234)});
    const KvPwmModel record = KvTools::readActions(file).first();
    QCOMPARE(record.action, QString());
    // The move frame ends with the time 1234, written little-endian as D2 04.
    QCOMPARE(record.bytes, hex("55550503" "00D204"));
    QCOMPARE(record.time, 1234);
    const KvRavikPwmModel robot = KvTools::readRavikActions(file).first();
    QCOMPARE(robot.action, QString());
    QCOMPARE(robot.bytes, hex("55550503" "00D204"));
}

void TestActionFiles::layoutMarker()
{
    // Servos 1, 16 and 21 carry positions and distinct x and y values, so each value read back can
    // be traced to its slot.
    const QByteArray record = fileRecord(500, {{1, 500, 1, 2}, {16, 600, 3, 4}, {21, 700, 100, 200}});

    // With marker 2 the normal reader puts its own values in place of the file's for servos 1 and
    // 16, but keeps servo 21's (100, 200) from the file.
    const KvPwmModel marked = KvTools::readActions(fileOf({record}, 2)).first();
    QCOMPARE(marked.xyValues[0], QPoint(734, 572));
    QCOMPARE(marked.xyValues[15], QPoint(332, 8));
    QCOMPARE(marked.xyValues[20], QPoint(100, 200));
    QCOMPARE(marked.data, record); // the file's places stay in the record

    // With marker 0 the file's (1, 2) for servo 1 is used as stored.
    const KvPwmModel plain = KvTools::readActions(fileOf({record}, 0)).first();
    QCOMPARE(plain.xyValues[0], QPoint(1, 2));

    // The robot reader keeps only the first 16 places and takes them from the file whatever the
    // marker says.
    const KvRavikPwmModel robot = KvTools::readRavikActions(fileOf({record}, 2)).first();
    QCOMPARE(robot.xyValues.size(), 16);
    QCOMPARE(robot.xyValues[0], QPoint(1, 2));
    QCOMPARE(robot.xyValues[15], QPoint(3, 4));
}

void TestActionFiles::robotReader()
{
    // Servo 1 at 1200 is past the robot's 1000, and servo 21 is beyond its 16 servos.
    const QByteArray record = fileRecord(800, {{1, 1200}, {2, 500}, {21, 700}});
    const KvRavikPwmModel robot = KvTools::readRavikActions(fileOf({record})).first();

    // id3 belongs to a slot the file leaves unused, so it reads 0.
    QCOMPARE(robot.id1, 1000);
    QCOMPARE(robot.id2, 500);
    QCOMPARE(robot.id3, 0);
    // Sent and shown as 1000, as its control shows it; the file's 1200 stays
    // in the record's bytes and goes back into a saved file.
    QCOMPARE(robot.action, QStringLiteral("#1 P1000 #2 P500 "));
    // The frame lists only servos 1 and 2. The time 800 is 20 03, and each position follows its
    // servo number as a little-endian word: E8 03 for 1000, F4 01 for 500.
    QCOMPARE(robot.bytes, hex("55550B03022003" "01E803" "02F401"));
    QCOMPARE(robot.data, record);
    // Servo 21, which the robot's action drops, also survives the write, byte for byte.
    QCOMPARE(KvTools::changeToData(QList<KvRavikPwmModel>{robot}), fileOf({record}));

    const KvPwmModel normal = KvTools::readActions(fileOf({record})).first();
    // The normal reader keeps 1200 and servo 21 exactly as the file holds them.
    QCOMPARE(normal.action, QStringLiteral("#1 P1200 #2 P500 #21 P700 "));
}

void TestActionFiles::writerForms()
{
    const KvPwmModel made = twoPanelActions().first();
    // A record read from a file: it holds all 248 bytes, with only servo 4 used.
    KvPwmModel fromFile = KvTools::readActions(fileOf({fileRecord(700, {{4, 321}})})).first();
    KvPwmModel blank; // no position record at all
    blank.time = 60;
    // Three forms in one write: a panel-made record with 240 bytes of data, a record read from a
    // file with 248, and one with no data.
    const QByteArray bytes = KvTools::changeToData(QList<KvPwmModel>{made, fromFile, blank});

    QCOMPARE(bytes.size(), 16 + 3 * 248);
    // The written head is the signature, the count 3, then zeros, so the layout marker is 0.
    QCOMPARE(bytes.left(16), QByteArray("ACT-40\x03\x00", 8) + QByteArray(8, '\0'));
    // A panel-made record goes out as its time (1000 as E8 03), the six fixed bytes, and then its
    // 240-byte data.
    QCOMPARE(bytes.mid(16, 8), hex("E803555500000000"));
    QCOMPARE(bytes.mid(24, 240), made.data);
    // The 248 bytes of a record read from a file are written unchanged.
    QCOMPARE(bytes.mid(16 + 248, 248), fromFile.data);
    // A record with no data is written as one with every slot unused, carrying its own time of 60.
    QCOMPARE(bytes.mid(16 + 2 * 248, 248), fileRecord(60));

    const QList<KvPwmModel> read = KvTools::readActions(bytes);
    QCOMPARE(read[1].action, QStringLiteral("#4 P321 "));
    // Read back, the record written without data has an empty action.
    QCOMPARE(read[2].action, QString());
}

void TestActionFiles::unreadableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << "missing.rob";
    QTest::newRow("a directory") << "folder.rob";
}

void TestActionFiles::unreadableFile()
{
    QFETCH(QString, name);
    // The folder is made for every row, so the "a directory" row has a folder to open, while
    // "missing" names nothing.
    QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("folder.rob")));
    // Neither a missing path nor a folder gives any records, from either reader.
    QVERIFY(KvTools::openFile(dir->filePath(name)).isEmpty());
    QVERIFY(KvTools::openRavikFile(dir->filePath(name)).isEmpty());
}

// A file picked by mistake may be of any size; a sparse one costs no disk.
void TestActionFiles::fileLongerThanAnyActionFileIsRefused_data()
{
    QTest::addColumn<QString>("path"); // empty: a file of the given size in the test's folder
    QTest::addColumn<qint64>("size");
    QTest::addColumn<KvTools::FileBytes::Status>("status");
    // Sizes sit on both sides of kLongestActionFile; 4 GiB, made as 4 << 30, is refused like any
    // size past it.
    const qint64 longest = KvTools::kLongestActionFile;
    QTest::newRow("the longest action file") << QString() << longest << KvTools::FileBytes::Status::Read;
    QTest::newRow("one byte more") << QString() << longest + 1 << KvTools::FileBytes::Status::TooLong;
    QTest::newRow("4 GiB") << QString() << (qint64(4) << 30) << KvTools::FileBytes::Status::TooLong;
    // A device reports no size and may never end: it is not read at all.
    QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero") << qint64(0)
                               << KvTools::FileBytes::Status::NotRegular;
    // A path inside a folder that does not exist cannot be opened.
    QTest::newRow("missing") << QStringLiteral("/nonexistent/walk.rob") << qint64(0)
                             << KvTools::FileBytes::Status::CannotOpen;
}

void TestActionFiles::fileLongerThanAnyActionFileIsRefused()
{
    QFETCH(QString, path);
    QFETCH(qint64, size);
    QFETCH(KvTools::FileBytes::Status, status);
    // Rows without a path get a file of the row's size, made by resize, which fills it with zeros.
    if (path.isEmpty()) {
        path = dir->filePath(QStringLiteral("big.rob"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(size));
    }
    // The status says why nothing was read; bytes hold the file only when the status is Read.
    const KvTools::FileBytes read = KvTools::readFileBytes(path);
    QCOMPARE(read.status, status);
    QCOMPARE(read.bytes.size(), status == KvTools::FileBytes::Status::Read ? size : 0);
    // Not cut to what fits: refused whole.
    const QList<KvRavikPwmModel> records = KvTools::openRavikFile(path);
    // The zero-filled file of the longest allowed size opens as exactly kMaxFileActions robot
    // records; every other row opens as none.
    QCOMPARE(records.size(), status == KvTools::FileBytes::Status::Read ? KvTools::kMaxFileActions : 0);
}

void TestActionFiles::openOneFile()
{
    const QString path = dir->filePath(QStringLiteral("walk.rob"));
    // Two records, the first moving servo 1 to 1500.
    QVERIFY(writeFile(path, fileOf({fileRecord(100, {{1, 1500}}), fileRecord(200)})));
    ScriptedPresenter presenter;
    // One answer for each of the two open panels below, used in order.
    presenter.openAnswers = {{path}, {path}};

    // With single selection the result carries the path and the records, and no group names.
    const auto opened = KvTools::openFileAllowsMultipleSelection(false);
    QCOMPARE(opened.path, path);
    QCOMPARE(opened.records.size(), 2);
    QVERIFY(opened.names.isEmpty());
    // The open panel offers the same three types but no others, takes one file, and presets the
    // name 123456789.
    const FilePanelRequest &request = presenter.panels.first();
    QCOMPARE(request.title, QStringLiteral("打开文件"));
    QCOMPARE(request.fileTypes, kOneFileTypes);
    QVERIFY(!request.allowsOtherTypes);
    QVERIFY(!request.allowsMultipleSelection);
    QCOMPARE(request.presetName, QStringLiteral("123456789"));

    const auto robot = KvTools::openFileAllowsMultipleSelectionRavik(false);
    QCOMPARE(robot.records.size(), 2);
    // The robot open reads the same file and brings 1500 down to 1000.
    QCOMPARE(robot.records[0].id1, 1000);
}

void TestActionFiles::openCancelled()
{
    // No answers are scripted, so both panels are cancelled.
    ScriptedPresenter presenter;
    QVERIFY(KvTools::openFileAllowsMultipleSelection(false).isEmpty());
    QVERIFY(KvTools::openFileAllowsMultipleSelectionRavik(true).isEmpty());
    // The second open asked for several files, and its panel request says so.
    QVERIFY(presenter.panels[1].allowsMultipleSelection);
    // A cancelled open is not an error, so no tip is shown.
    QVERIFY(presenter.tips.isEmpty());
}

void TestActionFiles::numberedNames()
{
    QStringList paths;
    // Only the first name has a group number in range: walk.rob has no number, and 300 is past the
    // last slot, 230.
    for (const char *name : {"3号walk.rob", "walk.rob", "300号run.rob"}) {
        paths.append(dir->filePath(QString::fromUtf8(name)));
        QVERIFY(writeFile(paths.last(), fileOf({fileRecord(100, {{2, 400}})})));
    }
    ScriptedPresenter presenter;
    presenter.openAnswers = {paths};

    // With several files, each accepted file is named, its records form one group in the order of
    // the names, and path stays empty.
    const auto opened = KvTools::openFileAllowsMultipleSelection(true);
    QCOMPARE(opened.names, QStringList{QStringLiteral("3号walk.rob")});
    QCOMPARE(opened.groups.size(), 1);
    QCOMPARE(opened.groups[0].first().action, QStringLiteral("#2 P400 "));
    QVERIFY(opened.path.isEmpty());
    // The two refused files produce a single error tip between them.
    QCOMPARE(presenter.tips, QStringList{KvLocalized(KV_KEY("file_error"))});
}

void TestActionFiles::groupBounds()
{
    QStringList paths;
    // 0 and 230 are the two ends of the group slots; 231 is past them, and -1 does not start with
    // a digit.
    for (const char *name : {"0号.rob", "230号.rob", "231号.rob", "-1号.rob"}) {
        paths.append(dir->filePath(QString::fromUtf8(name)));
        QVERIFY(writeFile(paths.last(), fileOf({fileRecord(100)})));
    }
    ScriptedPresenter presenter;
    presenter.openAnswers = {paths};

    const auto opened = KvTools::openFileAllowsMultipleSelectionRavik(true);
    QCOMPARE(opened.names, QStringList({QStringLiteral("0号.rob"), QStringLiteral("230号.rob")}));
    QCOMPARE(opened.groups.size(), 2);
    // The two beyond the slots are reported, once.
    QCOMPARE(presenter.tips, QStringList{KvLocalized(KV_KEY("file_error"))});
}

void TestActionFiles::groupNumberOfName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("group"); // -100: no number
    // A name gives a group only when it starts with digits and contains a mark somewhere after
    // them; the number is the leading digits, from 0 to 230.
    QTest::newRow("12") << QStringLiteral("12号.rob") << 12;
    // Only the leading digits count: 7, not the 8 after the first mark.
    QTest::newRow("first mark counts") << QStringLiteral("7号8号.rob") << 7;
    QTest::newRow("no digits") << QStringLiteral("walk号.rob") << -100;
    QTest::newRow("a word") << QStringLiteral("wave号.rob") << -100;
    QTest::newRow("digits after letters") << QStringLiteral("a3号.rob") << -100;
    QTest::newRow("mark first") << QStringLiteral("号.rob") << -100;
    QTest::newRow("negative") << QStringLiteral("-3号.rob") << -100;
    QTest::newRow("blank first") << QStringLiteral(" 3号.rob") << -100;
    QTest::newRow("0") << QStringLiteral("0号.rob") << 0;
    QTest::newRow("the last slot") << QStringLiteral("230号.rob") << 230;
    QTest::newRow("beyond the slots") << QStringLiteral("231号.rob") << -100;
    // Text may stand between the digits and the mark: 12a号 is group 12.
    QTest::newRow("digits then text") << QStringLiteral("12a号.rob") << 12;
    QTest::newRow("no mark") << QStringLiteral("12.rob") << -100;
    // Both 号 and 號 count as marks.
    QTest::newRow("traditional mark") << QStringLiteral("12號.rob") << 12;
    QTest::newRow("earliest of both marks") << QStringLiteral("5號6号.rob") << 5;
}

void TestActionFiles::groupNumberOfName()
{
    QFETCH(QString, name);
    QFETCH(int, group);
    // value_or turns an absent number into -100, so the rows can compare plain ints.
    QCOMPARE(KvTools::groupNumberOfName(name).value_or(-100), group);
}

void TestActionFiles::musicPanel()
{
    ScriptedPresenter presenter;
    // One answer for two opens: the first yields the file's URL, and the second is cancelled and
    // yields an empty URL.
    presenter.openAnswers = {{QStringLiteral("/music/song.mp3")}};
    QCOMPARE(KvTools::openFileMusic(), QUrl::fromLocalFile(QStringLiteral("/music/song.mp3")));
    QCOMPARE(KvTools::openFileMusic(), QUrl());

    // The music panel has the open panel's title but offers audio types only, with no other types
    // and no multiple selection.
    const FilePanelRequest &request = presenter.panels.first();
    QCOMPARE(request.title, QStringLiteral("打开文件"));
    QCOMPARE(request.fileTypes, QString("wav aif aiff au mp3 ra rm ram mid rmi").split(u' '));
    QVERIFY(!request.allowsOtherTypes);
    QVERIFY(!request.allowsMultipleSelection);
}

void TestActionFiles::saveCancelledWritesNothing()
{
    ScriptedPresenter presenter;
    // With no scripted answer the save panel is cancelled: the save reports false and writes
    // nothing.
    QVERIFY(!KvTools::saveFileWith(twoPanelActions()));
    QVERIFY(QDir(dir->path()).isEmpty());
}

void TestActionFiles::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("writeFails");
    // In the first row the folder does not exist, so nothing can be made; in the second an old
    // file exists and the write runs out of room.
    QTest::newRow("folder missing") << "missing/walk.rob" << false;
    QTest::newRow("write fails halfway") << "walk.rob" << true;
}

void TestActionFiles::failedSaveKeepsOldFile()
{
    QFETCH(QString, name);
    QFETCH(bool, writeFails);
    const QString path = dir->filePath(name);
    const QByteArray old = fileOf({fileRecord(100)});
    // Only the halfway row starts with an old file; the other row checks that no file is created.
    if (writeFails)
        QVERIFY(writeFile(path, old));
    ScriptedPresenter presenter;
    presenter.saveAnswers = {path};
    const QList<KvPwmModel> actions = twoPanelActions(); // 16 + 2 x 248 bytes

    bool saved = true;
    {
        // The old file is 16 + 248 = 264 bytes, so the limit is 364, short of the 16 + 2 × 248 =
        // 512 bytes the new file needs. Leaving the block restores the limit before anything is
        // checked.
        const FileSizeLimit limit(old.size() + 100);
        saved = KvTools::saveFileWith(actions);
    }

    QVERIFY(!saved);
    QCOMPARE(presenter.tips.size(), 1); // told, naming the file
    QVERIFY2(presenter.tips.first().contains(QStringLiteral("walk.rob")),
             qPrintable(presenter.tips.first()));
    // A failed save leaves the folder as it found it: the old bytes unchanged or no file at all,
    // and no other file beside them.
    QCOMPARE(contentsOf(path), writeFails ? old : QByteArray());
    const QStringList left = QDir(dir->path()).entryList(QDir::Files);
    QCOMPARE(left, writeFails ? QStringList{QStringLiteral("walk.rob")} : QStringList());
}

void TestActionFiles::sheetFilesSaveAndOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("robot");
    QTest::addColumn<QString>("separator");
    // The extension picks the sheet form and its separator, in any case: WALK.CSV is written with
    // commas.
    QTest::newRow("normal, comma separated") << "walk.csv" << false << ",";
    QTest::newRow("normal, tab separated") << "walk.tsv" << false << "\t";
    QTest::newRow("capital extension") << "WALK.CSV" << false << ",";
    QTest::newRow("robot, comma separated") << "wave.csv" << true << ",";
}

// A sheet is saved as its text in UTF-8 and opens as the same actions.
void TestActionFiles::sheetFilesSaveAndOpen()
{
    QFETCH(QString, name);
    QFETCH(bool, robot);
    QFETCH(QString, separator);
    const QString path = dir->filePath(name);
    // The robot takes actions that move all of its 16 servos; the normal
    // console's leave servos out.
    QList<Slot> all;
    // Positions 60 to 960 in steps of 60, all inside the 0 to 1000 a sheet accepts.
    for (int servo = 1; servo <= 16; ++servo)
        all.append({servo, 60 * servo});
    // The normal file moves servos 1, 2 and 40; 0 for servo 40 is a valid position.
    const QByteArray rob = robot ? fileOf({fileRecord(300, all), fileRecord(1250, all)})
                                 : fileOf({fileRecord(300, {{1, 100}, {2, 900}}),
                                           fileRecord(1250, {{40, 0}})});
    const QString robPath = dir->filePath(QStringLiteral("source.rob"));
    QVERIFY(writeFile(robPath, rob));
    ScriptedPresenter presenter;
    // The same path answers the save panel and then the open panel.
    presenter.saveAnswers = {path};
    presenter.openAnswers = {{path}};
    // Compares only time, action and bytes, which a sheet carries; being generic, the lambda
    // serves both record types.
    const auto check = [&](const auto &saved, const auto &opened) {
        QCOMPARE(opened.size(), saved.size());
        for (qsizetype i = 0; i < saved.size(); ++i) {
            QCOMPARE(opened[i].time, saved[i].time);
            QCOMPARE(opened[i].action, saved[i].action);
            QCOMPARE(opened[i].bytes, saved[i].bytes);
        }
    };
    if (robot) {
        // The .rob file is read first, so the records saved as a sheet are exactly those a reader
        // makes.
        const QList<KvRavikPwmModel> saved = KvTools::openRavikFile(robPath);
        QVERIFY(KvTools::saveFileWith(saved));
        check(saved, KvTools::openFileAllowsMultipleSelectionRavik(false).records);
    } else {
        const QList<KvPwmModel> saved = KvTools::openFile(robPath);
        QVERIFY(KvTools::saveFileWith(saved));
        check(saved, KvTools::openFileAllowsMultipleSelection(false).records);
    }
    const QByteArray written = contentsOf(path);
    // The sheet starts with its header: number, the separator, then time.
    QVERIFY(written.startsWith("number" + separator.replace(QStringLiteral("\\t"), QStringLiteral("\t")).toUtf8()
                               + "time"));
    // A save and an open that both succeed show no tip.
    QVERIFY(presenter.tips.isEmpty());
}

void TestActionFiles::sheetTextIsDecodedStrictly_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("encoding"); // empty: the text is read
    // The 1-based line of the text that holds the first bytes that cannot be decoded.
    QTest::addColumn<int>("row");
    const QString rows = QStringLiteral("1,500,1\n2,500,2\n3,500,3\n4,500,4\n");
    // Writes a byte-order mark before the rows, and that mark tells the reader which UTF-16 or
    // UTF-32 form it is reading.
    const auto encoded = [&rows](QStringConverter::Encoding encoding) {
        return QByteArray(QStringEncoder(encoding, QStringConverter::Flag::WriteBom)(rows));
    };
    // Text without a mark, or with one in any of these encodings, reads as the same four rows.
    QTest::newRow("UTF-8") << rows.toUtf8() << QString() << 0;
    QTest::newRow("UTF-8 with its mark") << encoded(QStringConverter::Utf8) << QString() << 0;
    QTest::newRow("UTF-16LE") << encoded(QStringConverter::Utf16LE) << QString() << 0;
    QTest::newRow("UTF-16BE") << encoded(QStringConverter::Utf16BE) << QString() << 0;
    QTest::newRow("UTF-32LE") << encoded(QStringConverter::Utf32LE) << QString() << 0;
    QTest::newRow("UTF-32BE") << encoded(QStringConverter::Utf32BE) << QString() << 0;

    // Each of these once read as other values ("500" as 50), without a word.
    QTest::newRow("UTF-8 cut inside a character")
        << QByteArray("1,500,1\n2,500,2\n3,500,3\n4,500,\xE2\x82") << "UTF-8" << 4;
    // In this row and the first one above, \xC3 must be followed by a continuation byte, and '('
    // is not one; the CRLF after it still ends row 2.
    QTest::newRow("UTF-8 bad in the middle")
        << QByteArray("1,500,1\n2,5\xC3\x28,2\r\n3,500,3\n") << "UTF-8" << 2;
    // A lone carriage return ends a line, so the 0xFF byte is on row 2.
    QTest::newRow("UTF-8 after a lone carriage return")
        << QByteArray("1,500,1\r2,500,\xFF\n") << "UTF-8" << 2;
    // Dropping the final byte cuts row 4's closing newline in half, so row 4 is named.
    QTest::newRow("UTF-16LE without its last byte")
        << encoded(QStringConverter::Utf16LE).chopped(1) << "UTF-16LE" << 4;
    // The half character falls within the first row.
    QTest::newRow("UTF-16LE cut in a number")
        << QByteArray(QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)(
                          QStringLiteral("1,500")))
               .chopped(1)
        << "UTF-16LE" << 1;
    // A high surrogate, stored little-endian after the final newline, with nothing to pair with:
    // row 5.
    QTest::newRow("UTF-16LE lone surrogate")
        << encoded(QStringConverter::Utf16LE).append(QByteArray("\x00\xD8", 2)) << "UTF-16LE" << 5;
    // The mark, "1", a newline, then a low surrogate with no high one before it, on row 2.
    QTest::newRow("UTF-16BE lone surrogate in the middle")
        << QByteArray("\xFE\xFF\x00\x31\x00\x0A\xDC\x00\x00\x0A", 10) << "UTF-16BE" << 2;
    // One odd byte after the last newline cannot make a whole code unit, so row 5 is named; the
    // UTF-32 row below fails the same way.
    QTest::newRow("UTF-16BE with a stray byte")
        << encoded(QStringConverter::Utf16BE).append('7') << "UTF-16BE" << 5;
    QTest::newRow("UTF-32LE with a stray byte")
        << encoded(QStringConverter::Utf32LE).append('7') << "UTF-32LE" << 5;
    // 0x110000 is one past the last Unicode code point.
    QTest::newRow("UTF-32BE past the last character")
        << encoded(QStringConverter::Utf32BE).append(QByteArray("\x00\x11\x00\x00", 4))
        << "UTF-32BE" << 5;
}

void TestActionFiles::sheetTextIsDecodedStrictly()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encoding);
    QFETCH(int, row);
    const QString path = dir->filePath(QStringLiteral("strict.csv"));
    QVERIFY(writeFile(path, bytes));

    // On failure the reader reports NotText, names the encoding it decoded with, and gives the row
    // of the first bad bytes.
    const KvSheetFile::Text file = KvSheetFile::read(path);

    // An empty encoding marks the rows that must decode to the original four rows.
    if (encoding.isEmpty()) {
        QCOMPARE(file.status, KvSheetFile::Text::Status::Read);
        QCOMPARE(file.text, QStringLiteral("1,500,1\n2,500,2\n3,500,3\n4,500,4\n"));
        return;
    }
    QCOMPARE(file.status, KvSheetFile::Text::Status::NotText);
    QCOMPARE(file.encoding, encoding);
    QCOMPARE(file.row, row);
}

void TestActionFiles::badSheetIsToldAndNotOpened_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // The refusal names the file in curly quotes and adds the problem's own message, here for 1001
    // in servo 1's column.
    QTest::newRow("bad position") << QByteArray("1,300,1001\n")
                                  << KvLocalized(QStringLiteral("sheet_file_refused"))
                                         .arg(QStringLiteral("“bad.csv”"),
                                              KvActionSheet::message(
                                                  {KvActionSheet::Reason::BadPosition, 1, 3,
                                                   QStringLiteral("ID:1"), QStringLiteral("1001")}));
    // A header without rows gives no actions, and that is reported with its own message.
    QTest::newRow("header alone") << SheetText::headerRow(40).toUtf8()
                                  << KvLocalized(QStringLiteral("sheet_file_empty"))
                                         .arg(QStringLiteral("“bad.csv”"));
    // Bytes that are not UTF-8 on row 2 are reported with that row and the encoding tried.
    QTest::newRow("not text") << QByteArray("1,300,1\n2,300,\xff\xfe\xfd\n")
                              << KvLocalized(QStringLiteral("sheet_file_not_text"))
                                     .arg(QStringLiteral("“bad.csv”"), QStringLiteral("2"),
                                          QStringLiteral("UTF-8"));
}

void TestActionFiles::badSheetIsToldAndNotOpened()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString path = dir->filePath(QStringLiteral("bad.csv"));
    QVERIFY(writeFile(path, bytes));
    ScriptedPresenter presenter;
    presenter.openAnswers = {{path}};
    // A bad sheet opens no records and produces exactly one tip.
    QVERIFY(KvTools::openFileAllowsMultipleSelection(false).records.isEmpty());
    QCOMPARE(presenter.tips, QStringList{message});
}

void TestActionFiles::sheetThatWouldChangeTheActionsIsNotSaved_data()
{
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("position");
    // Times read from a sheet start at 50 and positions stop at 1000, so 20 ms would come back as
    // 50 and a position of 1500 would be refused.
    QTest::newRow("a time below 50 ms") << 20 << 500;
    QTest::newRow("a position past 1000") << 300 << 1500;
}

// Actions read from a file keep the file's values, which a sheet cannot
// always hold: the sheet is refused rather than saved changed.
void TestActionFiles::sheetThatWouldChangeTheActionsIsNotSaved()
{
    QFETCH(int, time);
    QFETCH(int, position);
    const QString robPath = dir->filePath(QStringLiteral("source.rob"));
    // The .rob reader keeps 20 ms and 1500 as the file holds them.
    QVERIFY(writeFile(robPath, fileOf({fileRecord(time, {{1, position}})})));
    const QString path = dir->filePath(QStringLiteral("walk.csv"));
    ScriptedPresenter presenter;
    presenter.saveAnswers = {path};
    // The save reports false, no sheet is left at the path, and the tip names the sheet in curly
    // quotes.
    QVERIFY(!KvTools::saveFileWith(KvTools::openFile(robPath)));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(presenter.tips,
             QStringList{KvLocalized(QStringLiteral("sheet_file_not_saved")).arg(QStringLiteral("“walk.csv”"))});
}

// Runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(TestActionFiles)
#include "tst_actionfiles.moc"
