/*
 * Runs the Explorer against a virtual board that is installed once for the whole test program. It
 * does seeded random runs on three scenario boards, replays fixed sequences that once failed as
 * regression cases, and offers an optional long run driven by environment variables. A fault is
 * reported with its invariant, message and step, then shrunk and replayed, so the report carries a
 * short readable reproduction and the sequence as C++ initialisers that can be pasted into
 * foundFaults_data. Every test relies on initTestCase having installed the link and shortened the
 * delays.
 */
#include "ExploreStep.h"
#include "Explorer.h"
#include "VirtualLink.h"

#include <QSettings>
#include <QTest>

using namespace Qt::StringLiterals;
using K = ExploreStep::Kind;

// Registers ExploreStep so that QList<ExploreStep> can serve as a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(ExploreStep)

namespace {

QString scenario(const char *name)
{
    // The directory comes from the CALYXOR_SOURCE_DIR definition, so "robot-16.json" becomes that
    // directory followed by /sim/scenarios/robot-16.json.
    return QStringLiteral(CALYXOR_SOURCE_DIR "/sim/scenarios/") + QLatin1StringView(name);
}

// The fault's seed, its sequence shrunk, and the sequence as a fixed case.
QByteArray report(Explorer &explorer, const Explorer::Outcome &outcome, const QString &where)
{
    // outcome.fault is dereferenced here and below, so report may only be called for an outcome
    // that failed.
    const QList<ExploreStep> shrunk = explorer.shrink(outcome.steps, outcome.fault->invariant);
    // The shrunk sequence is replayed to get its own readable lines and the message it fails with;
    // if the replay finds no fault, the trailing "=>" line is left out.
    const Explorer::Outcome again = explorer.replay(shrunk);
    QString text =
        QStringLiteral("%1: %2: %3 (step %4)\nReproduction:\n")
            .arg(where, Explorer::nameOf(outcome.fault->invariant), outcome.fault->message)
            .arg(outcome.fault->step + 1);
    text += again.readable.join(u'\n');
    if (again.fault)
        text += QStringLiteral("\n=> %1").arg(again.fault->message);
    text += QStringLiteral("\nAs a fixed case:\n") + Explorer::code(shrunk);
    // Returned as UTF-8 bytes so that callers can pass constData() to QFAIL or qInfo within the
    // same expression.
    return text.toUtf8();
}

} // namespace

class TestExplorer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void explores_data();
    void explores();
    void foundFaults_data();
    void foundFaults();
    void longRun();

private:
    // Set by initTestCase; its backend is shared by every Explorer the tests create.
    VirtualLink link;
};

void TestExplorer::initTestCase()
{
    // Clears the stored application settings so that values saved by an earlier run do not shape
    // these runs.
    QSettings().clear();
    link = VirtualLink::install();
    // The header asks for this once per test program, which is why it is done here rather than in
    // each test.
    Explorer::shortenDelays();
}

void TestExplorer::explores_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("steps");
    // Two seeds per board, 80 steps each.
    QTest::newRow("40 servos, seed 1") << scenario("full-board.json") << quint64(1) << 80;
    QTest::newRow("40 servos, seed 2") << scenario("full-board.json") << quint64(2) << 80;
    QTest::newRow("16 servos, seed 3") << scenario("robot-16.json") << quint64(3) << 80;
    QTest::newRow("16 servos, seed 4") << scenario("robot-16.json") << quint64(4) << 80;
    QTest::newRow("lone servo, seed 5") << scenario("lone-bus-servo.json") << quint64(5) << 80;
    QTest::newRow("lone servo, seed 6") << scenario("lone-bus-servo.json") << quint64(6) << 80;
}

// Seeded random steps on every screen; a fault prints its seed and a short
// reproduction.
void TestExplorer::explores()
{
    QFETCH(QString, board);
    QFETCH(quint64, seed);
    QFETCH(int, steps);
    // A fresh Explorer for each row, with every invariant checked.
    Explorer explorer(*link.backend, board);
    const Explorer::Outcome outcome = explorer.explore(seed, steps);
    if (outcome.fault)
        QFAIL(report(explorer, outcome, QStringLiteral("seed %1").arg(seed)).constData());
}

void TestExplorer::foundFaults_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QList<ExploreStep>>("steps");
    const QString full = scenario("full-board.json");
    const QString robot = scenario("robot-16.json");
    const QString lone = scenario("lone-bus-servo.json");
    // The first deviation move asks inside the press; the release goes to
    // the question, and the hold goes on sending after No.
    QTest::newRow("deviation click, first question answered No")
        << lone << QList<ExploreStep>{{K::Click, 0, 101, 46, 0, u""_s, u"NEY"_s}};
    QTest::newRow("deviation held, first question answered No")
        << robot << QList<ExploreStep>{{K::Hold, 0, 129, 367, 3, u""_s, u"NYE"_s}};
    QTest::newRow("deviation dragged, first question answered Escape")
        << full << QList<ExploreStep>{{K::Drag, 0, 99, 903, 278, u""_s, u"EYN"_s}};
    QTest::newRow("deviation set by accessibility, first question answered Yes")
        << lone << QList<ExploreStep>{{K::AccessValue, 0, 103, 185, 0, u""_s, u"YYE"_s}};
    QTest::newRow("erase all by keyboard: the question inside the key press")
        << robot << QList<ExploreStep>{{K::Keys, 0, 53, 8, 0, u""_s, u"NNN"_s}};
    QTest::newRow("tool: time set by accessibility, then a move")
        << full
        << QList<ExploreStep>{{K::Click, 3, 0, 113, 0, u""_s, u"NNN"_s},
                              {K::AccessText, 2, 19, 603, 1, u"1187"_s, u"EEN"_s},
                              {K::Type, 2, 21, 60, 1, u"196a"_s, u"EYN"_s}};
    QTest::newRow("robot console: positions read back are not shown")
        << lone
        << QList<ExploreStep>{{K::AccessPress, 3, 0, 773, 0, u""_s, u"YNY"_s},
                              {K::AccessValue, 2, 22, 386, 0, u""_s, u"ENY"_s},
                              {K::Click, 3, 0, 559, 0, u""_s, u"NYE"_s},
                              {K::Click, 1, 36, 564, 0, u""_s, u"YNN"_s}};
    // An ID past the field, put in by an assistive tool, went out as its low byte.
    QTest::newRow("tool: ID 369 set by accessibility, then a move")
        << lone
        << QList<ExploreStep>{{K::AccessPress, 3, 0, 518, 0, u""_s, u"NYN"_s},
                              {K::AccessText, 2, 1, 749, 1, u"369"_s, u"YYE"_s},
                              {K::Type, 2, 21, 247, 1, u"896"_s, u"YNY"_s}};
    // Motor mode left without the board: the stop goes when the board is back.
    QTest::newRow("tool: the stop owed when the board comes back")
        << lone
        << QList<ExploreStep>{{K::AccessPress, 3, 0, 728, 0, u""_s, u"NEE"_s},
                              {K::Board, 4, 0, 2, 150, u""_s, u""_s},
                              {K::AccessPress, 2, 18, 637, 0, u""_s, u"YNY"_s},
                              {K::Click, 3, 0, 547, 0, u""_s, u"YNE"_s},
                              {K::Board, 4, 0, 3, 600, u""_s, u""_s}};
}

// Sequences that found faults, kept as they were shrunk.
void TestExplorer::foundFaults()
{
    QFETCH(QString, board);
    QFETCH(QList<ExploreStep>, steps);
    Explorer explorer(*link.backend, board);
    // Any fault fails the row; its invariant name and message are looked up only when a fault
    // exists, and every step taken is appended.
    const Explorer::Outcome outcome = explorer.replay(steps);
    QVERIFY2(
        !outcome.fault,
        qPrintable(QStringLiteral("%1: %2\n%3")
                       .arg(outcome.fault ? Explorer::nameOf(outcome.fault->invariant) : QString(),
                            outcome.fault ? outcome.fault->message : QString(),
                            outcome.readable.join(u'\n'))));
}

// The long exploration of scripts/explore: CALYXOR_EXPLORE_STEPS steps for
// each of CALYXOR_EXPLORE_SEEDS seeds from CALYXOR_EXPLORE_FIRST_SEED, on
// each board; CALYXOR_EXPLORE_IGNORE names invariants (by number) to leave
// out, so that one known fault does not hide the others.
void TestExplorer::longRun()
{
    const int steps = qEnvironmentVariableIntValue("CALYXOR_EXPLORE_STEPS");
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so either
    // case skips this test.
    if (steps <= 0)
        QSKIP("set CALYXOR_EXPLORE_STEPS (scripts/explore)");
    // Forced to at least one seed, so an unset variable still runs seed first.
    const int seeds = std::max(1, qEnvironmentVariableIntValue("CALYXOR_EXPLORE_SEEDS"));
    const quint64 first = qEnvironmentVariable("CALYXOR_EXPLORE_FIRST_SEED", u"1"_s).toULongLong();
    QSet<Explorer::Invariant> ignored;
    for (const QString &number :
         qEnvironmentVariable("CALYXOR_EXPLORE_IGNORE").split(u',', Qt::SkipEmptyParts))
        ignored.insert(Explorer::Invariant(number.toInt()));
    int taken = 0;
    int faults = 0;
    const QStringList boards{scenario("full-board.json"), scenario("robot-16.json"),
                             scenario("lone-bus-servo.json")};
    for (quint64 seed = first; seed < first + quint64(seeds); ++seed) {
        // The board rotates with the seed modulo three: seed 1 runs robot-16, seed 2
        // lone-bus-servo, and seed 3 full-board.
        const QString &board = boards[int(seed % boards.size())];
        Explorer explorer(*link.backend, board, ignored);
        const Explorer::Outcome outcome = explorer.explore(seed, steps);
        // Counts only the steps taken, which stop at the failing one.
        taken += int(outcome.steps.size());
        if (!outcome.fault)
            continue;
        ++faults;
        // A fault is logged rather than failing at once, so the remaining seeds still run; the
        // QCOMPARE at the end fails once and reports the total.
        qInfo("%s", report(explorer, outcome, QStringLiteral("seed %1 on %2").arg(seed).arg(board))
                        .constData());
    }
    qInfo("explorer figures: %d steps, %d seeds, %d faults found", taken, seeds, faults);
    QCOMPARE(faults, 0);
}

QTEST_MAIN(TestExplorer)
#include "tst_explorer.moc"
