/*
 * Turns the text of a scenario file into a VirtualBoardScenario, checking every key, type and
 * range on the way. read() parses the whole text once with StrictJsonReader, then readTop walks
 * the document top-down. The servo list and the three fault lists go through readEntries, which
 * reads each element with its own entry reader and refuses a repeated id, command or step. Every
 * field goes through one checker (number, flag, choice, text, alarms), which leaves its target
 * untouched when the key is absent, so a scenario keeps its struct defaults wherever the file is
 * silent. The && chains stop at the first failure, and fail() parses the text again only to find
 * that field's line for the single message kept.
 */
#include "VirtualBoardScenarioReader.h"

#include "Api/BoardFrames.h"
#include "Base/OutsideText.h"

#include <QLocale>

#include <cmath>

namespace {

using Scenario = VirtualBoardScenario;
using Servo = VirtualBoard::Servo;
using Json = StrictJsonReader::Json;

// --- the keys
const QStringList kTopKeys{"description", "servos", "faults"};
// The keys each object accepts. object() refuses any other key and lists these in its message, so
// a misspelt key fails the file instead of being ignored.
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
// Keys of one entry of drop_replies, delay_replies and refuse_download_step, and of the unplug
// object.
const QStringList kDropKeys{"command", "after", "count"};
const QStringList kDelayKeys{"command", "ms"};
const QStringList kRefusalKeys{"step", "count"};
const QStringList kUnplugKeys{"after_ms", "after_frames", "replug_after_ms"};

// --- the ranges: what the servos and the frames that carry their values
// can hold, wide enough for a misbehaving servo, narrow enough to catch a
// value in the wrong unit.
using BoardLimits::kHighestPosition; // also the angle limits
using BoardLimits::kLowestPosition;
using BoardLimits::kLowestServoId;
// Deviations are accepted on both sides of zero, from -kLargestDeviation to kLargestDeviation, for
// both the live and the stored value.
constexpr int kLargestDeviation = BoardLimits::kDeviationRange;
// Speed is symmetric too: readServoState takes -kFastestSpeed to kFastestSpeed.
constexpr int kFastestSpeed = BoardLimits::kFastestServoSpeed;
// Bound for the voltage and both voltage limits, each from 0.
constexpr int kHighestMillivolts = 20000;
constexpr int kHighestTemperature = 255; // one byte, °C
// Range of refuse_download_step's step, 1 to 5 inclusive.
constexpr int kFirstDownloadStep = 1;
constexpr int kLastDownloadStep = 5;
// Upper bound for after and count. A given count starts at 1: "every one" (-1) is had by leaving
// count out, never by writing it.
constexpr int kMostRepeats = 1000000; // counts of replies and refusals
// Bound for fail_writes_after_frames (from 0) and unplug's after_frames (from 1).
constexpr int kMostFrames = 10000000; // frame counts of the link faults
// Bound for a reply delay's ms, which starts at 1.
constexpr int kLongestReplyDelayMs = 60000;
// Bound for unplug's after_ms and replug_after_ms, both from 0.
constexpr int kLongestWaitMs = 3600000; // unplugging and plugging in again

// Names a file may use for mode and led, with the values stored in the servo. Since std::map
// orders its keys, quotedNames lists the choices alphabetically in messages.
const std::map<QString, int> kModes{{"servo", 0}, {"motor", 1}};
const std::map<QString, int> kLedStates{{"on", 0}, {"off", 1}};
// Each alarm name is one bit; alarms() ORs the named bits together, e.g. ["stall",
// "over-temperature"] gives 4 | 1 = 5.
const std::map<QString, int> kAlarms{{"over-temperature", 1}, {"over-voltage", 2}, {"stall", 4}};

// The commands the board answers: only their replies can be dropped or delayed.
const QList<int> kAnsweredCommands{BoardFrames::Download,       BoardFrames::EraseGroup,
                                   BoardFrames::ReadPositions,  BoardFrames::StoreDeviations,
                                   BoardFrames::ReadDeviations, BoardFrames::ReadServoInfo};

constexpr int kLongestQuote = 40; // of a wrong text in a message
// A file's name is shown whole as far as the system lets a path go.
constexpr qsizetype kLongestPath = 4096;

// Only for a value already known to be a string: every caller tests is_string first, as get_ref
// throws on any other type. The byte count is passed, so the conversion does not depend on a
// terminator.
QString textOf(const Json &value)
{
    const auto &text = value.get_ref<const Json::string_t &>();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A value as a message shows what was found instead.
QString shown(const Json &value)
{
    // Integers are printed through their own signed or unsigned type rather than through double,
    // so a large integer is shown exactly; floats use the shortest form that reads back to the
    // same value.
    switch (value.type()) {
    case Json::value_t::null:
        return QStringLiteral("null");
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer:
        return QString::number(value.get<qint64>());
    case Json::value_t::number_unsigned:
        return QString::number(value.get<quint64>());
    case Json::value_t::number_float:
        return QString::number(value.get<double>(), 'g', QLocale::FloatingPointShortest);
    case Json::value_t::string:
        return OutsideText::quoted(textOf(value), kLongestQuote);
    case Json::value_t::array:
        return QStringLiteral("a list");
    case Json::value_t::object:
        return QStringLiteral("an object");
    default:
        return QStringLiteral("nothing");
    }
}

// Null when the key is absent, which every checker takes as a field left out. The pointer refers
// into the document, so it lives only as long as the document does.
const Json *member(const Json &object, const QString &key)
{
    const auto found = object.find(key.toStdString());
    return found == object.end() ? nullptr : &*found;
}

QString memberPath(const QString &object, const QString &key)
{
    return StrictJsonReader::memberPath(object, key.toStdString());
}

// Each name in double quotes, joined by commas, for "must be one of" messages; e.g. the modes give
// "motor", "servo".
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

// Any JSON number with a whole value passes, so 90 and 90.0 both give 90 while 90.5, a string or a
// boolean give nullopt. The range test runs on the double before the cast, so a value such as 1e12
// is refused rather than converted out of int range.
std::optional<int> wholeNumberIn(const Json &value, int low, int high)
{
    if (!value.is_number())
        return std::nullopt;
    const double number = value.get<double>();
    if (std::trunc(number) != number || number < low || number > high)
        return std::nullopt;
    return static_cast<int>(number);
}

} // namespace

// The whole text is kept because fail() parses it a second time to find the line of a refused
// field.
VirtualBoardScenarioReader::VirtualBoardScenarioReader(const QByteArray &text,
                                                       const QString &fileName)
    : source(text), fileName(fileName)
{
}

// A syntax error comes with its own line and path from the parser; every later problem goes
// through fail(). On failure nothing partial is returned, and error() holds the one message.
std::optional<VirtualBoardScenario> VirtualBoardScenarioReader::read()
{
    StrictJsonReader json(source);
    if (!json.read()) {
        failAt(json.errorLine(), json.errorPath(), json.problem());
        return std::nullopt;
    }
    VirtualBoardScenario scenario;
    if (!readTop(json.document(), scenario))
        return std::nullopt;
    return scenario;
}

// object() runs first, so a top level that is not an object, or an unknown top key, is reported
// before any field is read. Each later step runs only if the one before succeeded.
bool VirtualBoardScenarioReader::readTop(const Json &top, VirtualBoardScenario &scenario)
{
    return object(top, {}, kTopKeys) &&
           text(top, {}, QStringLiteral("description"), scenario.description) &&
           readServos(member(top, QStringLiteral("servos")), scenario) &&
           readFaults(member(top, QStringLiteral("faults")), scenario);
}

// A missing servos key leaves scenario.servos nullopt; a present list, even an empty one, makes it
// a map holding exactly the listed servos.
bool VirtualBoardScenarioReader::readServos(const Json *value, VirtualBoardScenario &scenario)
{
    if (!value)
        return true;
    const EntryReading<ServoEntry> servoReading{kServoKeys, &VirtualBoardScenarioReader::readServo,
                                                &ServoEntry::id, QStringLiteral("id")};
    QList<ServoEntry> entries;
    if (!readEntries(value, QStringLiteral("servos"), servoReading, entries))
        return false;
    // Reached only after every entry passed, and ids are unique by then, so each assignment
    // creates its own key.
    scenario.servos.emplace();
    for (const ServoEntry &entry : entries)
        (*scenario.servos)[entry.id] = entry.servo;
    return true;
}

bool VirtualBoardScenarioReader::readServo(const Json &fields, const QString &path,
                                           ServoEntry &entry)
{
    // Set before any field is read: a listed servo is connected even when all its fields but id
    // are left out. id is required and lies from kLowestServoId to kServoCount; the rest start
    // from Servo's defaults.
    entry.servo.connected = true;
    return present(fields, path, QStringLiteral("id")) &&
           number(fields, path, QStringLiteral("id"), kLowestServoId, VirtualBoard::kServoCount,
                  entry.id) &&
           readServoState(fields, path, entry.servo) &&
           readServoSettings(fields, path, entry.servo);
}

// What the servo reports and what the board's commands change.
bool VirtualBoardScenarioReader::readServoState(const Json &fields, const QString &path,
                                                Servo &servo)
{
    // Each value is checked only against its own range, not against the servo's limits: a position
    // outside the angle limits or a temperature above temperature_limit is accepted.
    return number(fields, path, QStringLiteral("position"), kLowestPosition, kHighestPosition,
                  servo.position) &&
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
bool VirtualBoardScenarioReader::readServoSettings(const Json &fields, const QString &path,
                                                   Servo &servo)
{
    // No cross-check between pairs: angle_limit_low may exceed angle_limit_high, and
    // voltage_limit_low_mv may exceed voltage_limit_high_mv.
    return number(fields, path, QStringLiteral("angle_limit_low"), kLowestPosition,
                  kHighestPosition, servo.angleLimitLow) &&
           number(fields, path, QStringLiteral("angle_limit_high"), kLowestPosition,
                  kHighestPosition, servo.angleLimitHigh) &&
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

// Each list is read with an EntryReading that names its keys, its entry reader and its unique
// field. A command may appear in one drop entry and in one delay entry, because each list has its
// own seen map, but not twice in the same list.
bool VirtualBoardScenarioReader::readFaults(const Json *value, VirtualBoardScenario &scenario)
{
    if (!value)
        return true;
    const QString path = QStringLiteral("faults");
    const Json &fields = *value;
    const auto at = [&path](const QString &key) { return memberPath(path, key); };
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
    // fail_writes_after_frames may be 0; the backend's fateOf fails every frame whose number
    // exceeds it, and numbers start at 1, so 0 fails every write.
    return object(fields, path, kFaultKeys) &&
           readEntries(member(fields, drops), at(drops), dropReading, scenario.replyDrops) &&
           readEntries(member(fields, delays), at(delays), delayReading, scenario.replyDelays) &&
           readEntries(member(fields, refusals), at(refusals), refusalReading,
                       scenario.stepRefusals) &&
           number(fields, path, QStringLiteral("fail_writes_after_frames"), 0, kMostFrames,
                  scenario.failWritesAfterFrames) &&
           readUnplug(member(fields, unplug), at(unplug), scenario.unplug);
}

// A list of objects of which none repeats the value of the unique field.
template <typename Entry>
bool VirtualBoardScenarioReader::readEntries(const Json *value, const QString &path,
                                             const EntryReading<Entry> &reading,
                                             QList<Entry> &target)
{
    // An absent list appends nothing to target.
    if (!value)
        return true;
    if (!list(*value, path))
        return false;
    // Maps each unique value to the path of its first entry, so a repeat's message can point at
    // both.
    std::map<int, QString> seen;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const QString entryPath = StrictJsonReader::elementPath(path, static_cast<qsizetype>(i));
        const Json &fields = (*value)[i];
        // A fresh Entry per element, so fields left out take the struct's defaults, such as a
        // drop's count of -1, and never the previous entry's values.
        Entry entry;
        // Entries appended before a later failure stay in target, but read() then returns no
        // scenario.
        if (!object(fields, entryPath, reading.knownKeys) ||
            !(this->*reading.read)(fields, entryPath, entry) ||
            !firstTime(seen, entry.*reading.uniqueField, memberPath(entryPath, reading.uniqueKey),
                       reading.uniqueKey))
            return false;
        target.append(entry);
    }
    return true;
}

// Only command is required. Left out, after stays 0 and count stays -1, so {"command": X} alone
// drops every reply to X from the first.
bool VirtualBoardScenarioReader::readReplyDrop(const Json &fields, const QString &path,
                                               Scenario::ReplyDrop &drop)
{
    return replyCommand(fields, path, drop.command) &&
           number(fields, path, QStringLiteral("after"), 0, kMostRepeats, drop.after) &&
           number(fields, path, QStringLiteral("count"), 1, kMostRepeats, drop.count);
}

// Unlike the other lists, the delay itself is required, and must be 1 to 60000 ms.
bool VirtualBoardScenarioReader::readReplyDelay(const Json &fields, const QString &path,
                                                Scenario::ReplyDelay &delay)
{
    return replyCommand(fields, path, delay.command) &&
           present(fields, path, QStringLiteral("ms")) &&
           number(fields, path, QStringLiteral("ms"), 1, kLongestReplyDelayMs, delay.delayMs);
}

// step is required and lies from 1 to 5; count left out stays -1, refusing that step every time.
bool VirtualBoardScenarioReader::readStepRefusal(const Json &fields, const QString &path,
                                                 Scenario::StepRefusal &refusal)
{
    return present(fields, path, QStringLiteral("step")) &&
           number(fields, path, QStringLiteral("step"), kFirstDownloadStep, kLastDownloadStep,
                  refusal.step) &&
           number(fields, path, QStringLiteral("count"), 1, kMostRepeats, refusal.count);
}

// Fields go into a local Unplug and reach unplug only after the either-or rule holds. Exactly one
// of after_ms and after_frames must be given; replug_after_ms is optional, and without it the
// backend never plugs the board in again.
bool VirtualBoardScenarioReader::readUnplug(const Json *value, const QString &path,
                                            std::optional<Scenario::Unplug> &unplug)
{
    if (!value)
        return true;
    const Json &fields = *value;
    Scenario::Unplug read;
    if (!object(fields, path, kUnplugKeys) ||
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

bool VirtualBoardScenarioReader::object(const Json &value, const QString &path,
                                        const QStringList &knownKeys)
{
    // The first unknown key found is reported at its own path, together with every key known at
    // that level.
    if (!value.is_object())
        return fail(path, QStringLiteral("must be an object, not %1").arg(shown(value)));
    for (const auto &[key, field] : value.items()) {
        if (!knownKeys.contains(QString::fromStdString(key)))
            return fail(StrictJsonReader::memberPath(path, key),
                        QStringLiteral("unknown key; known here: %1")
                            .arg(knownKeys.join(QStringLiteral(", "))));
    }
    return true;
}

bool VirtualBoardScenarioReader::list(const Json &value, const QString &path)
{
    if (!value.is_array())
        return fail(path, QStringLiteral("must be a list, not %1").arg(shown(value)));
    return true;
}

// Only for required keys; the other checkers treat absence as success.
bool VirtualBoardScenarioReader::present(const Json &object, const QString &path,
                                         const QString &key)
{
    if (member(object, key))
        return true;
    return fail(memberPath(path, key), QStringLiteral("missing"));
}

// Absence alone leaves target alone; a present key with a wrong value fails even when the field is
// optional.
bool VirtualBoardScenarioReader::number(const Json &object, const QString &path, const QString &key,
                                        int low, int high, int &target)
{
    const Json *value = member(object, key);
    if (!value)
        return true;
    const std::optional<int> read = wholeNumberIn(*value, low, high);
    if (!read)
        return fail(memberPath(path, key),
                    QStringLiteral("must be a whole number from %1 to %2, not %3")
                        .arg(low)
                        .arg(high)
                        .arg(shown(*value)));
    target = *read;
    return true;
}

// The presence test comes first so that an absent key leaves target nullopt; the int overload
// would succeed on absence too, and target would become 0.
bool VirtualBoardScenarioReader::number(const Json &object, const QString &path, const QString &key,
                                        int low, int high, std::optional<int> &target)
{
    int read = 0;
    if (!member(object, key))
        return true;
    if (!number(object, path, key, low, high, read))
        return false;
    target = read;
    return true;
}

// Two steps: any byte value first, then membership in kAnsweredCommands. A number outside 0 to 255
// gets the range message; a valid byte the board never answers gets the list of commands it does
// answer.
bool VirtualBoardScenarioReader::replyCommand(const Json &object, const QString &path, int &target)
{
    const QString key = QStringLiteral("command");
    if (!present(object, path, key) || !number(object, path, key, 0, 255, target))
        return false;
    if (kAnsweredCommands.contains(target))
        return true;
    return fail(memberPath(path, key),
                QStringLiteral("the board does not answer command %1; it answers %2")
                    .arg(target)
                    .arg(numbers(kAnsweredCommands)));
}

// Only JSON true and false are taken; 0, 1 or "true" are refused.
bool VirtualBoardScenarioReader::flag(const Json &object, const QString &path, const QString &key,
                                      bool &target)
{
    const Json *value = member(object, key);
    if (!value)
        return true;
    if (!value->is_boolean())
        return fail(memberPath(path, key),
                    QStringLiteral("must be true or false, not %1").arg(shown(*value)));
    target = value->get<bool>();
    return true;
}

bool VirtualBoardScenarioReader::choice(const Json &object, const QString &path, const QString &key,
                                        const std::map<QString, int> &choices, int &target)
{
    const Json *value = member(object, key);
    if (!value)
        return true;
    // A non-string value is treated as not found, so a wrong type and an unknown name get the same
    // message with the list of choices.
    const auto chosen = value->is_string() ? choices.find(textOf(*value)) : choices.end();
    if (chosen == choices.end())
        return fail(
            memberPath(path, key),
            QStringLiteral("must be one of %1, not %2").arg(quotedNames(choices), shown(*value)));
    target = chosen->second;
    return true;
}

// Any string is accepted, an empty one included.
bool VirtualBoardScenarioReader::text(const Json &object, const QString &path, const QString &key,
                                      QString &target)
{
    const Json *value = member(object, key);
    if (!value)
        return true;
    if (!value->is_string())
        return fail(memberPath(path, key),
                    QStringLiteral("must be a text, not %1").arg(shown(*value)));
    target = textOf(*value);
    return true;
}

// The list replaces the flags whole: flags is written once at the end, so [] clears every alarm
// bit, and a failure part-way leaves flags unchanged. A repeated name is harmless, since ORing the
// same bit twice changes nothing.
bool VirtualBoardScenarioReader::alarms(const Json &object, const QString &path, const QString &key,
                                        int &flags)
{
    const Json *names = member(object, key);
    if (!names)
        return true;
    const QString alarmsPath = memberPath(path, key);
    if (!list(*names, alarmsPath))
        return false;
    int read = 0;
    for (std::size_t i = 0; i < names->size(); ++i) {
        const Json &name = (*names)[i];
        const auto alarm = name.is_string() ? kAlarms.find(textOf(name)) : kAlarms.end();
        if (alarm == kAlarms.end())
            return fail(
                StrictJsonReader::elementPath(alarmsPath, static_cast<qsizetype>(i)),
                QStringLiteral("must be one of %1, not %2").arg(quotedNames(kAlarms), shown(name)));
        read |= alarm->second;
    }
    flags = read;
    return true;
}

bool VirtualBoardScenarioReader::firstTime(std::map<int, QString> &seen, int value,
                                           const QString &path, const QString &what)
{
    // try_emplace keeps the first path when the value is already present, so earlier names the
    // first listing; e.g. two servos with id 3 give "id 3 is listed twice (also at ...)" with the
    // first one's path.
    const auto [earlier, first] = seen.try_emplace(value, path);
    if (first)
        return true;
    return fail(path, QStringLiteral("%1 %2 is listed twice (also at %3)")
                          .arg(what)
                          .arg(value)
                          .arg(earlier->second));
}

// The text was read whole once: a second read finds the one line wanted.
bool VirtualBoardScenarioReader::fail(const QString &path, const QString &problem)
{
    // Only a failing read pays for this second parse; a usable file is parsed once.
    StrictJsonReader finder(source, path);
    finder.read();
    return failAt(finder.soughtLine(), path, problem);
}

bool VirtualBoardScenarioReader::failAt(int line, const QString &path, const QString &problem)
{
    // The file name goes through OutsideText::escaped, limited by kLongestPath; the field and
    // problem texts are built by this reader.
    message = QStringLiteral("%1:%2: %3: %4")
                  .arg(OutsideText::escaped(fileName, kLongestPath))
                  .arg(line)
                  .arg(fieldName(path), problem);
    return false;
}

// An empty path is the document itself, e.g. when the top level is not an object.
QString VirtualBoardScenarioReader::fieldName(const QString &path)
{
    return path.isEmpty() ? QStringLiteral("top level") : path;
}
