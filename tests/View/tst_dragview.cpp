/*
 * Tests the drag-and-drop view: which file names count as action files, drops of action files
 * written on the fly into a temporary directory, drops that are turned away, the drag-in flag, and
 * presses judged against a table widget placed away from the corner. RecordingDelegate stands in
 * for the view's delegate and keeps every Value the view hands back. Each test builds its own
 * view, points it at a delegate, sends synthetic Qt events and then checks what the delegate
 * received. Each drop test also builds a ScriptedPresenter and reads its tips list afterwards.
 */
#include "Base/BundleEx.h"
#include "Classes/Model/KvToolsFiles.h"
#include "Classes/Model/KvToolsRecords.h"
#include "Classes/View/background/KvDragView.h"
#include "Classes/View/background/KvDragViewDelegate.h"
#include "ScriptedPresenter.h"
#include "Settle.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Keeps each Value the view returns, in order, and answers readsRobotFiles with the flag given at
// construction; tests use that flag to pick which record list a drop is expected to produce.
class RecordingDelegate : public KvDragViewDelegate
{
public:
    explicit RecordingDelegate(bool robot = false) : robot(robot) {}
    void returnDataArray(const Value &value) override { received.append(value); }
    // With true, a drop is expected to deliver QList<KvRavikPwmModel>; with false,
    // QList<KvPwmModel>.
    bool readsRobotFiles() const override { return robot; }

    bool robot;
    // Tests read each entry with std::get_if or std::get, as a record list after a drop or as a
    // bool after a press.
    QList<Value> received;
};

// An action file of count actions, each moving servo 1 to 100 + its index.
QByteArray actionFile(int count)
{
    QList<KvPwmModel> records;
    for (int i = 0; i < count; ++i) {
        KvPwmModel record;
        record.time = 500;
        // Only the first two bytes are overwritten; every other byte keeps what
        // unusedPositionRecord() returned.
        record.data = KvTools::unusedPositionRecord();
        // Index 0 writes 100 and index 1 writes 101; the tests read these back as the action "#1
        // P100 " and as id1 101.
        record.data[0] = char(100 + i);
        record.data[1] = 0;
        records.append(record);
    }
    // Serialised with changeToData, the same bytes writeActionFile puts on disk.
    return KvTools::changeToData(records);
}

// A drag comes in over the view and drops there.
void drop(KvDragView &view, const QList<QUrl> &urls)
{
    QMimeData mime;
    mime.setUrls(urls);
    // The enter event comes first; the view sets isDragIn on enter, and the check below expects
    // the drop to clear it again.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &enter);
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
    // Drops that are turned away are also expected to be accepted, because wrongDrop calls this
    // helper too; a rejection shows up as a tip, not as an ignored event.
    QVERIFY(event.isAccepted());
    QVERIFY(!view.isDragIn);
    // The file is read, or a wrong one told, once the drop has returned.
    settle();
}

} // namespace

// Only the temporary directory is shared between tests, so files written by different tests or
// data rows under the same name overwrite one another.
class TestDragView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void actionFileName_data();
    void actionFileName();
    void dropOfTwoFilesReadsTheFirst();
    void robotConsoleGetsRobotRecords();
    void wrongDrop_data();
    void wrongDrop();
    void dragInAndOut();
    void pressInsideTable_data();
    void pressInsideTable();

private:
    QString writeActionFile(const QString &name, int count);

    // Created with the test object; initTestCase checks that it is valid before any test writes to
    // it.
    QTemporaryDir dir;
};

void TestDragView::initTestCase()
{
    QVERIFY(dir.isValid());
}

// Returns the file's full path inside dir, or an empty string if the file cannot be opened or the
// write returns an error.
QString TestDragView::writeActionFile(const QString &name, int count)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(actionFile(count)) < 0)
        return {};
    return path;
}

// Only an exact lower-case ".rob" suffix passes: "walk.ROB" shows the match is case-sensitive,
// "walk.rob.txt" shows that only the last suffix counts, and an empty name is refused.
void TestDragView::actionFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("actionFile");
    QTest::newRow("rob") << "walk.rob" << true;
    QTest::newRow("upper case") << "walk.ROB" << false;
    QTest::newRow("text") << "walk.txt" << false;
    QTest::newRow("rob inside") << "walk.rob.txt" << false;
    QTest::newRow("no dot") << "walkrob" << false;
    QTest::newRow("empty") << "" << false;
}

void TestDragView::actionFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, actionFile);
    QCOMPARE(KvDragView::isActionFileName(name), actionFile);
}

// The first file holds one record and the second holds two, so a result of exactly one record
// proves which file was read.
void TestDragView::dropOfTwoFilesReadsTheFirst()
{
    const QString first = writeActionFile(QStringLiteral("one.rob"), 1);
    const QString second = writeActionFile(QStringLiteral("two.rob"), 2);
    ScriptedPresenter presenter;
    RecordingDelegate delegate;
    KvDragView view;
    view.delegate = &delegate;

    drop(view, {QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});

    QCOMPARE(view.filePath, first);
    QCOMPARE(delegate.received.size(), 1);
    const auto *records = std::get_if<QList<KvPwmModel>>(&delegate.received[0]);
    QVERIFY(records);
    QCOMPARE(records->size(), 1);
    // Byte 0 was 100, so the text is built as servo 1, position 100.
    QCOMPARE(records->first().action, QStringLiteral("#1 P100 "));
    // A good drop shows no tip.
    QVERIFY(presenter.tips.isEmpty());
}

void TestDragView::robotConsoleGetsRobotRecords()
{
    const QString path = writeActionFile(QStringLiteral("robot.rob"), 2);
    ScriptedPresenter presenter;
    RecordingDelegate delegate(true);
    KvDragView view;
    view.delegate = &delegate;

    drop(view, {QUrl::fromLocalFile(path)});

    QCOMPARE(delegate.received.size(), 1);
    const auto *records = std::get_if<QList<KvRavikPwmModel>>(&delegate.received[0]);
    QVERIFY(records);
    QCOMPARE(records->size(), 2);
    // The second record was written with 100 + 1.
    QCOMPARE(records->at(1).id1, 101);
}

// "action file second" shows that only the first URL decides: a .txt in front turns the drop away
// even though a .rob follows. "no file" drops an empty URL list.
void TestDragView::wrongDrop_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::newRow("upper-case extension") << QStringList{QStringLiteral("walk.ROB")};
    QTest::newRow("text file") << QStringList{QStringLiteral("walk.txt")};
    QTest::newRow("action file second")
        << QStringList{QStringLiteral("walk.txt"), QStringLiteral("walk.rob")};
    QTest::newRow("no file") << QStringList();
}

void TestDragView::wrongDrop()
{
    QFETCH(QStringList, names);
    QList<QUrl> urls;
    // Every file gets valid action contents, so any rejection here rests on the name alone.
    for (const QString &name : names)
        urls.append(QUrl::fromLocalFile(writeActionFile(name, 1)));
    ScriptedPresenter presenter;
    RecordingDelegate delegate;
    KvDragView view;
    view.delegate = &delegate;

    drop(view, urls);

    // Exactly one tip, the localized "file_damage" text; nothing reaches the delegate and filePath
    // stays empty.
    QCOMPARE(presenter.tips, QStringList{KvLocalized(KV_KEY("file_damage"))});
    QVERIFY(delegate.received.isEmpty());
    QVERIFY(view.filePath.isEmpty());
}

// Only enter and leave are sent, so the file never has to exist; of the copy or move actions
// offered, copy is expected to be chosen.
void TestDragView::dragInAndOut()
{
    KvDragView view;
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/walk.rob"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(&view, &enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(enter.dropAction(), Qt::CopyAction);
    QVERIFY(view.isDragIn);

    QDragLeaveEvent leave;
    QApplication::sendEvent(&view, &leave);
    QVERIFY(!view.isDragIn);
}

// The table sits at (100, 50) with size 200 x 100, so it covers x 100 to 299 and y 50 to 149 in
// view coordinates; (300, 150) is the first point past its bottom-right corner.
void TestDragView::pressInsideTable_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("inside");
    QTest::newRow("on the table") << QPoint(150, 60) << true;
    QTest::newRow("table's top-left corner") << QPoint(100, 50) << true;
    QTest::newRow("table's bottom-right corner") << QPoint(299, 149) << true;
    QTest::newRow("past the table") << QPoint(300, 150) << false;
    QTest::newRow("left of the table") << QPoint(50, 60) << false;
}

// The table stands away from the corner of the screen, as it does in the
// consoles, so a press is judged in the table's own place.
void TestDragView::pressInsideTable()
{
    QFETCH(QPoint, press);
    QFETCH(bool, inside);
    QWidget screen;
    screen.resize(400, 300);
    QWidget table(&screen);
    table.setGeometry(100, 50, 200, 100);
    // The view fills the screen from its origin, so view and screen coordinates agree, while the
    // table's own coordinates are shifted by (100, 50).
    KvDragView view(&screen);
    view.setGeometry(0, 0, 400, 300);
    view.tableView = &table;
    RecordingDelegate delegate;
    view.delegate = &delegate;

    QTest::mousePress(&view, Qt::LeftButton, {}, press);

    // A press inside or outside the table is expected to send exactly one bool.
    QCOMPARE(delegate.received.size(), 1);
    QCOMPARE(std::get<bool>(delegate.received[0]), inside);
}

QTEST_MAIN(TestDragView)
#include "tst_dragview.moc"
