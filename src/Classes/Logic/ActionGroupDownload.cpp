/*
 * Downloads a list of move frames into one action group on the board through the link. Start sends
 * step 1, and each acknowledgement of the awaited step sends the next: steps 2 and 3, then one
 * step-4 frame per action, then a step 5 the board does not answer. A single-shot timer, restarted
 * with each sent frame, ends the download as not acknowledged when no answer comes in time, and
 * losing the link ends it too. The link's download flag stays raised from start until any ending.
 */
#include "ActionGroupDownload.h"

#include "Api/usbHid.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDownload, "calyxor.download", QtInfoMsg)

namespace {

// One timeout shared by every download in the program; the setter changes it from the next frame
// sent.
int acknowledgementTimeoutMs = ActionGroupDownload::kDefaultAcknowledgementTimeoutMs;

// Actions are addressed as a block and a place within it, so index 300 goes out as block 1, place
// 45.
constexpr int kActionsPerBlock = 255;
constexpr int kActionStep = 4;
constexpr int kFinalStep = 5;

} // namespace

void ActionGroupDownload::setAcknowledgementTimeoutMs(int ms) { acknowledgementTimeoutMs = ms; }

ActionGroupDownload::ActionGroupDownload(usbHid *link, QObject *parent)
    : QObject(parent), link(link)
{
    acknowledgementTimer.setSingleShot(true);
    connect(&acknowledgementTimer, &QTimer::timeout, this,
            [this] { finish(Outcome::NotAcknowledged); });
    connect(link, &usbHid::connectionChanged, this, [this](bool connected) {
        if (!connected && isRunning())
            finish(Outcome::LinkLost);
    });
}

ActionGroupDownload::~ActionGroupDownload()
{
    if (isRunning())
        link->download = false;
}

void ActionGroupDownload::start(int targetGroup, const QList<QByteArray> &moveFrames)
{
    Q_ASSERT(!isRunning() && !moveFrames.isEmpty());
    group = targetGroup;
    frames = moveFrames;
    nextAction = 0;
    link->download = true;
    sendStep(1);
}

void ActionGroupDownload::acknowledge(int step)
{
    // Late, repeated or out-of-order acknowledgements are dropped.
    if (!isRunning() || step != expectedStep)
        return;
    if (step < kActionStep) {
        sendStep(step + 1);
    } else if (nextAction < frames.size()) {
        sendAction(nextAction);
    } else {
        sendStep(kFinalStep);
    }
}

void ActionGroupDownload::sendStep(int step)
{
    const int count = static_cast<int>(frames.size());
    expectedStep = step;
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
    // Step 4 has no frame of its own: it sends action 0, and each later acknowledgement of step 4
    // sends the next action.
    case kActionStep:
        sendAction(0);
        return;
    default:
        // The board does not acknowledge the last step.
        link->sendDownloadStep5WithAction(group);
        qCInfo(lcDownload) << "step 5 sent, group" << group;
        finish(Outcome::Completed);
        return;
    }
    qCDebug(lcDownload) << "step" << step << "sent, group" << group;
    acknowledgementTimer.start(acknowledgementTimeoutMs);
}

void ActionGroupDownload::sendAction(int index)
{
    expectedStep = kActionStep;
    // Once the last action is sent this equals frames.size(), so the next acknowledgement sends
    // step 5.
    nextAction = index + 1;
    link->sendDownloadStep4WithAction(group, index / kActionsPerBlock, index % kActionsPerBlock,
                                      frames[index]);
    acknowledgementTimer.start(acknowledgementTimeoutMs);
    Q_EMIT actionSent(index);
}

void ActionGroupDownload::finish(Outcome outcome)
{
    acknowledgementTimer.stop();
    // Zero matches no step, so acknowledgements arriving after the end do nothing.
    expectedStep = 0;
    frames.clear();
    link->download = false;
    if (outcome != Outcome::Completed)
        qCWarning(lcDownload) << "download into group" << group << "ended:" << outcome;
    Q_EMIT finished(outcome);
}
