/*
 * Sorts chosen action files into those a batch can download and those it refuses, then downloads
 * the accepted ones in order through one ActionGroupDownload. start keeps the list and begins file
 * 0. Each finished signal from the group download either starts the next file, when the last one
 * completed and files remain, or ends the batch. now is rewritten for each file and updated for
 * each step, and progressed carries it out every time.
 */
#include "KvBatchDownload.h"

#include "Classes/Model/KvToolsFiles.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcBatch, "calyxor.batch", QtInfoMsg)

KvBatchDownload::Selection KvBatchDownload::select(const QStringList &names,
                                                   const QList<QList<KvPwmModel>> &actions)
{
    // names and actions are paired by index.
    Q_ASSERT(names.size() == actions.size());
    Selection selection;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // A file is never sent to a group its name does not give.
        const std::optional<int> group = KvTools::groupNumberOfName(names[i]);
        // The checks run in order, so a file is listed only under the first rule it breaks: a
        // misnamed empty file counts as misnamed.
        if (!group) {
            selection.misnamed.append(names[i]);
            continue;
        }
        const QList<KvPwmModel> &records = actions[i];
        // A download counts at least one action, and step frames have room
        // for no more than a group takes.
        if (records.isEmpty()) {
            selection.empty.append(names[i]);
            continue;
        }
        if (records.size() > kMostActions) {
            selection.tooLong.append(names[i]);
            continue;
        }
        File file{names[i], *group, {}};
        file.moveFrames.reserve(records.size());
        // Each action's stored bytes become one move frame, in the file's order.
        for (const KvPwmModel &record : records)
            file.moveFrames.append(record.bytes);
        selection.files.append(file);
    }
    return selection;
}

KvBatchDownload::KvBatchDownload(usbHid &link, QObject *parent)
    : QObject(parent), groupDownload(&link)
{
    connect(&groupDownload, &ActionGroupDownload::stepSent, this, [this](int number, int count) {
        now.step = number;
        now.stepCount = count;
        Q_EMIT progressed(now);
    });
    connect(&groupDownload, &ActionGroupDownload::finished, this, &KvBatchDownload::fileEnded);
}

void KvBatchDownload::start(const QList<File> &files)
{
    // select already leaves out files with no actions, so its files meet this.
    Q_ASSERT(!running && !files.isEmpty());
    batch = files;
    running = true;
    startFile(0);
}

void KvBatchDownload::cancel()
{
    // The batch ends in fileEnded once the group download reports an outcome other than Completed.
    groupDownload.cancel();
}

void KvBatchDownload::startFile(int index)
{
    const File &file = batch[index];
    // file is 1-based: index 0 of three files starts as file 1 of 3, at step 0.
    now = Progress{index + 1, static_cast<int>(batch.size()),
                   file.name, file.group,
                   0,         ActionGroupDownload::stepCount(file.moveFrames.size())};
    qCInfo(lcBatch) << "file" << now.file << "of" << now.fileCount << file.name << "into group"
                    << file.group;
    Q_EMIT progressed(now);
    groupDownload.start(file.group, file.moveFrames);
}

void KvBatchDownload::fileEnded(ActionGroupDownload::Outcome outcome)
{
    // now.file, the 1-based number of the file just finished, is also the index of the next one:
    // after file 2 of 3 completes, startFile(2) begins the third.
    if (outcome == ActionGroupDownload::Outcome::Completed && now.file < now.fileCount) {
        startFile(now.file);
        return;
    }
    // now is left as it was, so progress() still names the file the batch stopped at.
    running = false;
    batch.clear();
    if (outcome == ActionGroupDownload::Outcome::Cancelled)
        qCInfo(lcBatch) << "batch cancelled at" << now.name << "group" << now.group;
    else if (outcome != ActionGroupDownload::Outcome::Completed)
        qCWarning(lcBatch) << "batch ended at" << now.name << "group" << now.group << outcome;
    Q_EMIT finished(outcome);
}
