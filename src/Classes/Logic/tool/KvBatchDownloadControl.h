#pragma once

#include "Classes/Logic/tool/KvBatchDownload.h"

#include <QList>
#include <QObject>

class KvServoToolGate;
class KvServoToolView;
class usbHid;

// The servo tool's batch download as its panel offers it: the files opened,
// their download, its cancel, and what the user is told of the files
// refused and of the end.
class KvBatchDownloadControl : public QObject
{
    Q_OBJECT
public:
    KvBatchDownloadControl(KvServoToolView &view, usbHid &hid, const KvServoToolGate &gate,
                           QObject *parent = nullptr);

    // Open asks for files (each named with its group), keeping those a
    // group can take; download sends them in order; cancel stops after the
    // frame that is out. Open and download pass the gate (download needs
    // the board), and neither works in motor mode.
    void openClicked();
    void downloadClicked();
    void cancelClicked();
    const QList<KvBatchDownload::File> &files() const { return opened; }
    bool isRunning() const { return batch.isRunning(); }

private:
    void finished(ActionGroupDownload::Outcome outcome);

    KvServoToolView &view;
    const KvServoToolGate &gate;
    KvBatchDownload batch;
    QList<KvBatchDownload::File> opened;
};
