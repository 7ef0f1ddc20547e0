/*
 * Declares the servo adjustment screen, a KvScreen that implements KvServoToolView so its logic
 * can push state into it. It owns the logic through a unique_ptr and keeps plain pointers to its
 * child panels and top-row widgets, exposed through accessors. placed is the layout the widgets
 * were last positioned from.
 */
#pragma once

#include "Classes/Logic/tool/KvServoToolView.h"
#include "Classes/VC/KvScreen.h"
#include "KvToolLayout.h"

#include <memory>

class KvPulseImageView;
class KvSegmentedControl;
class KvServoToolLogic;
class KvToolBatchPanel;
class KvToolSettingsPanel;
class KvToolStatePanel;
class KvToolTestPanel;
class QLabel;

// The servo adjustment tool: one bus servo's settings, its present state,
// its test and motor mode, and the batch download. The logic
// (KvServoToolLogic) decides; this screen shows and hands the user's edits on.
class KvSteerDebuggingTool : public KvScreen, public KvServoToolView
{
    Q_OBJECT
public:
    explicit KvSteerDebuggingTool(QWidget *parent = nullptr);
    // Deletes three of the panels before toolLogic is destroyed.
    ~KvSteerDebuggingTool() override;

    // Valid from construction on: the logic is created in the constructor's initialiser list.
    KvServoToolLogic &logic() const { return *toolLogic; }
    // The mode selector ("servo_mode" / "motor_mode").
    KvSegmentedControl *sege() const;
    KvToolSettingsPanel *settingsPanel() const { return settings; }
    KvToolTestPanel *testPanel() const { return test; }
    KvToolStatePanel *statePanel() const { return state; }
    KvToolBatchPanel *batchPanel() const { return batch; }
    KvPulseImageView *imageOnlineState() const { return linkIcon; }
    // The layout of the last placePanels, or the minimum-size one during construction.
    const KvToolLayout &layoutNow() const { return placed; }

    // KvServoToolView
    void showSettings(const KvServoSettings &settings) override;
    void showLiveState(const KvServoLiveState &state) override;
    void clearDeviation() override;
    void setSetEnabled(bool enabled) override;
    void setReadEnabled(bool enabled) override;
    void showLinkState(bool connected) override;
    void showWriteStarted() override;
    void showWriteEnded(bool taken) override;
    void showMotorMode(bool on) override;
    void showSpeed(int speed) override;
    void showBatchGroups(const QStringList &groups) override;
    void showBatchRunning(bool running) override;
    void showBatchProgress(const KvBatchDownload::Progress &progress) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildTop();
    void applyTexts();
    void placePanels();

    // Declared before the panel pointers and built first, so the panels can be given a reference
    // to it.
    std::unique_ptr<KvServoToolLogic> toolLogic;
    KvToolLayout placed;
    KvPulseImageView *linkIcon = nullptr;
    QLabel *linkText = nullptr;
    KvToolSettingsPanel *settings = nullptr;
    KvToolStatePanel *state = nullptr;
    KvToolBatchPanel *batch = nullptr;
    KvToolTestPanel *test = nullptr;
};
