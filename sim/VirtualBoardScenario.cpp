/*
 * Builds a scenario from a file or from JSON text and applies it to a VirtualBoard. fromFile reads
 * at most kLargestFileBytes, then hands the bytes to fromJson, which leaves parsing to
 * VirtualBoardScenarioReader and copies its error out on failure. applyTo then sets the board's
 * servos and faults.
 */
#include "VirtualBoardScenario.h"

#include "Base/FileBytes.h"
#include "Base/OutsideText.h"
#include "VirtualBoardScenarioReader.h"

std::optional<VirtualBoardScenario> VirtualBoardScenario::fromFile(const QString &path,
                                                                   QString &error, bool *unreadable)
{
    using Status = KvTools::FileBytes::Status;
    const KvTools::FileBytes file = KvTools::readFileBytes(path, kLargestFileBytes);
    // The flag is optional and is set only for open, non-regular and read failures; a file that is
    // too long does not count as unreadable.
    if (unreadable)
        *unreadable = file.status == Status::CannotOpen || file.status == Status::NotRegular
                      || file.status == Status::ReadFailed;
    switch (file.status) {
    case Status::Read:
        return fromJson(file.bytes, path, error);
    case Status::TooLong:
        error = QStringLiteral("%1: larger than the %2 bytes a scenario may have")
                    .arg(OutsideText::quoted(path))
                    .arg(kLargestFileBytes);
        return std::nullopt;
    case Status::CannotOpen:
    case Status::NotRegular:
    case Status::ReadFailed:
        // These three statuses share the message below, which carries the reader's reason.
        break;
    }
    error = QStringLiteral("%1: cannot be read: %2").arg(OutsideText::quoted(path), file.reason);
    return std::nullopt;
}

std::optional<VirtualBoardScenario>
VirtualBoardScenario::fromJson(const QByteArray &text, const QString &fileName, QString &error)
{
    VirtualBoardScenarioReader reader(text, fileName);
    std::optional<VirtualBoardScenario> scenario = reader.read();
    if (!scenario)
        error = reader.error();
    return scenario;
}

void VirtualBoardScenario::applyTo(VirtualBoard &board) const
{
    // A scenario that lists servos replaces all IDs 1 to kServoCount: listed IDs take their
    // settings, and every other ID becomes a default servo marked disconnected.
    if (servos) {
        for (int id = 1; id <= VirtualBoard::kServoCount; ++id) {
            const auto listed = servos->find(id);
            VirtualBoard::Servo servo;
            servo.connected = false;
            board.setServo(id, listed != servos->end() ? listed->second : servo);
        }
    }
    for (const ReplyDrop &drop : replyDrops)
        board.dropReplies(drop.command, drop.count, drop.after);
    for (const ReplyDelay &delay : replyDelays)
        board.delayReplies(delay.command, delay.delayMs);
    for (const StepRefusal &refusal : stepRefusals)
        board.refuseDownloadStep(refusal.step, refusal.count);
}
