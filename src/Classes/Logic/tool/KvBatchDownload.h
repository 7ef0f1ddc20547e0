#pragma once

#include "Api/BoardLimits.h"
#include "Classes/Logic/board/ActionGroupDownload.h"
#include "Classes/Model/KvPwmModel.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class usbHid;

// Several action files downloaded one after the other, each into the group
// its name gives, with the consoles' download: each file's five steps, one
// acknowledged frame at a time. The first failure ends the batch; the
// groups before it are on the board, the one under way is not finished.
class KvBatchDownload : public QObject
{
    Q_OBJECT
public:
    // A group takes as many actions as the consoles may download.
    static constexpr qsizetype kMostActions = BoardLimits::kMostActions;

    struct File
    {
        QString name;
        int group = 0;
        QList<QByteArray> moveFrames;
    };

    // What the chosen files give: those a batch can download, and the names
    // of those it cannot (no group number at the start of the name; nothing
    // to download; more than a group takes).
    struct Selection
    {
        QList<File> files;
        QStringList misnamed;
        QStringList empty;
        QStringList tooLong;
    };
    // names and actions: per file, in the order chosen (the group in the name).
    static Selection select(const QStringList &names, const QList<QList<KvPwmModel>> &actions);

    // Where a running batch is: file number of fileCount (1-based), which
    // file and group, frame number of stepCount of that file's download.
    struct Progress
    {
        int file = 0;
        int fileCount = 0;
        QString name;
        int group = 0;
        int step = 0;
        int stepCount = 0;
        friend bool operator==(const Progress &, const Progress &) = default;
    };

    explicit KvBatchDownload(usbHid &link, QObject *parent = nullptr);

    // files: at least one, each with at least one action.
    void start(const QList<File> &files);
    bool isRunning() const { return running; }
    // Stops after the frame that is out; the group under way is left unfinished.
    void cancel();
    const Progress &progress() const { return now; }

Q_SIGNALS:
    // The next file is under way, or its download sent another frame.
    void progressed(const KvBatchDownload::Progress &progress);
    // Completed: every file is on the board. Otherwise progress() names the
    // file and group that were not finished.
    void finished(ActionGroupDownload::Outcome outcome);

private:
    void startFile(int index);
    void fileEnded(ActionGroupDownload::Outcome outcome);

    ActionGroupDownload groupDownload;
    QList<File> batch;
    Progress now;
    bool running = false;
};

Q_DECLARE_METATYPE(KvBatchDownload::Progress)
