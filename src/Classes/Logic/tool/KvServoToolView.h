#pragma once

#include "Classes/Logic/tool/KvBatchDownload.h"
#include "Classes/Logic/tool/KvServoLiveState.h"
#include "Classes/Logic/tool/KvServoSettings.h"

// What the servo tool's logic asks of its screen.
class KvServoToolView
{
public:
    virtual ~KvServoToolView() = default;
    // The settings controls show these; an ID of none leaves the field empty.
    virtual void showSettings(const KvServoSettings &settings) = 0;
    // The gauges and the deviation show a reading.
    virtual void showLiveState(const KvServoLiveState &state) = 0;
    // Default empties the deviation: nothing has been read since.
    virtual void clearDeviation() = 0;
    // Set and Read, usable (orange) or not (grey).
    virtual void setSetEnabled(bool enabled) = 0;
    virtual void setReadEnabled(bool enabled) = 0;
    // The link indicator, pulsing at every change.
    virtual void showLinkState(bool connected) = 0;
    // A settings write: under way ("settings"), then taken or not.
    virtual void showWriteStarted() = 0;
    virtual void showWriteEnded(bool taken) = 0;
    // Motor mode: the speed panel shown, and the ID field, Default, Read and
    // the batch download locked; the selector on its segment.
    virtual void showMotorMode(bool on) = 0;
    // The speed field and slider.
    virtual void showSpeed(int speed) = 0;
    // The batch download: the groups of the files taken, in order; a batch
    // under way (download button grey "progress", cancel offered) or not
    // (orange "mass_download", no file named); where it is.
    virtual void showBatchGroups(const QStringList &groups) = 0;
    virtual void showBatchRunning(bool running) = 0;
    virtual void showBatchProgress(const KvBatchDownload::Progress &progress) = 0;
};
