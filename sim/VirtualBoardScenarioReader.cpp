#include "VirtualBoardScenarioReader.h"

#include "Api/BoardFrames.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <cmath>

namespace {

using Scenario = VirtualBoardScenario;
using Servo = VirtualBoard::Servo;

// --- the keys
const QStringList kTopKeys{"description", "servos", "faults"};
const QStringList kServoKeys{"id",
                             "position",
                             "deviation",
                             "stored_deviation",
                             "motor_on",
                             "mode",
                             "speed",
                             "angle_limit_low",
                             "angle_limit_high",
                             "voltage_mv",
                             "voltage_limit_low_mv",
                             "voltage_limit_high_mv",
                             "temperature",
                             "temperature_limit",
                             "led",
                             "led_alarms",
                             "ignores_writes"};
const QStringList kFaultKeys{"drop_replies", "delay_replies", "refuse_download_step",
                             "fail_writes_after_frames", "unplug"};
const QStringList kDropKeys{"command", "after", "count"};
const QStringList kDelayKeys{"command", "ms"};
const QStringList kRefusalKeys{"step", "count"};
const QStringList kUnplugKeys{"after_ms", "after_frames", "replug_after_ms"};

// --- the ranges: what the servos and the frames that carry their values
// can hold, wide enough for a misbehaving servo, narrow enough to catch a
// value in the wrong unit.
constexpr int kLowestServoId = 1;
constexpr int kHighestPosition = 1000; // also the angle limits
constexpr int kLargestDeviation = 125;
constexpr int kFastestSpeed = 1000;
constexpr int kHighestMillivolts = 20000;
constexpr int kHighestTemperature = 255; // one byte, °C
constexpr int kFirstDownloadStep = 1;
constexpr int kLastDownloadStep = 5;
constexpr int kMostRepeats = 1000000; // counts of replies and refusals
constexpr int kMostFrames = 10000000; // frame counts of the link faults
constexpr int kLongestReplyDelayMs = 60000;
constexpr int kLongestWaitMs = 3600000; // unplugging and plugging in again

const std::map<QString, int> kModes{{"servo", 0}, {"motor", 1}};
const std::map<QString, int> kLedStates{{"on", 0}, {"off", 1}};
const std::map<QString, int> kAlarms{{"over-temperature", 1}, {"over-voltage", 2}, {"stall", 4}};

// The commands the board answers: only their replies can be dropped or delayed.
const QList<int> kAnsweredCommands{BoardFrames::Download,       BoardFrames::EraseGroup,
                                   BoardFrames::ReadPositions,  BoardFrames::StoreDeviations,
                                   BoardFrames::ReadDeviations, BoardFrames::ReadServoInfo};

constexpr int kLongestQuote = 40; // of a wrong text in a message

// A value as a message shows what was found instead.
QString shown(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QString::number(value.toDouble());
    case QJsonValue::String: {
        const QString text = value.toString();
        return u'"' + (text.size() > kLongestQuote ? text.left(kLongestQuote) + u'…' : text) + u'"';
    }
    case QJsonValue::Array:
        return QStringLiteral("a list");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    default:
        return QStringLiteral("nothing");
    }
}

QString quotedNames(const std::map<QString, int> &choices)
{
    QStringList names;
    for (const auto &[name, value] : choices)
        names.append(u'"' + name + u'"');
    return names.join(QStringLiteral(", "));
}

QString numbers(const QList<int> &values)
{
    QStringList texts;
    for (const int value : values)
        texts.append(QString::number(value));
    return texts.join(QStringLiteral(", "));
}

bool isWholeNumberIn(const QJsonValue &value, int low, int high)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    return std::trunc(number) == number && number >= low && number <= high;
}

} // namespace

VirtualBoardScenarioReader::VirtualBoardScenarioReader(const QByteArray &text,
                                                       const QString &fileName)
    : source(text), fileName(fileName)
{
}

std::optional<VirtualBoardScenario> VirtualBoardScenarioReader::read()
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(source, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        syntaxError(parseError);
        return std::nullopt;
    }
    lines.emplace(source);
    if (!lines->repeatedKeyPath().isEmpty()) {
        fail(lines->repeatedKeyPath(), QStringLiteral("given twice in one object"));
        return std::nullopt;
    }
    VirtualBoardScenario scenario;
    if (!readTop(document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()),
                 scenario))
        return std::nullopt;
    return scenario;
}

// The field named is the one the text got to before it went wrong.
void VirtualBoardScenarioReader::syntaxError(const QJsonParseError &parseError)
{
    const qsizetype offset = std::clamp<qsizetype>(parseError.offset, 0, source.size());
    const QString path = JsonLineMap(source.first(offset)).lastPath();
    message = QStringLiteral("%1:%2: %3: not valid JSON (%4)")
                  .arg(fileName)
                  .arg(JsonLineMap::lineAt(source, offset))
                  .arg(fieldName(path), parseError.errorString());
}

bool VirtualBoardScenarioReader::readTop(const QJsonValue &top, VirtualBoardScenario &scenario)
{
    QJsonObject fields;
    return object(top, {}, kTopKeys, fields) &&
           text(fields, {}, QStringLiteral("description"), scenario.description) &&
           readServos(fields.value(QStringLiteral("servos")), scenario) &&
           readFaults(fields.value(QStringLiteral("faults")), scenario);
}

bool VirtualBoardScenarioReader::readServos(const QJsonValue &value, VirtualBoardScenario &scenario)
{
    if (value.isUndefined())
        return true;
    const EntryReading<ServoEntry> servoReading{kServoKeys, &VirtualBoardScenarioReader::readServo,
                                                &ServoEntry::id, QStringLiteral("id")};
    QList<ServoEntry> entries;
    if (!readEntries(value, QStringLiteral("servos"), servoReading, entries))
        return false;
    scenario.servos.emplace();
    for (const ServoEntry &entry : entries)
        (*scenario.servos)[entry.id] = entry.servo;
    return true;
}

bool VirtualBoardScenarioReader::readServo(const QJsonObject &fields, const QString &path,
                                           ServoEntry &entry)
{
    entry.servo.connected = true;
    return present(fields, path, QStringLiteral("id")) &&
           number(fields, path, QStringLiteral("id"), kLowestServoId, VirtualBoard::kServoCount,
                  entry.id) &&
           readServoState(fields, path, entry.servo) &&
           readServoSettings(fields, path, entry.servo);
}

// What the servo reports and what the board's commands change.
bool VirtualBoardScenarioReader::readServoState(const QJsonObject &fields, const QString &path,
                                                Servo &servo)
{
    return number(fields, path, QStringLiteral("position"), 0, kHighestPosition, servo.position) &&
           number(fields, path, QStringLiteral("deviation"), -kLargestDeviation, kLargestDeviation,
                  servo.deviation) &&
           number(fields, path, QStringLiteral("stored_deviation"), -kLargestDeviation,
                  kLargestDeviation, servo.storedDeviation) &&
           flag(fields, path, QStringLiteral("motor_on"), servo.motorOn) &&
           choice(fields, path, QStringLiteral("mode"), kModes, servo.mode) &&
           number(fields, path, QStringLiteral("speed"), -kFastestSpeed, kFastestSpeed,
                  servo.speed) &&
           number(fields, path, QStringLiteral("voltage_mv"), 0, kHighestMillivolts,
                  servo.voltage) &&
           number(fields, path, QStringLiteral("temperature"), 0, kHighestTemperature,
                  servo.temperature);
}

// What the servo tool reads (command 28) and writes (command 27).
bool VirtualBoardScenarioReader::readServoSettings(const QJsonObject &fields, const QString &path,
                                                   Servo &servo)
{
    return number(fields, path, QStringLiteral("angle_limit_low"), 0, kHighestPosition,
                  servo.angleLimitLow) &&
           number(fields, path, QStringLiteral("angle_limit_high"), 0, kHighestPosition,
                  servo.angleLimitHigh) &&
           number(fields, path, QStringLiteral("voltage_limit_low_mv"), 0, kHighestMillivolts,
                  servo.voltageLimitLow) &&
           number(fields, path, QStringLiteral("voltage_limit_high_mv"), 0, kHighestMillivolts,
                  servo.voltageLimitHigh) &&
           number(fields, path, QStringLiteral("temperature_limit"), 0, kHighestTemperature,
                  servo.temperatureLimit) &&
           choice(fields, path, QStringLiteral("led"), kLedStates, servo.ledControl) &&
           alarms(fields, path, QStringLiteral("led_alarms"), servo.ledAlarmFlags) &&
           flag(fields, path, QStringLiteral("ignores_writes"), servo.ignoresWrites);
}

bool VirtualBoardScenarioReader::readFaults(const QJsonValue &value, VirtualBoardScenario &scenario)
{
    if (value.isUndefined())
        return true;
    const QString path = QStringLiteral("faults");
    QJsonObject fields;
    const auto at = [&path](const QString &key) { return JsonLineMap::memberPath(path, key); };
    const QString drops = QStringLiteral("drop_replies");
    const QString delays = QStringLiteral("delay_replies");
    const QString refusals = QStringLiteral("refuse_download_step");
    const QString unplug = QStringLiteral("unplug");
    const EntryReading<Scenario::ReplyDrop> dropReading{
        kDropKeys, &VirtualBoardScenarioReader::readReplyDrop, &Scenario::ReplyDrop::command,
        QStringLiteral("command")};
    const EntryReading<Scenario::ReplyDelay> delayReading{
        kDelayKeys, &VirtualBoardScenarioReader::readReplyDelay, &Scenario::ReplyDelay::command,
        QStringLiteral("command")};
    const EntryReading<Scenario::StepRefusal> refusalReading{
        kRefusalKeys, &VirtualBoardScenarioReader::readStepRefusal, &Scenario::StepRefusal::step,
        QStringLiteral("step")};
    return object(value, path, kFaultKeys, fields) &&
           readEntries(fields.value(drops), at(drops), dropReading, scenario.replyDrops) &&
           readEntries(fields.value(delays), at(delays), delayReading, scenario.replyDelays) &&
           readEntries(fields.value(refusals), at(refusals), refusalReading,
                       scenario.stepRefusals) &&
           number(fields, path, QStringLiteral("fail_writes_after_frames"), 0, kMostFrames,
                  scenario.failWritesAfterFrames) &&
           readUnplug(fields.value(unplug), at(unplug), scenario.unplug);
}

// A list of objects of which none repeats the value of the unique field.
template <typename Entry>
bool VirtualBoardScenarioReader::readEntries(const QJsonValue &value, const QString &path,
                                             const EntryReading<Entry> &reading,
                                             QList<Entry> &target)
{
    QJsonArray entries;
    if (value.isUndefined())
        return true;
    if (!list(value, path, entries))
        return false;
    std::map<int, QString> seen;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString entryPath = JsonLineMap::elementPath(path, i);
        QJsonObject fields;
        Entry entry;
        if (!object(entries.at(i), entryPath, reading.knownKeys, fields) ||
            !(this->*reading.read)(fields, entryPath, entry) ||
            !firstTime(seen, entry.*reading.uniqueField,
                       JsonLineMap::memberPath(entryPath, reading.uniqueKey), reading.uniqueKey))
            return false;
        target.append(entry);
    }
    return true;
}

bool VirtualBoardScenarioReader::readReplyDrop(const QJsonObject &fields, const QString &path,
                                               Scenario::ReplyDrop &drop)
{
    return replyCommand(fields, path, drop.command) &&
           number(fields, path, QStringLiteral("after"), 0, kMostRepeats, drop.after) &&
           number(fields, path, QStringLiteral("count"), 1, kMostRepeats, drop.count);
}

bool VirtualBoardScenarioReader::readReplyDelay(const QJsonObject &fields, const QString &path,
                                                Scenario::ReplyDelay &delay)
{
    return replyCommand(fields, path, delay.command) &&
           present(fields, path, QStringLiteral("ms")) &&
           number(fields, path, QStringLiteral("ms"), 1, kLongestReplyDelayMs, delay.delayMs);
}

bool VirtualBoardScenarioReader::readStepRefusal(const QJsonObject &fields, const QString &path,
                                                 Scenario::StepRefusal &refusal)
{
    return present(fields, path, QStringLiteral("step")) &&
           number(fields, path, QStringLiteral("step"), kFirstDownloadStep, kLastDownloadStep,
                  refusal.step) &&
           number(fields, path, QStringLiteral("count"), 1, kMostRepeats, refusal.count);
}

bool VirtualBoardScenarioReader::readUnplug(const QJsonValue &value, const QString &path,
                                            std::optional<Scenario::Unplug> &unplug)
{
    if (value.isUndefined())
        return true;
    QJsonObject fields;
    Scenario::Unplug read;
    if (!object(value, path, kUnplugKeys, fields) ||
        !number(fields, path, QStringLiteral("after_ms"), 0, kLongestWaitMs, read.afterMs) ||
        !number(fields, path, QStringLiteral("after_frames"), 1, kMostFrames, read.afterFrames) ||
        !number(fields, path, QStringLiteral("replug_after_ms"), 0, kLongestWaitMs,
                read.replugAfterMs))
        return false;
    if (read.afterMs && read.afterFrames)
        return fail(path, QStringLiteral("takes after_ms or after_frames, not both"));
    if (!read.afterMs && !read.afterFrames)
        return fail(path, QStringLiteral("needs after_ms or after_frames"));
    unplug = read;
    return true;
}

// --- fields

bool VirtualBoardScenarioReader::object(const QJsonValue &value, const QString &path,
                                        const QStringList &knownKeys, QJsonObject &target)
{
    if (!value.isObject())
        return fail(path, QStringLiteral("must be an object, not %1").arg(shown(value)));
    target = value.toObject();
    for (auto member = target.constBegin(); member != target.constEnd(); ++member) {
        if (!knownKeys.contains(member.key()))
            return fail(JsonLineMap::memberPath(path, member.key()),
                        QStringLiteral("unknown key; known here: %1")
                            .arg(knownKeys.join(QStringLiteral(", "))));
    }
    return true;
}

bool VirtualBoardScenarioReader::list(const QJsonValue &value, const QString &path,
                                      QJsonArray &target)
{
    if (!value.isArray())
        return fail(path, QStringLiteral("must be a list, not %1").arg(shown(value)));
    target = value.toArray();
    return true;
}

bool VirtualBoardScenarioReader::present(const QJsonObject &object, const QString &path,
                                         const QString &key)
{
    if (object.contains(key))
        return true;
    return fail(JsonLineMap::memberPath(path, key), QStringLiteral("missing"));
}

bool VirtualBoardScenarioReader::number(const QJsonObject &object, const QString &path,
                                        const QString &key, int low, int high, int &target)
{
    if (!object.contains(key))
        return true;
    const QJsonValue value = object.value(key);
    if (!isWholeNumberIn(value, low, high))
        return fail(JsonLineMap::memberPath(path, key),
                    QStringLiteral("must be a whole number from %1 to %2, not %3")
                        .arg(low)
                        .arg(high)
                        .arg(shown(value)));
    target = value.toInt();
    return true;
}

bool VirtualBoardScenarioReader::number(const QJsonObject &object, const QString &path,
                                        const QString &key, int low, int high,
                                        std::optional<int> &target)
{
    int read = 0;
    if (!object.contains(key))
        return true;
    if (!number(object, path, key, low, high, read))
        return false;
    target = read;
    return true;
}

bool VirtualBoardScenarioReader::replyCommand(const QJsonObject &object, const QString &path,
                                              int &target)
{
    const QString key = QStringLiteral("command");
    if (!present(object, path, key) || !number(object, path, key, 0, 255, target))
        return false;
    if (kAnsweredCommands.contains(target))
        return true;
    return fail(JsonLineMap::memberPath(path, key),
                QStringLiteral("the board does not answer command %1; it answers %2")
                    .arg(target)
                    .arg(numbers(kAnsweredCommands)));
}

bool VirtualBoardScenarioReader::flag(const QJsonObject &object, const QString &path,
                                      const QString &key, bool &target)
{
    if (!object.contains(key))
        return true;
    const QJsonValue value = object.value(key);
    if (!value.isBool())
        return fail(JsonLineMap::memberPath(path, key),
                    QStringLiteral("must be true or false, not %1").arg(shown(value)));
    target = value.toBool();
    return true;
}

bool VirtualBoardScenarioReader::choice(const QJsonObject &object, const QString &path,
                                        const QString &key, const std::map<QString, int> &choices,
                                        int &target)
{
    if (!object.contains(key))
        return true;
    const QJsonValue value = object.value(key);
    const auto chosen = choices.find(value.toString());
    if (!value.isString() || chosen == choices.end())
        return fail(
            JsonLineMap::memberPath(path, key),
            QStringLiteral("must be one of %1, not %2").arg(quotedNames(choices), shown(value)));
    target = chosen->second;
    return true;
}

bool VirtualBoardScenarioReader::text(const QJsonObject &object, const QString &path,
                                      const QString &key, QString &target)
{
    if (!object.contains(key))
        return true;
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return fail(JsonLineMap::memberPath(path, key),
                    QStringLiteral("must be a text, not %1").arg(shown(value)));
    target = value.toString();
    return true;
}

bool VirtualBoardScenarioReader::alarms(const QJsonObject &object, const QString &path,
                                        const QString &key, int &flags)
{
    if (!object.contains(key))
        return true;
    const QString alarmsPath = JsonLineMap::memberPath(path, key);
    QJsonArray names;
    if (!list(object.value(key), alarmsPath, names))
        return false;
    int read = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QJsonValue name = names.at(i);
        const auto alarm = kAlarms.find(name.toString());
        if (!name.isString() || alarm == kAlarms.end())
            return fail(
                JsonLineMap::elementPath(alarmsPath, i),
                QStringLiteral("must be one of %1, not %2").arg(quotedNames(kAlarms), shown(name)));
        read |= alarm->second;
    }
    flags = read;
    return true;
}

bool VirtualBoardScenarioReader::firstTime(std::map<int, QString> &seen, int value,
                                           const QString &path, const QString &what)
{
    const auto [earlier, first] = seen.try_emplace(value, path);
    if (first)
        return true;
    return fail(path, QStringLiteral("%1 %2 is listed twice (also at %3)")
                          .arg(what)
                          .arg(value)
                          .arg(earlier->second));
}

bool VirtualBoardScenarioReader::fail(const QString &path, const QString &problem)
{
    message = QStringLiteral("%1:%2: %3: %4")
                  .arg(fileName)
                  .arg(lines ? lines->lineOf(path) : 1)
                  .arg(fieldName(path), problem);
    return false;
}

QString VirtualBoardScenarioReader::fieldName(const QString &path)
{
    return path.isEmpty() ? QStringLiteral("top level") : path;
}
