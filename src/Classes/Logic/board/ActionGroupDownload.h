#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

class usbHid;

// Downloads one action group into a slot of the board: five steps, each
// sent only after the board acknowledged the one before, one step-4 frame
// per action. The board stores the group when it takes step 5, so the
// download is complete only once step 5 is acknowledged; a written frame
// proves nothing. Runs on the main thread, advanced by the acknowledgements
// the link hears (whichever screen is shown), so none can be missed and no
// thread is needed. It ends when the link goes down (no step is sent after
// that), when the board stops acknowledging for longer than the bound, and
// when its owner cancels it.
class ActionGroupDownload : public QObject
{
    Q_OBJECT
public:
    enum class Outcome
    {
        Completed,
        LinkLost,
        NotAcknowledged, // the board stopped answering; its slot is left to a fresh download
        NotWritten,      // a frame could not be written; the link has told the user
        Cancelled,       // by the owner; the slot is left to a fresh download
    };
    Q_ENUM(Outcome)

    static constexpr int kDefaultAcknowledgementTimeoutMs = 3000;
    static void setAcknowledgementTimeoutMs(int ms);

    explicit ActionGroupDownload(usbHid *link, QObject *parent = nullptr);
    ~ActionGroupDownload() override;

    // moveFrames: the command-3 frame of each action, in list order (at least one).
    void start(int group, const QList<QByteArray> &moveFrames);
    bool isRunning() const { return expectedStep != 0; }
    // Stops sending; the board keeps what it took of the group so far.
    void cancel();
    // Byte 4 of a command-5 reply; only the number awaited moves the download on.
    void acknowledge(int step);
    // The frames a download of this many actions sends: three, one per action, one.
    static int stepCount(qsizetype actionCount) { return static_cast<int>(actionCount) + 4; }

Q_SIGNALS:
    // Action index went out; the screens follow it in the table and the panel.
    void actionSent(int index);
    // Frame number of stepCount() went out (1-based).
    void stepSent(int number, int count);
    void finished(ActionGroupDownload::Outcome outcome);

private:
    void sendStep(int step);
    void sendAction(int index);
    void finish(Outcome outcome);
    void frameNotWritten(const QByteArray &frame);

    usbHid *link;
    QTimer acknowledgementTimer;
    int group = 0;
    QList<QByteArray> frames;
    int expectedStep = 0; // 0: no download runs
    int nextAction = 0;
};
