#include "Classes/VC/robot/KvRavikLayout.h"
#include "Classes/View/ravik/KvRavikMapGeometry.h"

#include <QTest>

using L = KvRavikLayout;

// The robot console's panels on the screens users have: the fixed window of
// a small screen (1260 x 800 less the 38-point top bar), a laptop's and a
// large one.
class TestRavikConsoleLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void panelsApartAndOnScreen_data();
    void panelsApartAndOnScreen();
    void sizesDoNotFollowTheScreen();
    void theFixedWindowHoldsIt();
};

namespace {

QList<QPair<const char *, QRect>> panelsOf(const L &placed)
{
    return {{"map", placed.map},
            {"table", placed.table},
            {"time", placed.time},
            {"file path", placed.filePath},
            {"deviation", placed.deviation},
            {"loop", placed.loop},
            {"reset", placed.reset},
            {"files", placed.files},
            {"group", placed.group}};
}

} // namespace

void TestRavikConsoleLayout::panelsApartAndOnScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("large screen") << QSize(1920, 1042);
    QTest::newRow("least spacious") << L::spaciousSize();
    QTest::newRow("laptop less its panel") << QSize(1260, 720 - 38);
    QTest::newRow("least") << L::minimumSize();
}

void TestRavikConsoleLayout::panelsApartAndOnScreen()
{
    QFETCH(QSize, screen);
    const L placed = L::forSize(screen);
    const QList<QPair<const char *, QRect>> panels = panelsOf(placed);
    for (int i = 0; i < panels.size(); ++i) {
        QVERIFY2(QRect(QPoint(0, 0), screen).contains(panels[i].second), panels[i].first);
        QVERIFY2(!panels[i].second.isEmpty(), panels[i].first);
        for (int j = i + 1; j < panels.size(); ++j)
            QVERIFY2(!panels[i].second.intersects(panels[j].second),
                     qPrintable(QStringLiteral("%1 and %2").arg(panels[i].first, panels[j].first)));
    }
    QVERIFY(placed.map.contains(placed.language)); // the pop-up lies on the map
    QVERIFY(placed.map.width() >= KvRavikMapGeometry::leastMapSize().width());
    QVERIFY(placed.map.height() >= KvRavikMapGeometry::leastMapSize().height());

    // The arrangement: the column under the table, the row along the bottom.
    const bool spacious = placed.arrangement == L::Arrangement::Spacious;
    QCOMPARE(placed.map.right() + 1, placed.table.left());
    QCOMPARE(screen.width() - 1 - placed.table.right(), L::kEdge);
    QCOMPARE(placed.time.top() - placed.table.bottom() - 1, spacious ? 10 : 5);
    QCOMPARE(placed.filePath.top() - placed.time.bottom() - 1, spacious ? 20 : 5);
    QCOMPARE(placed.filePath.height(), 45);
    QVERIFY(placed.table.height() >= (spacious ? L::kTableSize.height() : 6 * 24));
    QCOMPARE(placed.deviation.left(), placed.table.left());
    QCOMPARE(placed.deviation.bottom(), screen.height() - 1);
    QCOMPARE(placed.loop.top(), placed.deviation.top());
    QCOMPARE(placed.reset.top() - placed.loop.bottom() - 1, 5);
    QCOMPARE(placed.reset.bottom(), screen.height() - 1);
    QCOMPARE(placed.files.top(), placed.deviation.top());
    QCOMPARE(placed.files.bottom(), screen.height() - 1);
    QCOMPARE(screen.width() - 1 - placed.group.right(), 5);
}

void TestRavikConsoleLayout::sizesDoNotFollowTheScreen()
{
    const L small = L::forSize(L::spaciousSize());
    const L large = L::forSize(QSize(1920, 1042));
    for (const auto &[a, b] :
         {std::pair(small.table, large.table), std::pair(small.time, large.time),
          std::pair(small.filePath, large.filePath), std::pair(small.deviation, large.deviation),
          std::pair(small.loop, large.loop), std::pair(small.files, large.files)})
        QCOMPARE(a.size(), b.size());
    QCOMPARE(small.language, large.language);
}

void TestRavikConsoleLayout::theFixedWindowHoldsIt()
{
    // The fixed window of a 1280-wide screen, also with a panel on a 720-high one.
    const QSize least = L::minimumSize();
    QVERIFY(least.width() <= 1260 && least.height() <= 720 - 48 - 38);
    // A smaller screen is laid out at the least size: nothing overlaps, the rest is cut.
    QCOMPARE(L::forSize(QSize(600, 400)).table, L::forSize(least).table);
}

QTEST_GUILESS_MAIN(TestRavikConsoleLayout)
#include "tst_ravikconsolelayout.moc"
