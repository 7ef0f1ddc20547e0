#pragma once

#include "Classes/View/background/KvBackGroundView.h"

#include <QList>
#include <QPair>
#include <QRect>

#include <optional>

class BRNumberField;
class KvImageTitleButton;
class KvProgressView;
class KvServoToolLogic;
class KvSlider;
class KvSwitch;
class KvToolView;
struct KvServoLiveState;
struct KvServoSettings;
struct KvToolLayout;
class QAbstractButton;
class QLabel;

// The servo tool's settings, on the left of its screen: the ID and the
// deviation read, the LED and its alarms, the angle, voltage and
// temperature limits, and the Read, Set and Default buttons with the write's
// progress above Set. Every edit goes to the tool's logic, which keeps the
// settings and has them shown again here.
class KvToolSettingsPanel : public KvBackGroundView
{
    Q_OBJECT
public:
    // parent: the screen, which also holds the write's progress bar.
    KvToolSettingsPanel(KvServoToolLogic &logic, const KvToolLayout &layout, QWidget *parent);
    ~KvToolSettingsPanel() override;

    void showSettings(const KvServoSettings &settings);
    void showDeviation(const QString &text);
    void setSetEnabled(bool enabled);
    void setReadEnabled(bool enabled);
    void showWriteStarted();
    void showWriteEnded(bool taken);
    // Motor mode: the ID, Default and Read are locked.
    void lockForMotorMode(bool locked);
    // The buttons and the progress bar follow the panel's bottom.
    void placeButtons(const KvToolLayout &layout);

    BRNumberField *textID() const { return idField; }
    QLabel *deviationLabel() const { return deviation; }
    KvSlider *sliderAngleOne() const { return angleHigh; }
    KvSlider *sliderAngleTwo() const { return angleLow; }
    KvSlider *sliderVoltageOne() const { return voltageLow; }
    KvSlider *sliderVoltageTwo() const { return voltageHigh; }
    KvSlider *sliderTemperature() const { return temperature; }
    QLabel *lableAngleTop() const { return angleHighText; }
    QLabel *lableAngleBottom() const { return angleLowText; }
    QLabel *lableVoltageRangeMin() const { return voltageLowText; }
    QLabel *lableVoltageRangeMax() const { return voltageHighText; }
    QLabel *lableTemperatureRange() const { return temperatureText; }
    KvSwitch *switchLed() const { return led; }
    KvSwitch *switchOverTemperature() const { return overTemperature; }
    KvSwitch *switchOverpressure() const { return overVoltage; }
    KvSwitch *switchStall() const { return stall; }
    QLabel *labelLED() const { return ledText; }
    KvImageTitleButton *buttonRead() const { return readButton; }
    KvImageTitleButton *buttonSetting() const { return setButton; }
    KvImageTitleButton *buttonDefault() const { return defaultButton; }
    KvProgressView *myprogress() const { return progress; }

protected:
    void moveEvent(QMoveEvent *event) override;

private:
    void placeProgress();
    KvToolView *titledPanel(const QRect &frame, const QString &titleKey);
    void buildIdAndDeviation(const KvToolLayout &layout);
    void buildLed(const KvToolLayout &layout);
    void buildAlarms(const KvToolLayout &layout);
    void buildAngles(const KvToolLayout &layout);
    void buildVoltages(const KvToolLayout &layout);
    void buildTemperature(const KvToolLayout &layout);
    void buildButtons(const KvToolLayout &layout);
    void alarmToggled();
    void showLed(bool on);
    void applyTexts();

    KvServoToolLogic &logic;
    QList<QPair<KvToolView *, QString>> titles;
    QList<QPair<QLabel *, QString>> captions;
    BRNumberField *idField = nullptr;
    QLabel *deviation = nullptr;
    KvSwitch *led = nullptr;
    QLabel *ledText = nullptr;
    QLabel *ledPicture = nullptr;
    std::optional<bool> ledShown; // the picture's state, styled only when it changes
    KvSwitch *overTemperature = nullptr;
    KvSwitch *overVoltage = nullptr;
    KvSwitch *stall = nullptr;
    KvSlider *angleHigh = nullptr;
    KvSlider *angleLow = nullptr;
    KvSlider *voltageLow = nullptr;
    KvSlider *voltageHigh = nullptr;
    KvSlider *temperature = nullptr;
    QLabel *angleHighText = nullptr;
    QLabel *angleLowText = nullptr;
    QLabel *voltageLowText = nullptr;
    QLabel *voltageHighText = nullptr;
    QLabel *temperatureText = nullptr;
    KvImageTitleButton *readButton = nullptr;
    KvImageTitleButton *setButton = nullptr;
    KvImageTitleButton *defaultButton = nullptr;
    KvProgressView *progress = nullptr; // a child of the screen, over this panel
    QRect progressFrame;                // the bar's place in this panel
    bool writeRunning = false;
};
