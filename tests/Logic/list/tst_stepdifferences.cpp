/*
 * Checks KvStepDifferences::between, which compares the servo positions in two move frames built
 * by BoardFrames::moveMany, and KvStepDifferences::text, which turns the resulting changes into
 * one line. The rows of between_data run through between(), where an empty previous list means no
 * earlier frame is passed, so every servo in the current frame is reported with -1 as its old
 * position.
 */
#include "Api/BoardFrames.h"
#include "Classes/Logic/list/KvStepDifferences.h"

#include <QTest>

using Change = KvStepDifferences::Change;
using Positions = QList<BoardFrames::ServoPosition>;

Q_DECLARE_METATYPE(Positions)

// What each action changes from the one before, read from the move frames.
class TestStepDifferences : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void between_data();
    void between();
    void aFrameShorterThanItsCountGivesWhatItHolds();
    void text_data();
    void text();
};

void TestStepDifferences::between_data()
{
    QTest::addColumn<Positions>("previous"); // empty: no action before
    QTest::addColumn<Positions>("current");
    QTest::addColumn<QList<Change>>("changes");
    QTest::newRow("nothing moves")
        << Positions{{7, 500}, {9, 300}} << Positions{{7, 500}, {9, 300}} << QList<Change>{};
    QTest::newRow("one servo moves")
        << Positions{{7, 500}, {9, 300}} << Positions{{7, 700}, {9, 300}}
        << QList<Change>{{7, 500, 700}};
    QTest::newRow("a servo joins")
        << Positions{{1, 500}} << Positions{{1, 500}, {9, 310}} << QList<Change>{{9, -1, 310}};
    // Servo 2 is absent from the current frame, so no change is expected for it.
    QTest::newRow("a servo left out stays put")
        << Positions{{1, 500}, {2, 600}} << Positions{{1, 400}} << QList<Change>{{1, 500, 400}};
    QTest::newRow("the first action") << Positions{} << Positions{{3, 0}, {40, 1000}}
                                      << QList<Change>{{3, -1, 0}, {40, -1, 1000}};
    Positions all, moved;
    QList<Change> every;
    for (int id = 1; id <= 40; ++id) {
        all.append({id, 500});
        moved.append({41 - id, 500 + id}); // listed in the other order
        every.append({id, 500, 541 - id});
    }
    // Servo s in the current frame gets 500 + (41 - s), so servo 1 goes to 540 and servo 40 to
    // 501; the expected list stays in ascending ID order.
    QTest::newRow("all 40, by ID whatever their order") << all << moved << every;
}

void TestStepDifferences::between()
{
    QFETCH(Positions, previous);
    QFETCH(Positions, current);
    QFETCH(QList<Change>, changes);
    // The two frames carry different move times (1000 and 500), and no expected list reports a
    // time, so only positions are compared.
    const QByteArray before =
        previous.isEmpty() ? QByteArray() : BoardFrames::moveMany(1000, previous);
    QCOMPARE(KvStepDifferences::between(before, BoardFrames::moveMany(500, current)), changes);
}

void TestStepDifferences::aFrameShorterThanItsCountGivesWhatItHolds()
{
    QByteArray cut = BoardFrames::moveMany(500, {{1, 100}, {2, 200}, {3, 300}});
    cut.truncate(7 + 2 * 3); // the head and two whole entries: the third is gone
    QCOMPARE(KvStepDifferences::between({}, cut), (QList<Change>{{1, -1, 100}, {2, -1, 200}}));
    // A frame of only two bytes yields no changes rather than a failure.
    QVERIFY(KvStepDifferences::between({}, QByteArray("\x55\x55", 2)).isEmpty());
}

void TestStepDifferences::text_data()
{
    QTest::addColumn<QList<Change>>("changes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << QList<Change>{} << QString();
    // An old position of -1 shows as nothing before the arrow.
    QTest::newRow("two") << QList<Change>{{7, 500, 700}, {9, -1, 310}}
                         << QStringLiteral("ID:7 500→700, ID:9 →310");
}

void TestStepDifferences::text()
{
    QFETCH(QList<Change>, changes);
    QFETCH(QString, shown);
    QCOMPARE(KvStepDifferences::text(changes), shown);
}

QTEST_GUILESS_MAIN(TestStepDifferences)
#include "tst_stepdifferences.moc"
