/*
 * Drives a download as a chain of acknowledgements. start() sends step 1, and each acknowledge()
 * that matches expectedStep sends the next frame; step 4 repeats once per action frame, and step
 * 5's acknowledgement completes the download. Every send rearms one single-shot timer, so a
 * missing reply ends the download. Link loss, an unwritten download frame and cancel() end it too,
 * all through finish(), which zeroes expectedStep so isRunning() turns false. link->download is
 * set by start() and cleared by finish() and by the destructor of a running download.
 */
#include "ActionGroupDownload.h"

#include "Api/BoardFrames.h"
#include "Api/usbHid.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDownload, "calyxor.download", QtInfoMsg)

namespace {

// One bound for every instance: setAcknowledgementTimeoutMs changes it for all downloads,
// including the next rearm of one already running.
int acknowledgementTimeoutMs = ActionGroupDownload::kDefaultAcknowledgementTimeoutMs;

// Step 4 addresses an action by block and slot: index 600 goes as block 2, slot 90.
constexpr int kActionsPerBlock = 255;
constexpr int kActionStep = 4;
constexpr int kFinalStep = 5;

} // namespace

void ActionGroupDownload::setAcknowledgementTimeoutMs(int ms)
{
    acknowledgementTimeoutMs = ms;
}

ActionGroupDownload::ActionGroupDownload(usbHid *link, QObject *parent)
    : QObject(parent), link(link)
{
    acknowledgementTimer.setSingleShot(true);
    // The bound is promised to the user: a coarse timer may end it early.
    acknowledgementTimer.setTimerType(Qt::PreciseTimer);
    connect(&acknowledgementTimer, &QTimer::timeout, this,
            [this] { finish(Outcome::NotAcknowledged); });
    connect(link, &usbHid::connectionChanged, this, [this](bool connected) {
        if (!connected && isRunning())
            finish(Outcome::LinkLost);
    });
    connect(link, &usbHid::downloadAcknowledged, this, &ActionGroupDownload::acknowledge);
    connect(link, &usbHid::frameNotWritten, this, &ActionGroupDownload::frameNotWritten);
}

ActionGroupDownload::~ActionGroupDownload()
{
    if (isRunning())
        link->download = false;
}

void ActionGroupDownload::start(int targetGroup, const QList<QByteArray> &moveFrames)
{
    // A download needs at least one frame, since step 4 always sends action 0, and must not
    // already be running.
    Q_ASSERT(!isRunning() && !moveFrames.isEmpty());
    group = targetGroup;
    frames = moveFrames;
    nextAction = 0;
    link->download = true;
    sendStep(1);
}

void ActionGroupDownload::cancel()
{
    if (isRunning())
        finish(Outcome::Cancelled);
}

void ActionGroupDownload::acknowledge(int step)
{
    // A late or repeated acknowledgement, or one for another step, is ignored; only the frame
    // awaited moves the download on.
    if (!isRunning() || step != expectedStep)
        return;
    if (step == kFinalStep) {
        qCInfo(lcDownload) << "step 5 acknowledged, group" << group;
        finish(Outcome::Completed);
    } else if (step < kActionStep) {
        sendStep(step + 1);
    } else if (nextAction < frames.size()) {
        sendAction(nextAction);
    } else {
        sendStep(kFinalStep);
    }
}

void ActionGroupDownload::sendStep(int step)
{
    // Step 4 is not a frame of its own: sendAction() sets expectedStep and rearms the timer
    // itself.
    if (step == kActionStep) {
        sendAction(0);
        return;
    }
    const int count = static_cast<int>(frames.size());
    expectedStep = step;
    acknowledgementTimer.start(acknowledgementTimeoutMs);
    switch (step) {
    case 1:
        link->sendDownloadStep1WithAction(group, count);
        break;
    case 2:
        link->sendDownloadStep2WithAction(group, count);
        break;
    case 3:
        link->sendDownloadStep3WithAction(group, count);
        break;
    // Only step 5 reaches here, since step 4 returned above.
    default:
        link->sendDownloadStep5WithAction(group);
        break;
    }
    qCDebug(lcDownload) << "step" << step << "sent, group" << group;
    // A frame that could not be written has ended the download already.
    if (isRunning())
        Q_EMIT stepSent(step < kActionStep ? step : stepCount(count), stepCount(count));
}

void ActionGroupDownload::sendAction(int index)
{
    expectedStep = kActionStep;
    nextAction = index + 1;
    acknowledgementTimer.start(acknowledgementTimeoutMs);
    link->sendDownloadStep4WithAction(group, index / kActionsPerBlock, index % kActionsPerBlock,
                                      frames[index]);
    // Writing the frame can end the download at once, through frameNotWritten, so no progress is
    // reported for it.
    if (!isRunning())
        return;
    Q_EMIT actionSent(index);
    // Actions count from frame 4: with 3 actions, index 2 is frame 6 of 7, and step 5 becomes
    // frame 7.
    Q_EMIT stepSent(kActionStep + index, stepCount(frames.size()));
}

void ActionGroupDownload::frameNotWritten(const QByteArray &frame)
{
    // Failed frames of other commands leave the download running.
    if (isRunning() && BoardFrames::commandOf(frame) == BoardFrames::Download)
        finish(Outcome::NotWritten);
}

void ActionGroupDownload::finish(Outcome outcome)
{
    // State is cleared before finished is emitted, so a receiver already sees isRunning() false.
    acknowledgementTimer.stop();
    expectedStep = 0;
    frames.clear();
    link->download = false;
    if (outcome == Outcome::Cancelled)
        qCInfo(lcDownload) << "download into group" << group << "cancelled";
    else if (outcome != Outcome::Completed)
        qCWarning(lcDownload) << "download into group" << group << "ended:" << outcome;
    Q_EMIT finished(outcome);
}
