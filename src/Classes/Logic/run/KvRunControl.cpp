#include "KvRunControl.h"

#include "Api/BoardFrames.h"
#include "Api/usbHid.h"
#include "Base/BundleEx.h"
#include "Base/KvToolsDialogs.h"
#include "Classes/Logic/board/KvBoardRoute.h"
#include "Classes/Logic/console/KvConsoleView.h"
#include "Classes/Logic/list/KvActionListEditor.h"
#include "Classes/Logic/list/KvActionListStore.h"
#include "Classes/Logic/run/KvRunFlags.h"
#include "Classes/Logic/run/KvSoftStart.h"

KvRunControl::KvRunControl(const Parts &parts, QObject *parent)
    : QObject(parent), parts(parts),
      run(std::make_unique<KvOnlineRun>(
          parts.flags.stop, parts.flags.loop,
          [&route = parts.route](const KvOnlineRun::Step &step) { route.sendRunStep(step); }))
{
    connect(run.get(), &KvOnlineRun::stepSent, this, &KvRunControl::runStepWasSent);
    connect(run.get(), &KvOnlineRun::passesEnded, this, &KvRunControl::runPassesEnded);
    connect(&parts.softStart, &KvSoftStart::softened, this, &KvRunControl::showSoftStartNotice);
    // A run whose frames do not reach the board plays nothing: it stops at
    // the first failure, which the link has told the user of.
    connect(&parts.hid, &usbHid::frameNotWritten, this, [this](const QByteArray &frame) {
        if (!this->parts.flags.stop && BoardFrames::commandOf(frame) == BoardFrames::MoveMany)
            stop();
    });
}

KvRunControl::~KvRunControl() = default;

void KvRunControl::toggleRun()
{
    if (parts.store.actionCount() == 0) {
        KvTools::showTipForKey(KV_KEY("add_action_tips"));
        return;
    }
    // Starting a run starts or pauses the music along with it; while a run
    // is in progress the gate keeps the music button out, so stopping one
    // leaves the music alone.
    if (parts.view.isMusicSwitchOn())
        Q_EMIT musicWanted();
    if (parts.flags.stop) {
        // The run does what the switch shows, however it was toggled.
        parts.flags.loop = parts.view.isLoopSwitchOn();
        parts.flags.stop = false;
        parts.view.setRunButtonTitle(KV_KEY("stop_running"));
        startRun();
    } else {
        stop();
    }
}

void KvRunControl::stop()
{
    parts.view.setRunButtonTitle(KV_KEY("run_online"));
    parts.flags.stop = true;
    parts.flags.loop = false;
    parts.softStart.cancel();
    run->cancel();
}

void KvRunControl::setLoop(bool on)
{
    parts.flags.loop = on;
}

void KvRunControl::finish()
{
    parts.flags.stop = true;
    run->finish();
}

void KvRunControl::linkLost()
{
    if (parts.flags.stop)
        return;
    stop();
    KvTools::showTipForKey(KV_KEY("stop_run"));
}

// The first step leaves once the soft start lets it; the rest follow it.
void KvRunControl::startRun()
{
    QList<KvOnlineRun::Step> steps = parts.store.runSteps();
    const KvOnlineRun::Step first = steps.first();
    parts.softStart.start(
        first, [this, steps = std::move(steps)](const KvOnlineRun::Step &softened) mutable {
            steps.first() = softened;
            run->start(std::move(steps));
        });
}

void KvRunControl::showSoftStartNotice(int fromMs, int toMs, int maxSpeed, bool read)
{
    const QString key = read ? KV_KEY("soft_start_notice") : KV_KEY("soft_start_unread");
    parts.view.showNotice(KvLocalized(key).arg(QString::number(toMs), QString::number(fromMs),
                                               QString::number(maxSpeed)));
}

void KvRunControl::runStepWasSent(quint64 runNumber, int index, const QString &actionText)
{
    if (runNumber == run->currentRun() && index < parts.store.actionCount())
        parts.editor.followRow(index, actionText);
}

void KvRunControl::runPassesEnded(quint64 runNumber)
{
    if (runNumber != run->currentRun() || parts.flags.stop)
        return;
    parts.flags.stop = true;
    parts.view.setRunButtonTitle(KV_KEY("run_online"));
    KvTools::showTipForKey(parts.route.boardReachable() ? KV_KEY("run_over") : KV_KEY("stop_run"));
}

void KvRunControl::play(qsizetype row)
{
    // A start waiting for the servos' positions (a run's) goes first: a play
    // now would replace it, leaving the run without its steps.
    if (row < 0 || row >= parts.store.actionCount() || parts.softStart.isWaiting())
        return;
    parts.editor.setSelectIndex(row);
    parts.view.selectRow(row);
    // Always over USB, also while the serial port is open.
    parts.softStart.start(
        parts.store.stepAt(row),
        [&hid = parts.hid](const KvOnlineRun::Step &step) { hid.sendData(step.moveFrame); });
    parts.view.showActionInRows(parts.store.playedActionText(row));
    parts.editor.showSelectedButtonPlay();
}
