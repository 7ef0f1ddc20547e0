/*
 * Runs one calyxor-cli command and returns its exit status. The file commands (dump, export,
 * import) and list return directly. The other board commands first check their operands, then wait
 * for the link to report a connection. They then send a request and block in a local QEventLoop
 * until finish or fail sets result. Replies arrive through the UsbHidDelegate callbacks, which
 * forward to whichever replyHandler or readingHandler the running command installed; link messages
 * and device removal fail the command. result is set once: the first status quits the loop, and
 * later failures neither print nor change it.
 */
#include "CliRunner.h"

#include "Api/BoardFrames.h"
#include "Api/BoardLimits.h"
#include "Api/usbHid.h"
#include "Base/OutsideText.h"
#include "Classes/Logic/board/ActionGroupDownload.h"
#include "Classes/Logic/console/KvConsoleConfig.h"
#include "CliActionFile.h"
#include "CliSheetExchange.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>


namespace {

using BoardLimits::kHighestGroup;
using BoardLimits::kHighestPosition;
using BoardLimits::kLongestMoveMs;
using BoardLimits::kLowestGroup;
using BoardLimits::kLowestPosition;
// IDs run from the lowest ID up to the servo count, so the count doubles as the highest ID.
constexpr int kLowestServo = BoardLimits::kLowestServoId;
constexpr int kHighestServo = BoardLimits::kServoCount;

QString joined(const QList<int> &ids)
{
    QStringList texts;
    for (const int id : ids)
        texts.append(QString::number(id));
    return texts.join(QStringLiteral(", "));
}

// Names the set alarm bits, highest bit first. For example flags 5 gives "stall,over-temperature",
// and 0 gives "none".
QString alarmNames(int flags)
{
    QStringList names;
    if (flags & 4)
        names.append(QStringLiteral("stall"));
    if (flags & 2)
        names.append(QStringLiteral("over-voltage"));
    if (flags & 1)
        names.append(QStringLiteral("over-temperature"));
    return names.isEmpty() ? QStringLiteral("none") : names.join(u',');
}

} // namespace

// The presenter gets the --yes setting and reports through linkMessage. Registering it with
// KvTools routes messages raised during this run to this runner. The destructor unregisters it so
// nothing points at a destroyed runner.
CliRunner::CliRunner(const CliArguments &arguments, QTextStream &out, QTextStream &err)
    : arguments(arguments), out(out), err(err),
      presenter(arguments.assumeYes, [this](const QString &text) { linkMessage(text); })
{
    KvTools::setMessagePresenter(&presenter);
}

CliRunner::~CliRunner() { KvTools::setMessagePresenter(nullptr); }

// Only the three file commands run without a board; list counts as needing one.
bool CliRunner::needsBoard(const QString &command)
{
    static const QStringList fileCommands{QStringLiteral("dump"), QStringLiteral("export"),
                                          QStringLiteral("import")};
    return !fileCommands.contains(command);
}

// Operands are checked before any board is waited for, so a bad operand fails with UsageError even
// when no board is attached. Any command not matched by name ends at servoInfo, which relies on
// parse admitting only known commands.
int CliRunner::run(usbHid *hid)
{
    // Stored before dispatch because the helpers and the signal handlers below all use it.
    link = hid;
    const QString &command = arguments.command;
    if (command == QStringLiteral("dump"))
        return dump();
    if (command == QStringLiteral("export") || command == QStringLiteral("import"))
        return exchangeSheet();
    if (command == QStringLiteral("list"))
        return list();
    if (!parseOperands())
        return UsageError;
    if (!waitForBoard())
        return fail(BoardFailure, QStringLiteral("no controller board found"));
    if (command == QStringLiteral("move"))
        return sendWhole(BoardFrames::moveOne(servoId, position, moveTime));
    if (command == QStringLiteral("reset"))
        return sendWhole(BoardFrames::resetAll());
    if (command == QStringLiteral("run"))
        return sendWhole(BoardFrames::runGroup(group));
    if (command == QStringLiteral("stop"))
        return sendWhole(BoardFrames::stopGroup());
    if (command == QStringLiteral("erase"))
        return erase();
    if (command == QStringLiteral("download"))
        return download();
    if (command == QStringLiteral("read-positions"))
        return readServos(BoardFrames::ReadPositions);
    if (command == QStringLiteral("read-deviations"))
        return readServos(BoardFrames::ReadDeviations);
    return servoInfo();
}

// Before a status is set, any link message ends the command as a board failure; after that,
// messages are dropped.
void CliRunner::linkMessage(const QString &text)
{
    if (!result)
        fail(BoardFailure, text);
}

// With no handler installed, as for sendWhole, received data is ignored.
void CliRunner::usbhidDidRecvData(const quint8 *data, int length)
{
    if (replyHandler)
        replyHandler(data, length);
}

void CliRunner::usbhidDidReadServos(const BoardReplies::JoinedReading &reading)
{
    if (readingHandler)
        readingHandler(reading);
}

// Accepts a whole decimal number within low to high inclusive. Text such as "12x", or a value
// outside the range, fails with UsageError and a message quoting the text.
std::optional<int> CliRunner::number(const QString &text, int low, int high, const QString &what)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high) {
        fail(UsageError, QStringLiteral("%1 must be a number from %2 to %3, not %4")
                             .arg(what)
                             .arg(low)
                             .arg(high)
                             .arg(OutsideText::quoted(text)));
        return std::nullopt;
    }
    return value;
}

// Removal of any device fails the command; if a status is already set, the call changes nothing.
void CliRunner::usbhidDidRemove(const HidDevice &)
{
    fail(BoardFailure, QStringLiteral("the controller board went away"));
}

int CliRunner::fail(int status, const QString &line)
{
    // The first failure is the news; what follows from it is not.
    if (result)
        return *result;
    // The line is flattened to one line so that text from the board or a file cannot break the
    // message layout.
    err << "calyxor-cli: " << OutsideText::oneLine(line) << Qt::endl;
    finish(status);
    return status;
}

// Only the first status is kept, and quitting the loop lets waitForEnd return it.
void CliRunner::finish(int status)
{
    if (result)
        return;
    result = status;
    loop.quit();
}

// If a status was already set, for example by a send refused at once, the loop is not entered. A
// quit issued before exec would not end it.
int CliRunner::waitForEnd()
{
    if (!result)
        loop.exec();
    return *result;
}

// Processes events, waking at least every 50 ms, until the link has a connection or kBoardSearchMs
// passes. The connection is read once more at the end, so a board that connects on the last turn
// still counts.
bool CliRunner::waitForBoard()
{
    QElapsedTimer searching;
    searching.start();
    while (!link->connection() && searching.elapsed() < kBoardSearchMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return link->connection();
}

int CliRunner::dump()
{
    // Prints each action's number, time and trimmed text on one line. A file that cannot be read
    // gives FileError before anything is printed.
    const CliActionFile file = CliActionFile::read(arguments.operands[0]);
    if (!file.error.isEmpty())
        return fail(FileError, file.error);
    for (const CliActionFile::Action &action : file.actions)
        out << action.number << ' ' << action.time << ' ' << action.text.trimmed() << '\n';
    out.flush();
    return Success;
}

int CliRunner::exchangeSheet()
{
    const QString &source = arguments.operands[0];
    const QString &target = arguments.operands[1];
    // Checked before converting, so the target can never be written over its own source. Two
    // different paths to one existing file are caught through their canonical paths.
    if (CliSheetExchange::sameFile(source, target))
        return fail(UsageError, QStringLiteral("%1 would be written over the file it is made from")
                                    .arg(target));
    const CliSheetExchange done = arguments.command == QStringLiteral("export")
                                      ? CliSheetExchange::exportSheet(source, target)
                                      : CliSheetExchange::importSheet(source, target);
    if (!done.error.isEmpty())
        return fail(FileError, done.error);
    // A notice, such as times brought into range, goes to stderr but does not fail the command.
    if (!done.notice.isEmpty())
        err << "calyxor-cli: " << done.notice << Qt::endl;
    out << done.summary << Qt::endl;
    return Success;
}

int CliRunner::list()
{
    // The first listing of the attached boards runs once the event loop turns.
    QElapsedTimer searching;
    searching.start();
    // Waits at most kSettleMs, leaving early once a connection is reported. The list is then taken
    // from the device manager whether or not a connection formed.
    while (searching.elapsed() < kSettleMs && !link->connection())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    const QList<HidDevice> boards = link->getManageRef()->matchingDevices();
    if (boards.isEmpty())
        return fail(BoardFailure, QStringLiteral("no controller board found"));
    // The device's strings, one board a line whatever they hold.
    using OutsideText::escaped;
    for (const HidDevice &board : boards)
        out << escaped(board.path, OutsideText::kLongestPath) << ' ' << escaped(board.product)
            << ' ' << escaped(board.serialNumber) << '\n';
    out.flush();
    return Success;
}

bool CliRunner::parseOperands()
{
    const QString &command = arguments.command;
    const QStringList &operands = arguments.operands;
    // Stores a parsed value only when there is one and reports whether there was. This lets the &&
    // chains below stop at the first bad operand, whose message number() has already printed.
    const auto assign = [](int &field, const std::optional<int> &value) {
        if (value)
            field = *value;
        return value.has_value();
    };
    // In "move 3 500" the optional time is absent, so moveTime stays 0.
    if (command == QStringLiteral("move")) {
        return assign(servoId, number(operands[0], kLowestServo, kHighestServo,
                                      QStringLiteral("servo ID"))) &&
               assign(position, number(operands[1], kLowestPosition, kHighestPosition,
                                       QStringLiteral("position"))) &&
               (operands.size() < 3 ||
                assign(moveTime, number(operands[2], 0, kLongestMoveMs, QStringLiteral("time"))));
    }
    if (command == QStringLiteral("run"))
        return assign(group,
                      number(operands[0], kLowestGroup, kHighestGroup, QStringLiteral("group")));
    if (command == QStringLiteral("erase")) {
        group = -1; // all
        // Either "all" keeps -1, or a number from the group range replaces it.
        return operands[0] == QStringLiteral("all") ||
               assign(group,
                      number(operands[0], kLowestGroup, kHighestGroup, QStringLiteral("group")));
    }
    // The group is the second operand; download reads the file named by the first one later.
    if (command == QStringLiteral("download"))
        return assign(group,
                      number(operands[1], kLowestGroup, kHighestGroup, QStringLiteral("group")));
    if (command.startsWith(QStringLiteral("read-"))) {
        // The ID count is bounded here because parse gives the read commands no upper bound.
        if (operands.size() > BoardFrames::kMostListedServos) {
            fail(UsageError, QStringLiteral("a reading asks at most %1 servos, not %2")
                                 .arg(BoardFrames::kMostListedServos)
                                 .arg(operands.size()));
            return false;
        }
        for (const QString &operand : operands) {
            int id = 0;
            if (!assign(id, number(operand, kLowestServo, kHighestServo, QStringLiteral("servo ID"))))
                return false;
            // IDs keep their order, and any duplicates, as given.
            servoIds.append(id);
        }
    }
    return true;
}

// The board answers none of these frames: the command succeeds once the
// whole frame was written, and a write that never ends is a failure too.
int CliRunner::sendWhole(const QByteArray &frame)
{
    // Matching by content means only the frame this call sent ends the command; other frames
    // written on the link are ignored.
    const auto ours = [frame](const QByteArray &written) { return written == frame; };
    connect(link, &usbHid::frameWritten, this, [this, ours](const QByteArray &written) {
        if (ours(written))
            finish(Success);
    });
    connect(link, &usbHid::frameNotWritten, this, [this, ours](const QByteArray &written) {
        if (ours(written))
            fail(BoardFailure,
                 QStringLiteral("the frame could not be written to the controller board"));
    });
    // Started before the send, so a write that never reports either outcome still ends the wait.
    // If a status is set first, this later fail changes nothing.
    QTimer::singleShot(kWriteBoundMs, Qt::PreciseTimer, this, [this] {
        fail(BoardFailure,
             QStringLiteral("the controller board did not take the frame within %1 ms")
                 .arg(kWriteBoundMs));
    });
    // A frame the link refuses to take fails at once, and waitForEnd is never entered.
    if (!link->sendDataTellingOutcome(frame))
        return fail(BoardFailure,
                    QStringLiteral("the frame could not be handed to the controller board"));
    return waitForEnd();
}

int CliRunner::erase()
{
    // Only a reply whose command is EraseGroup ends the command; any other reply leaves it
    // waiting.
    replyHandler = [this](const quint8 *data, int length) {
        if (BoardReplies::replyCommand(data, length) == BoardFrames::EraseGroup)
            finish(Success);
    };
    link->sendRemoveActions(group); // asks first, and sends only on yes
    // No answer counts as no. In that case nothing was sent, so the command fails instead of
    // waiting for a reply that cannot come.
    if (!presenter.lastAnswer().value_or(false))
        return fail(BoardFailure, QStringLiteral("nothing erased: not confirmed (use --yes)"));
    return waitForEnd();
}

int CliRunner::download()
{
    const CliActionFile file = CliActionFile::read(arguments.operands[0]);
    if (!file.error.isEmpty())
        return fail(FileError, file.error);
    // An empty file is refused before any board traffic, as is one with more actions than the
    // console's normal action limit.
    if (file.actions.isEmpty())
        return fail(FileError, QStringLiteral("%1 holds no actions").arg(arguments.operands[0]));
    const qsizetype mostActions = KvConsoleConfig::normal().actionLimit;
    if (file.actions.size() > mostActions)
        return fail(FileError, QStringLiteral("%1 holds %2 actions; a group takes at most %3")
                                   .arg(arguments.operands[0])
                                   .arg(file.actions.size())
                                   .arg(mostActions));
    // Only each action's frame is downloaded; the number, time and text are not sent separately.
    QList<QByteArray> frames;
    for (const CliActionFile::Action &action : file.actions)
        frames.append(action.moveFrame);

    // transfer lives in this stack frame, and the handler captures frames by reference. Both stay
    // valid because waitForEnd blocks here until the finished signal or another failure ends the
    // loop.
    ActionGroupDownload transfer(link);
    connect(&transfer, &ActionGroupDownload::finished, this,
            [this, &frames](ActionGroupDownload::Outcome outcome) {
                switch (outcome) {
                case ActionGroupDownload::Outcome::Completed:
                    out << "downloaded " << frames.size() << " actions into group " << group << Qt::endl;
                    finish(Success);
                    break;
                case ActionGroupDownload::Outcome::LinkLost:
                    fail(BoardFailure, QStringLiteral("the controller board went away during the download"));
                    break;
                case ActionGroupDownload::Outcome::NotAcknowledged:
                    fail(BoardFailure, QStringLiteral("the controller board stopped acknowledging the download"));
                    break;
                case ActionGroupDownload::Outcome::NotWritten:
                    fail(BoardFailure, QStringLiteral("a frame of the download could not be written"));
                    break;
                case ActionGroupDownload::Outcome::Cancelled:
                    fail(BoardFailure, QStringLiteral("the download was cancelled"));
                    break;
                }
            });
    transfer.start(group, frames);
    return waitForEnd();
}

int CliRunner::readServos(int command)
{
    // Readings of the other kind are ignored. Every servo that answered is printed, then any
    // missing ID turns the result into a board failure. For example, asking 1 2 3 with servo 2
    // silent prints 1 and 3 and fails with "no answer from servo 2".
    readingHandler = [this, command](const BoardReplies::JoinedReading &reading) {
        if (reading.command != command)
            return;
        for (const BoardReplies::ServoReading &servo : reading.readings)
            out << servo.servoId << ' ' << servo.value << '\n';
        out.flush();
        if (reading.missing.isEmpty())
            finish(Success);
        else
            fail(BoardFailure, QStringLiteral("no answer from servo %1").arg(joined(reading.missing)));
    };
    // Any command other than ReadPositions sends the deviation request.
    if (command == BoardFrames::ReadPositions)
        link->sendReadAngle(servoIds);
    else
        link->sendReadDeviation(servoIds);
    return waitForEnd();
}

int CliRunner::servoInfo()
{
    // Replies that BoardReplies::servoInfo cannot parse are skipped, so the wait goes on until a
    // servo-info reply arrives or a failure ends it.
    replyHandler = [this](const quint8 *data, int length) {
        const auto info = BoardReplies::servoInfo(data, length);
        if (!info)
            return;
        // ledControl 0 prints as on, and any other value as off.
        out << "id " << info->servoId << '\n'
            << "angle_limit " << info->angleLimitLow << ' ' << info->angleLimitHigh << '\n'
            << "voltage_limit_mv " << info->voltageLimitLow << ' ' << info->voltageLimitHigh << '\n'
            << "temperature_limit " << info->temperatureLimit << '\n'
            << "led " << (info->ledControl == 0 ? "on" : "off") << '\n'
            << "led_alarms " << alarmNames(info->ledAlarmFlags) << '\n'
            << "deviation " << info->deviation << '\n'
            << "position " << info->position << '\n'
            << "temperature " << info->temperature << '\n'
            << "voltage_mv " << info->voltage << Qt::endl;
        finish(Success);
    };
    link->sendReadServoInfo();
    return waitForEnd();
}
