/*
 * Checks the robot's position list, which KvRavikSliderModel reads from a property list, and the
 * rectangles KvRavikMapGeometry derives from it for a map of a given size. Small helpers build
 * property-list XML in memory, so parsing can be tried on lists with the wrong count, broken XML,
 * and missing or mistyped fields. The geometry tests fix a 640 x 800 map to get exact rectangles.
 * They then sweep several map sizes and check only properties: each control lies inside the
 * picture, no two overlap, and servos 9 to 16 mirror servos 1 to 8.
 */
#include "Classes/Model/KvRavikSliderModel.h"
#include "Classes/View/ravik/KvRavikMapGeometry.h"

#include <QRegularExpression>
#include <QTest>

namespace Geometry = KvRavikMapGeometry;

// The robot's position list and where it puts the 16 servo controls on the
// picture.
class TestRavikMap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theApplicationsListHasEightEntries();
    void malformedListsAreRefused_data();
    void malformedListsAreRefused();
    void placements_data();
    void placements();
    void everyControlLiesOnThePictureApart_data();
    void everyControlLiesOnThePictureApart();
};

namespace {

// Wraps the given dict elements in a plist root array.
QByteArray plistOf(const QByteArray &entries)
{
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><array>" + entries + "</array></plist>";
}

// Builds one entry with the four fields an entry carries; its titles are always "a" and "b".
QByteArray entry(int left, int top)
{
    return QStringLiteral("<dict><key>left</key><integer>%1</integer><key>top</key>"
                          "<integer>%2</integer><key>leftTitle</key><string>a</string>"
                          "<key>rightTitle</key><string>b</string></dict>")
        .arg(left)
        .arg(top)
        .toUtf8();
}

// Entry k has left k and top 80k, so entries(3) gives (0, 0), (1, 80) and (2, 160).
QByteArray entries(int count)
{
    QByteArray all;
    for (int k = 0; k < count; ++k)
        all += entry(k, 80 * k);
    return all;
}

} // namespace

void TestRavikMap::theApplicationsListHasEightEntries()
{
    const QList<KvRavikSliderModel> list = KvRavikSliderModel::getNodesInfo();
    QCOMPARE(list.size(), KvRavikSliderModel::kEntryCount);
    for (const KvRavikSliderModel &item : list) {
        QVERIFY(item.leftTitle.startsWith(QStringLiteral("ravik_dir_")));
        QVERIFY(item.rightTitle.startsWith(QStringLiteral("ravik_dir_")));
    }
    // A well-formed list of eight entries is accepted in full.
    QCOMPARE(KvRavikSliderModel::fromPropertyList(plistOf(entries(8))).size(), 8);
}

void TestRavikMap::malformedListsAreRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    // Seven and nine entries are refused while eight pass.
    QTest::newRow("seven entries") << plistOf(entries(7));
    QTest::newRow("nine entries") << plistOf(entries(9));
    QTest::newRow("not XML") << QByteArray("left=1");
    // Dropping the last 20 bytes cuts into the closing tags, leaving XML that never ends.
    QTest::newRow("cut short") << plistOf(entries(8)).chopped(20);
    QTest::newRow("a field missing")
        << plistOf(entries(7) + "<dict><key>left</key><integer>1</integer></dict>");
    QTest::newRow("a number that is text")
        << plistOf(entries(7) + QByteArray(entry(1, 2)).replace("<integer>1</integer>",
                                                                "<string>1</string>"));
    QTest::newRow("an entry that is no dictionary") << plistOf(entries(7) + "<string>x</string>");
}

void TestRavikMap::malformedListsAreRefused()
{
    QFETCH(QByteArray, text);
    // Each refusal must log a warning whose text contains "position"; if no such warning comes,
    // the row fails.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("position")));
    QVERIFY(KvRavikSliderModel::fromPropertyList(text).isEmpty());
}

void TestRavikMap::placements_data()
{
    QTest::addColumn<int>("servo");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QString>("leftTitle");
    // A 640 x 800 map: the 418 x 699 picture at (111, 50); entry 0 is left 8, top 10.
    QTest::newRow("servo 1") << 1 << QRect(119, 60, 110, 76) << "ravik_dir_out";
    // The mirror worked through: the picture's right edge is 111 + 418 - 1 = 528 and the frame's
    // is 411 + 110 - 1 = 520, the same 8 px gap that entry 0 keeps on the left.
    QTest::newRow("servo 9, its mirror") << 9 << QRect(411, 60, 110, 76) << "ravik_dir_in";
}

void TestRavikMap::placements()
{
    QFETCH(int, servo);
    QFETCH(QRect, frame);
    QFETCH(QString, leftTitle);
    // (640 - 418) / 2 = 111 and (800 - 699) / 2 = 50 with the half dropped, so the picture sits
    // centred.
    const QRect picture = Geometry::pictureFrame(QSize(640, 800));
    QCOMPARE(picture, QRect(111, 50, 418, 699));
    const QList<Geometry::Placement> placed =
        Geometry::placements(KvRavikSliderModel::getNodesInfo(), picture);
    // servo counts from 1 while the list counts from 0.
    QCOMPARE(placed[servo - 1].servoId, servo);
    QCOMPARE(placed[servo - 1].frame, frame);
    QCOMPARE(placed[servo - 1].leftTitle, leftTitle);
}

void TestRavikMap::everyControlLiesOnThePictureApart_data()
{
    QTest::addColumn<QSize>("map");
    QTest::newRow("full size") << Geometry::kPictureSize + QSize(Geometry::kSideColumn, 0);
    QTest::newRow("least") << Geometry::leastMapSize();
    QTest::newRow("smaller than least") << QSize(300, 500);
    QTest::newRow("1366 x 720 laptop") << QSize(601, 682);
    QTest::newRow("fixed 1260 x 800 window") << QSize(495, 762);
    QTest::newRow("short and wide") << QSize(900, 640);
}

void TestRavikMap::everyControlLiesOnThePictureApart()
{
    QFETCH(QSize, map);
    const QRect picture = Geometry::pictureFrame(map);
    // The picture never starts inside the side column, whatever the map size.
    QVERIFY(picture.left() >= Geometry::kSideColumn);
    // Where the map is large enough the whole picture shows; on a smaller
    // one it is cut rather than its controls squeezed together.
    if (map.expandedTo(Geometry::leastMapSize()) == map)
        QVERIFY(QRect(QPoint(0, 0), map).contains(picture));
    const QList<Geometry::Placement> placed =
        Geometry::placements(KvRavikSliderModel::getNodesInfo(), picture);
    // All 16 controls are placed even where the picture is cut.
    QCOMPARE(placed.size(), 16);
    for (int i = 0; i < placed.size(); ++i) {
        QCOMPARE(placed[i].servoId, i + 1);
        QVERIFY2(picture.contains(placed[i].frame), qPrintable(QString::number(i + 1)));
        // Every pair is checked once, 120 pairs in all.
        for (int j = i + 1; j < placed.size(); ++j)
            QVERIFY2(!placed[i].frame.intersects(placed[j].frame),
                     qPrintable(QStringLiteral("%1 and %2").arg(i + 1).arg(j + 1)));
    }
    // Control k + 8 mirrors control k: the same top, the same gap to the opposite picture edge,
    // and the two titles swapped.
    for (int k = 0; k < 8; ++k) {
        const Geometry::Placement &left = placed[k];
        const Geometry::Placement &mirror = placed[k + 8];
        QCOMPARE(mirror.frame.top(), left.frame.top());
        QCOMPARE(picture.right() - mirror.frame.right(), left.frame.left() - picture.left());
        QCOMPARE(mirror.leftTitle, left.rightTitle);
        QCOMPARE(mirror.rightTitle, left.leftTitle);
    }
}

QTEST_GUILESS_MAIN(TestRavikMap)
#include "tst_ravikmap.moc"
