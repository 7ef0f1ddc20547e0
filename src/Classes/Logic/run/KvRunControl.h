#pragma once

#include "Classes/Logic/run/KvOnlineRun.h"

#include <QObject>

#include <memory>

class KvActionListEditor;
class KvActionListStore;
class KvBoardRoute;
class KvConsoleView;
class KvSoftStart;
struct KvRunFlags;
class usbHid;

// A console's online run: starting it (after the soft start), stopping it,
// looping, following its steps in the table and the rows, and a row's play
// button. The steps leave from the run thread through the console's route.
class KvRunControl : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        KvRunFlags &flags;
        KvConsoleView &view;
        usbHid &hid;
        const KvBoardRoute &route;
        const KvActionListStore &store;
        KvActionListEditor &editor;
        KvSoftStart &softStart;
    };
    explicit KvRunControl(const Parts &parts, QObject *parent = nullptr);
    ~KvRunControl() override;

    // The run button: starts a run, or stops the one in progress.
    void toggleRun();
    // The run ends as the run button would end it.
    void stop();
    // The loop switch.
    void setLoop(bool on);
    // A row's play button: sends that action once, over USB, ungated.
    void play(qsizetype row);
    // The link went: a run in progress stops, and the user is told.
    void linkLost();
    // Ends the run thread, so that nothing is sent after.
    void finish();

    KvOnlineRun &onlineRun() const { return *run; }

Q_SIGNALS:
    // A starting run starts the music when its switch is on.
    void musicWanted();

private:
    void startRun();
    void showSoftStartNotice(int fromMs, int toMs, int maxSpeed, bool read);
    void runStepWasSent(quint64 runNumber, int index, const QString &actionText);
    void runPassesEnded(quint64 runNumber);

    Parts parts;
    // Last: its thread reads the flags and the route, so it ends first.
    std::unique_ptr<KvOnlineRun> run;
};
