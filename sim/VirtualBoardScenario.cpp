#include "VirtualBoardScenario.h"

#include "VirtualBoardScenarioReader.h"
#include "VirtualHidBackend.h"

#include <QFile>

std::optional<VirtualBoardScenario> VirtualBoardScenario::fromFile(const QString &path,
                                                                   QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: cannot be read: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // Read one byte past the bound: a device or a pipe tells no size.
    const QByteArray text = file.read(kLargestFileBytes + 1);
    if (text.size() > kLargestFileBytes) {
        error = QStringLiteral("%1: larger than the %2 bytes a scenario may have")
                    .arg(path)
                    .arg(kLargestFileBytes);
        return std::nullopt;
    }
    return fromJson(text, path, error);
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

void VirtualBoardScenario::applyTo(VirtualHidBackend &backend) const
{
    applyTo(backend.board());
    if (failWritesAfterFrames)
        backend.failWritesAfterFrames(*failWritesAfterFrames);
    if (!unplug)
        return;
    if (unplug->afterMs)
        backend.unplugAfterMs(*unplug->afterMs);
    if (unplug->afterFrames)
        backend.unplugAfterFrames(*unplug->afterFrames);
    if (unplug->replugAfterMs)
        backend.replugAfterMs(*unplug->replugAfterMs);
}
