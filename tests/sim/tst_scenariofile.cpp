/*
 * Checks how VirtualBoardScenario reads a scenario. fromJson turns a text into a scenario or fills
 * an error message, and fromFile does the same for a path, reporting through an optional flag
 * whether the file could not be read at all. The helper refusal wraps fromJson so that each case
 * reduces to one message, empty when the text is taken. Refused texts must give a message that
 * starts with file, line and field and stays one short line. kEveryKey is read whole and also cut
 * at every length, and each ready scenario that ScenarioFiles lists must be read.
 */
#include "Base/OutsideText.h"
#include "ScenarioFiles.h"
#include "VirtualBoardScenario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using Scenario = VirtualBoardScenario;
using Servo = VirtualBoard::Servo;

namespace {

// The name every message must start with; it holds no colon, so the line number is the second
// colon-separated section of a message.
const QString kFileName = QStringLiteral("robot.json");

// The message of a refused text, empty when the text is taken.
QString refusal(const QByteArray &text)
{
    QString error;
    const std::optional<Scenario> scenario = Scenario::fromJson(text, kFileName, error);
    if (scenario)
        return {};
    // A refusal that left the error empty still returns a non-empty text, so callers can tell
    // refused from taken by emptiness alone.
    return error.isEmpty() ? QStringLiteral("refused without a message") : error;
}

// A JSON text nested `depth` lists deep.
QByteArray nestedLists(int depth)
{
    // For depth 3 this gives "[[[]]]", well-formed however deep, so only the nesting bound can
    // refuse it.
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

// Sets each known key once, with values away from the defaults, and adds a second servo that gives
// only its id. A key read into the wrong field, or dropped, then shows. The same text is cut at
// every length further down.
const char kEveryKey[] = R"({
  "description": "every key once",
  "servos": [
    {
      "id": 12,
      "position": 730,
      "deviation": -40,
      "stored_deviation": 15,
      "motor_on": false,
      "mode": "motor",
      "speed": -600,
      "angle_limit_low": 100,
      "angle_limit_high": 900,
      "voltage_mv": 6900,
      "voltage_limit_low_mv": 5000,
      "voltage_limit_high_mv": 8400,
      "temperature": 47,
      "temperature_limit": 70,
      "led": "off",
      "led_alarms": ["stall", "over-temperature"]
    },
    {"id": 3}
  ],
  "faults": {
    "drop_replies": [{"command": 5, "after": 3}, {"command": 21, "count": 2}],
    "delay_replies": [{"command": 28, "ms": 40}],
    "refuse_download_step": [{"step": 3, "count": 2}, {"step": 4}],
    "fail_writes_after_frames": 90,
    "unplug": {"after_frames": 12, "replug_after_ms": 500}
  }
}
)";

} // namespace

class TestScenarioFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyKeyIsRead();
    void whatIsLeftOutStaysAsTheBoardHasIt();
    void malformedTextsAreRefused_data();
    void malformedTextsAreRefused();
    void everyCutOfAGoodFileIsReadOrRefused();
    void unusableFilesAreRefused_data();
    void unusableFilesAreRefused();
    void readyScenariosAreRead_data();
    void readyScenariosAreRead();
};

void TestScenarioFile::everyKeyIsRead()
{
    QString error;
    const std::optional<Scenario> scenario = Scenario::fromJson(kEveryKey, kFileName, error);
    QVERIFY2(scenario, qPrintable(error));

    // Servo 12 as the text describes it; the mode "motor" is expected as 1, the led "off" as 1,
    // and the two alarm names together as flags 5.
    Servo twelve;
    twelve.position = 730;
    twelve.deviation = -40;
    twelve.storedDeviation = 15;
    twelve.motorOn = false;
    twelve.mode = 1;
    twelve.speed = -600;
    twelve.angleLimitLow = 100;
    twelve.angleLimitHigh = 900;
    twelve.voltage = 6900;
    twelve.voltageLimitLow = 5000;
    twelve.voltageLimitHigh = 8400;
    twelve.temperature = 47;
    twelve.temperatureLimit = 70;
    twelve.ledControl = 1;
    twelve.ledAlarmFlags = 4 | 1;
    Scenario expected;
    expected.description = QStringLiteral("every key once");
    expected.servos = std::map<int, Servo>{{12, twelve}, {3, Servo{}}};
    // Drops read as command, after, count. A missing after becomes 0 and a missing count becomes
    // -1, as the step-4 refusal without a count also shows.
    expected.replyDrops = {{5, 3, -1}, {21, 0, 2}};
    expected.replyDelays = {{28, 40}};
    expected.stepRefusals = {{3, 2}, {4, -1}};
    expected.failWritesAfterFrames = 90;
    // No after_ms was given, so that part stays empty, while after_frames is 12 and the replug
    // delay is 500.
    expected.unplug = Scenario::Unplug{std::nullopt, 12, 500};
    // Servos, drops and refusals are compared on their own first, so a failure points at the part
    // that differs before the whole comparison runs.
    QVERIFY(scenario->servos == expected.servos);
    QVERIFY(scenario->replyDrops == expected.replyDrops);
    QVERIFY(scenario->stepRefusals == expected.stepRefusals);
    QVERIFY(*scenario == expected);
}

void TestScenarioFile::whatIsLeftOutStaysAsTheBoardHasIt()
{
    QString error;
    // An empty object is taken and equals a default scenario: every key is optional.
    const std::optional<Scenario> empty = Scenario::fromJson("{}", kFileName, error);
    QVERIFY2(empty, qPrintable(error));
    QVERIFY(*empty == Scenario{});
    QVERIFY(!empty->servos); // not "no servo": the board's own 40

    // An empty list, unlike a missing key, is kept as a present but empty servo map.
    const std::optional<Scenario> none = Scenario::fromJson(R"({"servos": []})", kFileName, error);
    QVERIFY2(none, qPrintable(error));
    QVERIFY(none->servos && none->servos->empty());
}

void TestScenarioFile::malformedTextsAreRefused_data()
{
    // Each row gives the text, the line and field the message must start with, and a piece of the
    // problem the message must contain.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("problem");

    // --- not JSON
    QTest::newRow("empty") << QByteArray() << 1 << "top level"
                           << "not valid JSON";
    QTest::newRow("not JSON") << QByteArray("servos: 3\n") << 1 << "top level"
                              << "not valid JSON";
    QTest::newRow("missing comma")
        << QByteArray(
               "{\n  \"servos\": [\n    {\"id\": 1},\n    {\"id\": 2 \"position\": 3}\n  ]\n}\n")
        << 4 << "servos[1].id"
        << "not valid JSON";
    QTest::newRow("cut short") << QByteArray("{\n  \"servos\": [\n    {\"id\": 1,\n") << 4
                               << "servos[0].id"
                               << "not valid JSON";
    QTest::newRow("more after the end") << QByteArray("{\n}\n}\n") << 3 << "top level"
                                        << "not valid JSON";
    QTest::newRow("key given twice")
        << QByteArray("{\n  \"servos\": [\n    {\"id\": 1,\n     \"id\": 2}\n  ]\n}") << 4
        << "servos[0].id"
        << "given twice";
    QTest::newRow("key given twice after a byte-order mark")
        << QByteArray("\xEF\xBB\xBF{\n\"servos\": [],\n\"servos\": []}") << 3 << "servos"
        << "given twice";
    QTest::newRow("bad grammar on line 3 after a byte-order mark")
        << QByteArray("\xEF\xBB\xBF{\n\"servos\": [\n{\"id\": 1 \"position\": 3}]}") << 3
        << "servos[0].id"
        << "not valid JSON";
    QTest::newRow("bad value on line 3 after a byte-order mark")
        << QByteArray("\xEF\xBB\xBF{\n\"servos\": [\n{\"id\": 41}]}") << 3 << "servos[0].id"
        << "not 41";
    QTest::newRow("number ending in a point")
        << QByteArray("{\"servos\": [{\"id\":\n1.}]}") << 2 << "servos[0].id"
        << "not valid JSON";
    QTest::newRow("hexadecimal escape")
        << QByteArray("{\"description\":\n\"\\x41\"}") << 2 << "description"
        << "not valid JSON";
    QTest::newRow("leading zero") << QByteArray("{\"servos\": [{\"id\":\n01}]}") << 2
                                  << "servos[0].id"
                                  << "not valid JSON";
    QTest::newRow("NaN") << QByteArray("{\"servos\": [{\"id\": 1,\n\"position\": NaN}]}") << 2
                         << "servos[0].position"
                         << "not valid JSON";
    QTest::newRow("number too large for any")
        << QByteArray("{\"servos\": [{\"id\":\n1e999}]}") << 2 << "servos[0].id"
        << "not valid JSON";
    QTest::newRow("trailing comma in a list")
        << QByteArray("{\"servos\": [{\"id\": 1},\n]}") << 2 << "servos[0].id"
        << "not valid JSON";
    QTest::newRow("trailing comma in an object")
        << QByteArray("{\"description\": \"x\",\n}") << 2 << "description"
        << "not valid JSON";
    QTest::newRow("text not in UTF-8")
        << QByteArray("{\"description\":\n\"caf\xE9\"}") << 2 << "description"
        << "not valid JSON";
    QTest::newRow("newline inside a text")
        << QByteArray("{\"description\": \"two\nlines\"}") << 1 << "description"
        << "not valid JSON";
    // A string of 100,000 characters that never closes must still give a short message, placed at
    // the line where the string starts.
    QTest::newRow("long text never closed")
        << QByteArray("{\"description\":\n\"" + QByteArray(100000, 'x')) << 2 << "description"
        << "not valid JSON";
    // 2000 nested lists exceed the bound of 1024; the place is the field whose value holds them.
    QTest::newRow("nested past the bound")
        << QByteArray("{\"faults\":\n" + nestedLists(2000) + "}") << 2 << "faults"
        << "nested more than 1024 deep";

    // --- the wrong shape
    QTest::newRow("a list at the top") << QByteArray("[\n]") << 1 << "top level"
                                       << "an object";
    QTest::newRow("unknown top key") << QByteArray("{\n  \"servo\": []\n}") << 2 << "servo"
                                     << "unknown key";
    // A key too long to show is cut to its first 40 characters followed by an ellipsis.
    QTest::newRow("key of 100,000 characters")
        << QByteArray("{\n\"" + QByteArray(100000, 'k') + "\": 1}") << 2
        << QString(40, u'k') + u'…' << "unknown key";
    // Control characters in a key are shown escaped, the newline as backslash-n and the escape
    // character as \e, so the message stays on one line.
    QTest::newRow("key with newlines and a colour escape")
        << QByteArray("{\n\"ser\\nvos\\u001b[31m\": []}") << 2 << "ser\\nvos\\e[31m"
        << "unknown key";
    QTest::newRow("servos not a list") << QByteArray("{\n  \"servos\": {}\n}") << 2 << "servos"
                                       << "a list";
    QTest::newRow("servo not an object")
        << QByteArray("{\"servos\": [\n  {\"id\": 1},\n  7\n]}") << 3 << "servos[1]"
        << "an object";
    QTest::newRow("description a number")
        << QByteArray("{\n\"description\": 4}") << 2 << "description"
        << "a text";
    QTest::newRow("deeply nested description")
        << QByteArray("{\"description\":\n" + nestedLists(200) + "}") << 1 << "description"
        << "a text";

    // --- servos
    QTest::newRow("unknown servo key")
        << QByteArray("{\"servos\": [{\"id\": 1,\n  \"postion\": 3}]}") << 2 << "servos[0].postion"
        << "unknown key";
    QTest::newRow("id missing") << QByteArray("{\"servos\": [\n  {\"position\": 3}\n]}") << 2
                                << "servos[0].id"
                                << "missing";
    QTest::newRow("id 0") << QByteArray("{\"servos\": [\n{\"id\": 0}]}") << 2 << "servos[0].id"
                          << "from 1 to 40, not 0";
    QTest::newRow("id 41") << QByteArray("{\"servos\": [\n{\"id\": 41}]}") << 2 << "servos[0].id"
                           << "from 1 to 40, not 41";
    // A quoted number is a text and is not accepted as an id; the value is shown between
    // typographic quotes.
    QTest::newRow("id a text") << QByteArray("{\"servos\": [\n{\"id\": \"1\"}]}") << 2
                               << "servos[0].id"
                               << "not “1”";
    // A repeated id is placed at the later entry and names where it first appeared.
    QTest::newRow("id twice") << QByteArray(
                                     "{\"servos\": [\n{\"id\": 5},\n{\"id\": 6},\n{\"id\": 5}]}")
                              << 4 << "servos[2].id"
                              << "also at servos[0].id";
    QTest::newRow("the second servo's position")
        << QByteArray("{\"servos\": [\n{\"id\": 1,\n \"position\": 10},\n{\"id\": 2,\n "
                      "\"position\": 1001}]}")
        << 5 << "servos[1].position"
        << "from 0 to 1000, not 1001";
    QTest::newRow("position below 0")
        << QByteArray("{\"servos\": [{\"id\": 1, \"position\": -1}]}") << 1 << "servos[0].position"
        << "not -1";
    // Fractions are refused rather than rounded, as the millivolt row below also checks.
    QTest::newRow("position not whole")
        << QByteArray("{\"servos\": [{\"id\": 1, \"position\": 5.5}]}") << 1 << "servos[0].position"
        << "not 5.5";
    QTest::newRow("key written with an escape")
        << QByteArray("{\"servos\": [{\"id\": 1,\n\n \"po\\u0073ition\": 2000}]}") << 3
        << "servos[0].position"
        << "not 2000";
    QTest::newRow("deviation 126") << QByteArray("{\"servos\": [{\"id\": 1, \"deviation\": 126}]}")
                                   << 1 << "servos[0].deviation"
                                   << "from -125 to 125";
    QTest::newRow("voltage in volts")
        << QByteArray("{\"servos\": [{\"id\": 1, \"voltage_mv\": 7.4}]}") << 1
        << "servos[0].voltage_mv"
        << "not 7.4";
    QTest::newRow("temperature 256")
        << QByteArray("{\"servos\": [{\"id\": 1, \"temperature\": 256}]}") << 1
        << "servos[0].temperature"
        << "from 0 to 255";
    QTest::newRow("mode unknown") << QByteArray("{\"servos\": [{\"id\": 1, \"mode\": \"turbo\"}]}")
                                  << 1 << "servos[0].mode"
                                  << "not “turbo”";
    QTest::newRow("led a number") << QByteArray("{\"servos\": [{\"id\": 1, \"led\": 1}]}") << 1
                                  << "servos[0].led"
                                  << "\"on\"";
    QTest::newRow("motor_on a text")
        << QByteArray("{\"servos\": [{\"id\": 1, \"motor_on\": \"yes\"}]}") << 1
        << "servos[0].motor_on"
        << "true or false";
    QTest::newRow("alarm unknown")
        << QByteArray("{\"servos\": [{\"id\": 1,\n \"led_alarms\": [\"stall\",\n \"smoke\"]}]}")
        << 3 << "servos[0].led_alarms[1]"
        << "not “smoke”";
    QTest::newRow("alarms not a list")
        << QByteArray("{\"servos\": [{\"id\": 1, \"led_alarms\": \"stall\"}]}") << 1
        << "servos[0].led_alarms"
        << "a list";

    // --- faults
    QTest::newRow("faults a list") << QByteArray("{\n\"faults\": []}") << 2 << "faults"
                                   << "an object";
    QTest::newRow("unknown fault")
        << QByteArray("{\"faults\": {\n\"explode\": 1}}") << 2 << "faults.explode"
        << "unknown key";
    // Only commands that are answered can have their replies dropped, so command 2 is refused.
    QTest::newRow("reply to a command that gets none")
        << QByteArray("{\"faults\": {\"drop_replies\": [\n{\"command\": 2}]}}") << 2
        << "faults.drop_replies[0].command"
        << "does not answer command 2";
    QTest::newRow("drop without command")
        << QByteArray("{\"faults\": {\"drop_replies\": [\n{\"count\": 2}]}}") << 2
        << "faults.drop_replies[0].command"
        << "missing";
    QTest::newRow("drop count 0")
        << QByteArray("{\"faults\": {\"drop_replies\": [{\"command\": 5,\n\"count\": 0}]}}") << 2
        << "faults.drop_replies[0].count"
        << "not 0";
    // A command or step listed twice is placed at the second entry.
    QTest::newRow("same command dropped twice")
        << QByteArray("{\"faults\": {\"drop_replies\": [{\"command\": 5},\n{\"command\": 5}]}}")
        << 2 << "faults.drop_replies[1].command"
        << "listed twice";
    QTest::newRow("delay without ms")
        << QByteArray("{\"faults\": {\"delay_replies\": [\n{\"command\": 21}]}}") << 2
        << "faults.delay_replies[0].ms"
        << "missing";
    QTest::newRow("step 6") << QByteArray(
                                   "{\"faults\": {\"refuse_download_step\": [\n{\"step\": 6}]}}")
                            << 2 << "faults.refuse_download_step[0].step"
                            << "from 1 to 5";
    QTest::newRow("same step twice")
        << QByteArray("{\"faults\": {\"refuse_download_step\": [{\"step\": 3},\n{\"step\": 3}]}}")
        << 2 << "faults.refuse_download_step[1].step"
        << "listed twice";
    QTest::newRow("writes fail after -1")
        << QByteArray("{\"faults\": {\n\"fail_writes_after_frames\": -1}}") << 2
        << "faults.fail_writes_after_frames"
        << "not -1";
    // An unplug needs exactly one of after_ms and after_frames; neither and both are refused
    // alike.
    QTest::newRow("unplug when not said")
        << QByteArray("{\"faults\": {\n\"unplug\": {\"replug_after_ms\": 100}}}") << 2
        << "faults.unplug"
        << "needs after_ms or after_frames";
    QTest::newRow("unplug both ways")
        << QByteArray("{\"faults\": {\n\"unplug\": {\"after_ms\": 1, \"after_frames\": 2}}}") << 2
        << "faults.unplug"
        << "not both";
    // A count of zero is refused for unplugging as it is for drops.
    QTest::newRow("unplug after 0 frames")
        << QByteArray("{\"faults\": {\"unplug\": {\n\"after_frames\": 0}}}") << 2
        << "faults.unplug.after_frames"
        << "not 0";
}

void TestScenarioFile::malformedTextsAreRefused()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, field);
    QFETCH(QString, problem);

    const QString message = refusal(text);

    // The place must lead the message, for example "robot.json:4: servos[0].id" for the
    // missing-comma row.
    const QString place = QStringLiteral("%1:%2: %3").arg(kFileName).arg(line).arg(field);
    QVERIFY2(message.startsWith(place), qPrintable(message));
    QVERIFY2(message.contains(problem), qPrintable(message));
    // Whatever the file holds, the message is one short line.
    QVERIFY2(!message.contains(u'\n') && message.size() < 400, qPrintable(message.left(400)));
}

// Whatever the cut, the text is taken or refused with a message; nothing
// breaks. Cut inside a value, a text may still be a whole scenario.
void TestScenarioFile::everyCutOfAGoodFileIsReadOrRefused()
{
    const QByteArray text(kEveryKey);
    const int lines = static_cast<int>(text.count('\n')) + 1;
    for (qsizetype size = 0; size < text.size(); ++size) {
        const QString message = refusal(text.left(size));
        if (message.isEmpty())
            continue;
        bool isNumber = false;
        // The second colon-separated section must be a line number within the uncut text.
        const int line = message.section(u':', 1, 1).toInt(&isNumber);
        QVERIFY2(message.startsWith(kFileName + u':') && isNumber && line >= 1 && line <= lines,
                 qPrintable(QStringLiteral("cut at %1: %2").arg(size).arg(message)));
    }
}

void TestScenarioFile::unusableFilesAreRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("unreadable"); // rather than of unusable contents
    QTest::newRow("missing") << QStringLiteral("/nonexistent/robot.json")
                             << "cannot be read: No such file or directory" << true;
    QTest::newRow("a folder") << QDir::tempPath()
                              << "cannot be read: not a regular file but a folder" << true;
    // A device may never end, and opening one may act on it: it is not opened.
    QTest::newRow("a device") << QStringLiteral("/dev/zero")
                              << "cannot be read: not a regular file but a device" << true;
    // An empty path asks the test to write its own file, one byte over the limit.
    QTest::newRow("too large") << QString() << "larger than" << false;
}

void TestScenarioFile::unusableFilesAreRefused()
{
    QFETCH(QString, path);
    QFETCH(QString, problem);
    QFETCH(bool, unreadable);
    // Created for every row but used only by the large-file row; it and its files are removed when
    // the test ends.
    QTemporaryDir folder;
    if (path.isEmpty()) {
        // Well-formed and one byte too many.
        path = folder.filePath(QStringLiteral("large.json"));
        QFile large(path);
        QVERIFY(large.open(QIODevice::WriteOnly));
        const QByteArray head(R"({"description": ")");
        const QByteArray tail("\"}");
        large.write(head);
        // The filler makes head, filler and tail exactly one byte over kLargestFileBytes while
        // keeping the JSON well-formed, so only the size can be refused.
        large.write(QByteArray(Scenario::kLargestFileBytes + 1 - head.size() - tail.size(), 'x'));
        large.write(tail);
        QCOMPARE(large.size(), Scenario::kLargestFileBytes + 1);
    }

    QString error;
    // Starts at the opposite of the expected flag, so the comparison below passes only if fromFile
    // set it.
    bool cannotRead = !unreadable;
    QVERIFY(!Scenario::fromFile(path, error, &cannotRead));

    QCOMPARE(cannotRead, unreadable);
    // The message starts with the path as OutsideText quotes it, then a colon.
    QVERIFY2(error.startsWith(OutsideText::quoted(path) + u':'), qPrintable(error));
    QVERIFY2(error.contains(problem), qPrintable(error));
}

void TestScenarioFile::readyScenariosAreRead_data()
{
    QTest::addColumn<QString>("path");
    // One row per file that ScenarioFiles lists; an empty list fails here rather than leave the
    // test with no rows.
    const QStringList paths = ScenarioFiles::readyScenarios();
    QVERIFY(!paths.isEmpty());
    for (const QString &path : paths)
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

void TestScenarioFile::readyScenariosAreRead()
{
    QFETCH(QString, path);
    QString error;
    const std::optional<Scenario> scenario = Scenario::fromFile(path, error);
    // Each ready scenario must read without error and carry a description.
    QVERIFY2(scenario, qPrintable(error));
    QVERIFY(!scenario->description.isEmpty());
}

QTEST_APPLESS_MAIN(TestScenarioFile)
#include "tst_scenariofile.moc"
