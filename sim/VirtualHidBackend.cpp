/*
 * Presents a VirtualBoard as one HID device behind a virtual link whose faults can be switched on:
 * writes that fail, hang or arrive after an unplug, and unplugging on a timer or after a set
 * number of frames, with optional replugging. write() settles each frame's fate under faultLock,
 * passes taken frames to the board and posts every resulting signal through the mailbox. plug and
 * unplug change plugged and attachments; each reply carries the attachment count of its write, so
 * replies written before an unplug are never delivered after a replug.
 */
#include "VirtualHidBackend.h"

#include "Base/MainThreadMailbox.h"
#include "VirtualBoardScenario.h"

#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcVirtual, "calyxor.virtual", QtInfoMsg)

VirtualHidBackend::VirtualHidBackend(std::shared_ptr<VirtualBoard> board, QObject *parent)
    : HidBackend(parent), mailbox(new MainThreadMailbox(this)), boardObject(std::move(board))
{
    virtualDevice.path = kDevicePath;
    virtualDevice.vendorId = HidDevice::kBoardVendorId;
    virtualDevice.productId = HidDevice::kBoardProductId;
    virtualDevice.product = HidDevice::kBoardProduct;
    virtualDevice.manufacturer = QStringLiteral("Calyxor");
    virtualDevice.serialNumber = QStringLiteral("VIRTUAL-0001");
}

// Returns nullptr both when no virtual board is asked for and when the scenario file is refused;
// only the second sets error. The scenario is applied before start(), so its counts and timers are
// in place when plug() first runs. A log file that cannot be written only warns.
std::unique_ptr<VirtualHidBackend> VirtualHidBackend::fromEnvironment(QString &error)
{
    if (!environmentAsksForBoard())
        return nullptr;
    auto backend = std::make_unique<VirtualHidBackend>();
    if (const QString path = qEnvironmentVariable(VirtualBoardScenario::kEnvironmentVariable);
        !path.isEmpty()) {
        const std::optional<VirtualBoardScenario> scenario = VirtualBoardScenario::fromFile(path, error);
        if (!scenario)
            return nullptr;
        backend->applyScenario(*scenario);
        qCInfo(lcVirtual).noquote() << "virtual board set up from" << path;
    }
    const QString logPath = qEnvironmentVariable("CALYXOR_VIRTUAL_BOARD_LOG");
    if (!logPath.isEmpty() && !backend->board().setLogFile(logPath))
        qCWarning(lcVirtual) << "cannot write the virtual board's log to" << logPath;
    qCInfo(lcVirtual) << "virtual board attached";
    return backend;
}

// Either variable is enough: naming a scenario file attaches the board even without
// CALYXOR_VIRTUAL_BOARD=1.
bool VirtualHidBackend::environmentAsksForBoard()
{
    return qEnvironmentVariable("CALYXOR_VIRTUAL_BOARD") == QStringLiteral("1") ||
           !qEnvironmentVariable(VirtualBoardScenario::kEnvironmentVariable).isEmpty();
}

bool VirtualHidBackend::start()
{
    // plug is queued rather than called, so deviceMatched is emitted after start() has returned.
    if (startPlugged)
        QTimer::singleShot(0, this, &VirtualHidBackend::plug);
    return true;
}

HidDevice VirtualHidBackend::device() const
{
    std::lock_guard guard(deviceLock);
    return virtualDevice;
}

// Emits nothing; the change shows at the next matched() check, in matchingDevices or a later plug.
void VirtualHidBackend::setProductString(const QString &product)
{
    std::lock_guard guard(deviceLock);
    virtualDevice.product = product;
}

bool VirtualHidBackend::matched() const { return plugged && device().isControllerBoard(); }

QList<HidDevice> VirtualHidBackend::matchingDevices() const
{
    if (!matched())
        return {};
    return {device()};
}

void VirtualHidBackend::plug()
{
    if (plugged)
        return;
    // attachments counts plugs, and deliver() drops replies tied to an earlier one. armUnplugTimer
    // consumes unplugDelayMs, so after_ms unplugs once only, not at every plug.
    boardObject->markAttached();
    ++attachments;
    plugged = true;
    armUnplugTimer();
    if (matched())
        Q_EMIT deviceMatched(device());
}

void VirtualHidBackend::unplug()
{
    if (!plugged)
        return;
    // Read before plugged is cleared, as matched() is false afterwards; deviceRemoved follows only
    // a device that matched.
    const bool wasMatched = matched();
    plugged = false;
    if (wasMatched)
        Q_EMIT deviceRemoved(device());
}

void VirtualHidBackend::write(const QString &devicePath, const QByteArray &frame, WriteNotice notice)
{
    // Taken before the board answers, tying each reply to the attachment current when its frame
    // was written.
    const quint64 attachment = attachments;
    const Fate fate = fateOf(devicePath, frame);
    if ((fate == Fate::Unreachable && notice == WriteNotice::FailureOnly) || fate == Fate::Hangs)
        return;
    if (fate == Fate::Unreachable || fate == Fate::Fails) {
        mailbox->post([this, frame] { Q_EMIT writeFailed(frame); });
        return;
    }
    // Written before the board's answer can arrive, as on a real link.
    if (notice == WriteNotice::Outcome)
        mailbox->post([this, frame] { Q_EMIT frameWritten(frame); });
    // Each reply is posted with its attachment; deliver() decides at emission time whether it
    // still reaches anyone.
    for (const VirtualBoard::Reply &reply : boardObject->receive(frame))
        mailbox->post([this, reply, attachment] { deliver(reply, attachment); });
    // The unplug is posted rather than done here; until it runs, fateOf makes every later frame
    // Unreachable.
    if (fate == Fate::TakenLast)
        mailbox->post([this] { unplugAfterLastFrame(); });
}

void VirtualHidBackend::failWritesOf(FrameRule rule)
{
    std::lock_guard guard(faultLock);
    failingWrites = std::move(rule);
}

void VirtualHidBackend::failWritesAfterFrames(int frames)
{
    std::lock_guard guard(faultLock);
    failAfterFrames = frames;
}

void VirtualHidBackend::unplugAfterFrames(int frames)
{
    std::lock_guard guard(faultLock);
    unplugAfterFrame = frames;
}

// Arms the timer at once when plugged; otherwise the next plug arms it.
void VirtualHidBackend::unplugAfterMs(int ms)
{
    unplugDelayMs = ms;
    if (plugged)
        armUnplugTimer();
}

// Not reset after use, so every later unplug, by timer or by frame count, plugs the board in again
// after this delay.
void VirtualHidBackend::replugAfterMs(int ms) { replugDelayMs = ms; }

// The board's own faults go through applyTo; the link's faults are set here, each only when the
// scenario gives it.
void VirtualHidBackend::applyScenario(const VirtualBoardScenario &scenario)
{
    scenario.applyTo(board());
    if (scenario.failWritesAfterFrames)
        failWritesAfterFrames(*scenario.failWritesAfterFrames);
    if (!scenario.unplug)
        return;
    if (scenario.unplug->afterMs)
        unplugAfterMs(*scenario.unplug->afterMs);
    if (scenario.unplug->afterFrames)
        unplugAfterFrames(*scenario.unplug->afterFrames);
    if (scenario.unplug->replugAfterMs)
        replugAfterMs(*scenario.unplug->replugAfterMs);
}

// Counted under the lock, so that writers on several threads agree on which
// frame was the last one the board took.
VirtualHidBackend::Fate VirtualHidBackend::fateOf(const QString &devicePath,
                                                  const QByteArray &frame)
{
    if (!plugged || devicePath != kDevicePath)
        return Fate::Unreachable;
    std::lock_guard guard(faultLock);
    // Counts every frame that reaches the board's path while plugged, failing ones included; e.g.
    // a limit of 3 lets frames 1 to 3 through and fails frame 4 onwards.
    const qint64 number = ++framesWritten;
    // Checked before hangs and failures. With a limit of 5, frame 5 is TakenLast and frames 6
    // onwards are Unreachable until unplugAfterLastFrame resets the limit.
    if (unplugAfterFrame && number > *unplugAfterFrame)
        return Fate::Unreachable; // its unplugging is on the way to the main thread
    if (writesHang)
        return Fate::Hangs;
    if (writesFail || (failAfterFrames && number > *failAfterFrames) ||
        (failingWrites && failingWrites(frame)))
        return Fate::Fails;
    return unplugAfterFrame == number ? Fate::TakenLast : Fate::Taken;
}

void VirtualHidBackend::armUnplugTimer()
{
    if (!unplugDelayMs)
        return;
    // plugged is tested again because an unplug by frame count may come before the timer fires.
    QTimer::singleShot(*unplugDelayMs, this, [this] {
        if (!plugged)
            return;
        unplug();
        replugLater();
    });
    unplugDelayMs.reset();
}

void VirtualHidBackend::unplugAfterLastFrame()
{
    unplug();
    {
        // Only once the board is gone, or a write between the two would reach it.
        std::lock_guard guard(faultLock);
        unplugAfterFrame.reset();
    }
    replugLater();
}

void VirtualHidBackend::replugLater()
{
    // Without a replug delay the board stays unplugged.
    if (replugDelayMs)
        QTimer::singleShot(*replugDelayMs, this, &VirtualHidBackend::plug);
}

void VirtualHidBackend::deliver(const VirtualBoard::Reply &reply, quint64 attachment)
{
    // The test runs when the report is emitted, so a delayed reply is dropped too if the board was
    // unplugged, or unplugged and plugged again, in the meantime.
    const auto emitIfPlugged = [this, report = reply.report, attachment] {
        if (plugged && attachments == attachment)
            Q_EMIT reportReceived(report);
    };
    if (reply.delayMs > 0)
        QTimer::singleShot(reply.delayMs, this, emitIfPlugged);
    else
        emitIfPlugged();
}
