/*
 * Holds a step back until the servos' present positions are read, then stretches its time so that
 * no servo moves faster than the stored speed. start either calls go at once (speed 0, or a move
 * frame naming no servos) or parks the step in waiting, arms the single-shot bound timer and asks
 * for the positions over USB. Whichever comes first (takeReading, a failed or unanswered read, a
 * missing connection or the timer) ends the wait through finish, which calls go at most once per
 * start. cancel drops the parked step without calling go.
 */
#include "KvSoftStart.h"

#include "Api/usbHid.h"
#include "Base/AppSettings.h"
#include "Classes/Model/KvActionRecord.h"

#include <QtMath>

#include <algorithm>

namespace {

constexpr int kMsPerSecond = 1000;
// Upper bound for a softened time, unless the step's own time is already longer.
constexpr int kLongestMoveTime = 0xFFFF; // the frame's 16-bit time
// File-wide, so setReadingWaitMs applies to every instance; it is read only when a start arms the
// timer.
int readingWaitMs = KvSoftStart::kReadingWaitMs;

} // namespace

int KvSoftStart::maxSpeed()
{
    if (!AppSettings::contains(kSettingKey))
        return kDefaultMaxSpeed;
    const int stored = AppSettings::value(kSettingKey).toInt();
    // Zero (off) and the listed speeds are kept; any other stored number falls back to the
    // default, so 750 gives 500.
    return stored == 0 || kSpeedChoices.contains(stored) ? stored : kDefaultMaxSpeed;
}

void KvSoftStart::setReadingWaitMs(int ms)
{
    readingWaitMs = ms;
}

void KvSoftStart::setMaxSpeed(int unitsPerSecond)
{
    AppSettings::setValue(kSettingKey, QString::number(unitsPerSecond));
}

int KvSoftStart::softenedTime(int timeMs, const QList<BoardFrames::ServoPosition> &targets,
                              const QHash<int, int> &present, int maxSpeed)
{
    // A speed of zero or below sets no limit, so the step keeps its time.
    if (maxSpeed <= 0)
        return timeMs;
    int needed = timeMs;
    for (const BoardFrames::ServoPosition &target : targets) {
        const auto standing = present.constFind(target.servoId);
        const int distance = standing == present.constEnd() ? KvActionRecord::kMaxPosition
                                                            : std::abs(target.position - *standing);
        // Rounded up: the step is never a millisecond too fast.
        const qint64 ms = (qint64(distance) * kMsPerSecond + maxSpeed - 1) / maxSpeed;
        // needed ends as the largest of timeMs and every servo's time; for example, distance 301
        // at speed 2000 gives (301000 + 1999) / 2000 = 151 ms.
        needed = int(std::max<qint64>(needed, ms));
    }
    // Capped at the frame's 16-bit time, but never below timeMs: a 40000 ms step that needs 80000
    // gets 65535.
    return std::min(needed, std::max(timeMs, kLongestMoveTime));
}

KvSoftStart::KvSoftStart(usbHid &hid, QObject *parent) : QObject(parent), hid(hid)
{
    bound.setSingleShot(true);
    bound.setTimerType(Qt::PreciseTimer); // a coarse one may give up before the wait promised
    // Timing out finishes with no positions, so every servo is taken to cross its whole range.
    connect(&bound, &QTimer::timeout, this, [this] { finish({}, false); });
    connect(&hid, &usbHid::replyWaitExpired, this, &KvSoftStart::readingFailed);
    connect(&hid, &usbHid::frameNotWritten, this,
            [this](const QByteArray &frame) { readingFailed(BoardFrames::commandOf(frame)); });
}

void KvSoftStart::start(const KvOnlineRun::Step &step, Go go)
{
    // A start still waiting is dropped without its go being called.
    cancel();
    const int speed = maxSpeed();
    QList<BoardFrames::ServoPosition> targets = BoardFrames::servosOfMove(step.moveFrame);
    // Nothing to soften, so go runs before start returns.
    if (speed == 0 || targets.isEmpty()) {
        go(step);
        return;
    }
    QList<int> ids;
    for (const BoardFrames::ServoPosition &target : targets)
        ids.append(target.servoId);
    // Stored before the link check, so that finish below finds it.
    waiting = Waiting{step, std::move(targets), speed, std::move(go)};
    // Positions are read over USB, also while the serial port is open.
    if (!hid.connection()) {
        // Without a USB connection no reading can come, so the step is softened at once as if each
        // servo crossed its range.
        finish({}, false);
        return;
    }
    bound.start(readingWaitMs);
    Q_EMIT positionsAsked();
    hid.sendReadAngleQuietly(ids);
}

void KvSoftStart::cancel()
{
    bound.stop();
    // With waiting empty, a reading that arrives later is refused by takeReading and a timeout
    // does nothing.
    waiting.reset();
}

bool KvSoftStart::takeReading(const BoardReplies::JoinedReading &reading)
{
    // Only a positions reading taken while a start waits is claimed; anything else is left to the
    // caller.
    if (!waiting || reading.command != BoardFrames::ReadPositions)
        return false;
    QHash<int, int> present;
    // A servo the reply leaves out is later taken to cross its whole range.
    for (const BoardReplies::ServoReading &servo : reading.readings)
        present.insert(servo.servoId, servo.value);
    finish(present, true);
    return true;
}

void KvSoftStart::readingFailed(int command)
{
    if (waiting && command == BoardFrames::ReadPositions)
        finish({}, false);
}

void KvSoftStart::finish(const QHash<int, int> &present, bool read)
{
    bound.stop();
    if (!waiting)
        return;
    // Emptied before go runs, so a go that calls start again has its new wait left in place.
    Waiting started = std::move(*waiting);
    waiting.reset();
    KvOnlineRun::Step step = started.step;
    const int time = softenedTime(step.timeMs, started.targets, present, started.maxSpeed);
    if (time > step.timeMs) {
        Q_EMIT softened(step.timeMs, time, started.maxSpeed, read);
        // Both frames get the new time, so the step carries it whichever route sends it.
        step.moveFrame = BoardFrames::withMoveTime(step.moveFrame, time);
        step.serialFrame = BoardFrames::withMoveTime(step.serialFrame, time);
        step.timeMs = time;
    }
    started.go(step);
}
