/*
 * Connects the servo tool's panel to a KvBatchDownload. Opening passes the chosen files through
 * select, tells the user which ones were refused, and keeps the accepted ones in opened.
 * Downloading hands opened to the batch. Progress goes straight to the view, and the batch's
 * finished signal leads to the closing message, which is built from the batch's last progress.
 * Open and download both ask the gate first.
 */
#include "KvBatchDownloadControl.h"

#include "Base/BundleEx.h"
#include "Base/KvToolsDialogs.h"
#include "Base/OutsideText.h"
#include "Classes/Logic/tool/KvServoToolGate.h"
#include "Classes/Logic/tool/KvServoToolView.h"
#include "Classes/Model/KvToolsFiles.h"

namespace {

// File names as a message shows them: each quoted, escaped and bounded.
QString shownNames(const QStringList &names)
{
    // Each name is quoted on its own before joining with ", ", so one message lists every refused
    // file.
    QStringList shown;
    for (const QString &name : names)
        shown.append(OutsideText::quoted(name));
    return shown.join(QStringLiteral(", "));
}

} // namespace

KvBatchDownloadControl::KvBatchDownloadControl(KvServoToolView &view, usbHid &hid,
                                               const KvServoToolGate &gate, QObject *parent)
    : QObject(parent), view(view), gate(gate), batch(hid)
{
    connect(&batch, &KvBatchDownload::progressed, this,
            [this](const KvBatchDownload::Progress &progress) {
                this->view.showBatchProgress(progress);
            });
    connect(&batch, &KvBatchDownload::finished, this, &KvBatchDownloadControl::finished);
}

void KvBatchDownloadControl::openClicked()
{
    // A refusal returns before any file is asked for, leaving opened unchanged.
    if (!gate.mayActOutsideMotorMode(false))
        return;
    const KvTools::OpenedActionFiles<KvPwmModel> chosen =
        KvTools::openFileAllowsMultipleSelection(true);
    const KvBatchDownload::Selection selection =
        KvBatchDownload::select(chosen.names, chosen.groups);
    // Each kind of refusal shows its own tip, so a choice that breaks all three rules shows three
    // tips.
    if (!selection.misnamed.isEmpty())
        KvTools::showTipForKey(KV_KEY("file_error"));
    if (!selection.empty.isEmpty())
        KvTools::showTipWithMessage(
            KvLocalized(KV_KEY("mass_file_empty")).arg(shownNames(selection.empty)));
    // The first argument is the refused names, the second the group's action limit.
    if (!selection.tooLong.isEmpty())
        KvTools::showTipWithMessage(KvLocalized(KV_KEY("mass_file_too_long"))
                                        .arg(shownNames(selection.tooLong))
                                        .arg(KvBatchDownload::kMostActions));
    // Nothing taken leaves the files opened before.
    if (selection.files.isEmpty())
        return;
    // opened is replaced rather than extended: once a new choice gives at least one file, those
    // opened before are dropped.
    opened = selection.files;
    QStringList groups;
    for (const KvBatchDownload::File &file : opened)
        groups.append(QString::number(file.group));
    // The view gets only the group numbers, in the chosen order.
    view.showBatchGroups(groups);
}

void KvBatchDownloadControl::downloadClicked()
{
    if (!gate.mayActOutsideMotorMode(true))
        return;
    // Empty until an open has kept at least one file.
    if (opened.isEmpty()) {
        KvTools::showTipForKey(KV_KEY("add_action_first_mass"));
        return;
    }
    // Shown before start, since start emits the first file's progress before it returns.
    view.showBatchRunning(true);
    batch.start(opened);
}

void KvBatchDownloadControl::cancelClicked()
{
    batch.cancel();
}

void KvBatchDownloadControl::finished(ActionGroupDownload::Outcome outcome)
{
    view.showBatchRunning(false);
    // fileEnded keeps now, so this still names the file and group left unfinished.
    const KvBatchDownload::Progress &end = batch.progress();
    switch (outcome) {
    case ActionGroupDownload::Outcome::Completed:
        KvTools::showTipForKey(KV_KEY("download_success"));
        break;
    case ActionGroupDownload::Outcome::Cancelled:
        KvTools::showTipWithMessage(KvLocalized(KV_KEY("mass_download_cancelled"))
                                        .arg(OutsideText::quoted(end.name))
                                        .arg(end.group));
        break;
    // The failures share one message; the batch's warning log records which outcome it was.
    case ActionGroupDownload::Outcome::NotAcknowledged:
    case ActionGroupDownload::Outcome::LinkLost:
    case ActionGroupDownload::Outcome::NotWritten:
        KvTools::showTipWithMessage(KvLocalized(KV_KEY("mass_download_failed"))
                                        .arg(OutsideText::quoted(end.name))
                                        .arg(end.group));
        break;
    }
}
