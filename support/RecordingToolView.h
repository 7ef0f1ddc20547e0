/*
 * Records what the servo tool's logic tells its screen: the latest settings, live state, speed and
 * switch states in single fields, and link states, write outcomes, batch running flags and batch
 * progress as lists in call order. A test may set onBatchProgress to act at a chosen point of a
 * batch download.
 */
#pragma once

#include "Classes/Logic/tool/KvServoToolView.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What the servo tool's screen was last told.
struct RecordingToolView : KvServoToolView
{
    void showSettings(const KvServoSettings &shown) override { settings = shown; }
    void showLiveState(const KvServoLiveState &state) override { live = state; }
    // Only ever set to true here; a test resets it itself to see a second clear.
    void clearDeviation() override { deviationCleared = true; }
    void setSetEnabled(bool enabled) override { setEnabled = enabled; }
    void setReadEnabled(bool enabled) override { readEnabled = enabled; }
    void showLinkState(bool connected) override { linkStates.append(connected); }
    void showWriteStarted() override { writes.append(QStringLiteral("started")); }
    void showWriteEnded(bool taken) override
    {
        writes.append(taken ? QStringLiteral("taken") : QStringLiteral("not taken"));
    }
    void showMotorMode(bool on) override { motorMode = on; }
    void showSpeed(int shown) override { speed = shown; }
    void showBatchGroups(const QStringList &shown) override { groups = shown; }
    void showBatchRunning(bool running) override { batchRunning.append(running); }
    void showBatchProgress(const KvBatchDownload::Progress &progress) override
    {
        // The progress is stored before the hook runs, so the hook already finds it last in
        // batchProgress.
        batchProgress.append(progress);
        if (onBatchProgress)
            onBatchProgress(progress);
    }

    std::optional<KvServoSettings> settings;
    std::optional<KvServoLiveState> live;
    bool deviationCleared = false;
    bool setEnabled = false;
    bool readEnabled = false;
    QList<bool> linkStates;
    QStringList writes;
    bool motorMode = false;
    // -1 until showSpeed is called.
    int speed = -1;
    QStringList groups;
    QList<bool> batchRunning;
    QList<KvBatchDownload::Progress> batchProgress;
    // A test's move at a point of the batch.
    std::function<void(const KvBatchDownload::Progress &)> onBatchProgress;
};
