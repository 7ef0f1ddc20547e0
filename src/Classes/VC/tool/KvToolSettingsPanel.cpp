/*
 * Builds the servo tool's settings panel: seven titled sub-panels with the ID field, deviation,
 * LED switch and picture, three alarm switches, the angle, voltage and temperature sliders, and
 * Read, Set and Default with a progress bar. The user's edits go straight to KvServoToolLogic (ID
 * text, LED, alarms, each slider move), and the buttons run their action once the press has
 * returned. The logic answers through showSettings, which rewrites every control from a
 * KvServoSettings, with the switches' signals blocked so that showing does not come back as an
 * edit. Titles and captions are kept with their keys so applyTexts can translate them again.
 */
#include "KvToolSettingsPanel.h"

#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/Logic/tool/KvServoLiveState.h"
#include "Classes/Logic/tool/KvServoSettings.h"
#include "Classes/Logic/tool/KvServoToolLogic.h"
#include "Classes/VC/tool/KvToolLayout.h"
#include "Classes/VC/tool/KvToolPress.h"
#include "Classes/View/button/KvHoverBehaviour.h"
#include "Classes/View/button/KvImageTitleButton.h"
#include "Classes/View/button/KvSwitch.h"
#include "Classes/View/editbox/BRNumberField.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/factory/KvViewInitSliders.h"
#include "Classes/View/image/KvToolsImages.h"
#include "Classes/View/progress/KvProgressView.h"
#include "Classes/View/slider/KvSlider.h"
#include "Classes/View/slider/KvToolSlider.h"
#include "Classes/View/toolbackground/KvToolView.h"

#include <QLabel>
#include <QMoveEvent>
#include <QSignalBlocker>

#include <cmath>

namespace {

const QColor kOrange{255, 177, 70};
const QColor kLedOffGrey{190, 190, 190};
constexpr int kTitleRoom = 40; // under a tool panel's title
constexpr int kValueWidth = 70;
constexpr int kValueHeight = 20;
constexpr int kLedPictureSide = 90;
constexpr int kCaptionFontSize = 13;

// The slider is made by the shared factory with the tool's look; parented to the panel, it is then
// owned by Qt, so the unique_ptr lets it go.
KvSlider *toolSlider(QWidget *panel, const QRect &frame, double minimum, double maximum,
                     const QString &value, bool vertical)
{
    std::unique_ptr<KvSlider> slider = KvViewInit::initSlider(
        frame, minimum, maximum, value, vertical, 0, std::make_unique<KvToolSlider>());
    slider->setParent(panel);
    return slider.release();
}

QLabel *valueLabel(QWidget *panel, const QRect &frame, const QString &text)
{
    QLabel *label = KvViewInit::labelWithString(text, panel);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(frame);
    return label;
}

void setChecked(KvSwitch *control, bool checked)
{
    // Blocked for the call only, so a shown value does not fire toggled and reach the logic as if
    // the user had switched it.
    const QSignalBlocker quiet(control);
    control->setChecked(checked);
}

constexpr double kMillivoltsPerVolt = 1000;

// The slider's volts to whole millivolts: 7.4 gives 7400; rounding keeps 7.3999 from becoming
// 7399.
int millivolts(const KvSlider *slider)
{
    return int(std::lround(slider->doubleValue() * kMillivoltsPerVolt));
}

double volts(int millivolts)
{
    // 7400 gives 7.4.
    return millivolts / kMillivoltsPerVolt;
}

QString voltText(double volts)
{
    // One decimal: 8.4.
    return QString::number(volts, 'f', 1);
}

} // namespace

KvToolSettingsPanel::KvToolSettingsPanel(KvServoToolLogic &logic, const KvToolLayout &layout,
                                         QWidget *parent)
    : KvBackGroundView(WhiteWithShadow, parent), logic(logic)
{
    setCornerRadius(20);
    buildIdAndDeviation(layout);
    buildLed(layout);
    buildAlarms(layout);
    buildAngles(layout);
    buildVoltages(layout);
    buildTemperature(layout);
    buildButtons(layout);
    applyTexts();
    // Last, once every control exists, so the panel starts with the logic's present settings.
    showSettings(logic.settings());
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this,
            [this](QObject *) { applyTexts(); });
}

KvToolView *KvToolSettingsPanel::titledPanel(const QRect &frame, const QString &titleKey)
{
    // The key is kept so applyTexts can retitle the panel on a language change.
    auto *panel = new KvToolView(this);
    panel->setGeometry(frame);
    titles.append({panel, titleKey});
    return panel;
}

// ---- building -------------------------------------------------------------------

void KvToolSettingsPanel::buildIdAndDeviation(const KvToolLayout &layout)
{
    // "ID" is no translation key: applyTexts shows it as it stands.
    KvToolView *idPanel = titledPanel(layout.id, QStringLiteral("ID"));
    QLabel *idCaption = KvViewInit::labelWithString(
        QStringLiteral("ID:"), idPanel, KvViewInit::systemFontOfSize(15), QColor(16, 16, 16));
    idCaption->setGeometry(40, 60, 30, 20);
    idField = new BRNumberField(idPanel);
    // Typed IDs are capped at the highest ID the settings accept.
    idField->setMax(KvServoSettings::kHighestId);
    idField->setBackgroundColor(Qt::white);
    idField->setTextColor(QColor(16, 16, 16));
    idField->setGeometry(75, 60, 60, 20);
    // Every change, by whatever means (typing, paste, an assistive tool, a
    // read, Default): the ID that is written or moved is the one shown.
    connect(idField, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (idField->keepsText(text))
            this->logic.idTextEdited(text);
    });

    KvToolView *deviationPanel = titledPanel(layout.deviation, KV_KEY("deviation"));
    deviation = valueLabel(deviationPanel,
                           QRect(0, kTitleRoom, layout.deviation.width(), kValueHeight), QString());
}

void KvToolSettingsPanel::buildLed(const KvToolLayout &layout)
{
    KvToolView *panel = titledPanel(layout.ledControl, KV_KEY("led_control"));
    const int centre = layout.ledControl.width() / 2;
    led = new KvSwitch(panel);
    // Centred across the panel, its middle at y 55.
    led->setGeometry(centre - KvSwitch::kWidth / 2, 55 - KvSwitch::kHeight / 2, KvSwitch::kWidth,
                     KvSwitch::kHeight);
    ledText = KvViewInit::labelWithString(QString(), panel);
    ledText->setGeometry(led->geometry().right() + 11, led->y(), 40, KvSwitch::kHeight);
    ledPicture = new QLabel(panel);
    ledPicture->setAlignment(Qt::AlignCenter);
    ledPicture->setGeometry(centre - kLedPictureSide / 2, led->geometry().bottom() + 26,
                            kLedPictureSide, kLedPictureSide);
    // The picture keeps this pixmap; showLed changes only its background.
    ledPicture->setPixmap(
        KvTools::pixmapNamed(QStringLiteral("ledoff"), QSize(kLedPictureSide, kLedPictureSide)));
    // Not blocked here: a user's toggle updates the picture and text at once and tells the logic.
    connect(led, &QAbstractButton::toggled, this, [this](bool on) {
        showLed(on);
        this->logic.ledToggled(on);
    });
}

void KvToolSettingsPanel::buildAlarms(const KvToolLayout &layout)
{
    KvToolView *panel = titledPanel(layout.ledAlert, KV_KEY("led_warning"));
    // The captions take what the switches leave: "Over-temperature" is long.
    constexpr int kSide = 12;
    constexpr int kCaptionSwitchGap = 6;
    // Switches right-aligned 12 from the edge; captions get the width from 12 to 6 short of them.
    const int switchX = layout.ledAlert.width() - kSide - KvSwitch::kWidth;
    int y = 55;
    // The members' addresses are looped over, so each new switch lands in overTemperature,
    // overVoltage or stall; rows sit at 55, 100 and 145.
    for (const auto &[control, key] : {std::pair(&overTemperature, KV_KEY("over_heat")),
                                       std::pair(&overVoltage, KV_KEY("over_voltage")),
                                       std::pair(&stall, KV_KEY("over_position"))}) {
        QLabel *caption = KvViewInit::labelWithString(QString(), panel);
        caption->setGeometry(kSide, y, switchX - kCaptionSwitchGap - kSide, KvSwitch::kHeight);
        // Text and font are set in applyTexts, once per language.
        captions.append({caption, key});
        *control = new KvSwitch(panel);
        (*control)->setGeometry(switchX, y, KvSwitch::kWidth, KvSwitch::kHeight);
        // Any of the three switches reports all three states together.
        connect(*control, &QAbstractButton::toggled, this, &KvToolSettingsPanel::alarmToggled);
        y += 45;
    }
}

void KvToolSettingsPanel::alarmToggled()
{
    logic.alarmsToggled(overTemperature->isChecked(), overVoltage->isChecked(), stall->isChecked());
}

void KvToolSettingsPanel::buildAngles(const KvToolLayout &layout)
{
    KvToolView *panel = titledPanel(layout.angle, KV_KEY("angle"));
    const int width = layout.angle.width();
    // 190 - 30 - 70 = 90 wide for an angle panel 190 wide.
    const int sliderWidth = width - 2 * 15 - kValueWidth;
    // Low stays below high: each slider stops one step short of the other's end.
    angleHigh = toolSlider(panel, QRect(15, 70, sliderWidth, 20), KvServoSettings::kLowestAngle + 1,
                           KvServoSettings::kHighestAngle,
                           QString::number(KvServoSettings::kHighestAngle), false);
    // The value sits right of its slider, 10 from the panel's edge.
    angleHighText = valueLabel(panel, QRect(width - 10 - kValueWidth, 70, kValueWidth, 20), {});
    angleLow = toolSlider(panel, QRect(15, 130, sliderWidth, 20), KvServoSettings::kLowestAngle,
                          KvServoSettings::kHighestAngle - 1,
                          QString::number(KvServoSettings::kLowestAngle), false);
    angleLowText = valueLabel(panel, QRect(width - 10 - kValueWidth, 130, kValueWidth, 20), {});
    // The logic gets whole degrees from each move.
    connect(angleHigh, &KvSlider::sliderAction, this,
            [this] { logic.angleHighMoved(angleHigh->integerValue()); });
    connect(angleLow, &KvSlider::sliderAction, this,
            [this] { logic.angleLowMoved(angleLow->integerValue()); });
}

void KvToolSettingsPanel::buildVoltages(const KvToolLayout &layout)
{
    KvToolView *panel = titledPanel(layout.voltage, KV_KEY("voltage"));
    // Room for the title and a value line above and below: a 215-high panel leaves 215 - 40 - 40 -
    // 10 = 125, starting at y 60.
    const int height = layout.voltage.height() - kTitleRoom - 2 * kValueHeight - 10;
    const double lowest = volts(KvServoSettings::kLowestVoltageMv);
    const double highest = volts(KvServoSettings::kHighestVoltageMv);
    // One step in volts; low stops a step below the highest and high a step above the lowest, so
    // low can stay under high.
    const double step = volts(KvServoSettings::kVoltageStepMv);
    voltageLow = toolSlider(panel, QRect(45, kTitleRoom + kValueHeight, 20, height), lowest,
                            highest - step, voltText(lowest), true);
    voltageHigh = toolSlider(panel, QRect(115, kTitleRoom + kValueHeight, 20, height),
                             lowest + step, highest, voltText(highest), true);
    voltageLow->setStep(step);
    voltageHigh->setStep(step);
    // 28 above the panel's bottom: 187 for a 215-high panel.
    const int valueY = layout.voltage.height() - kValueHeight - 8;
    voltageLowText = valueLabel(panel, QRect(20, valueY, kValueWidth, kValueHeight), {});
    voltageHighText = valueLabel(panel, QRect(90, valueY, kValueWidth, kValueHeight), {});
    connect(voltageLow, &KvSlider::sliderAction, this,
            [this] { logic.voltageLowMoved(millivolts(voltageLow)); });
    connect(voltageHigh, &KvSlider::sliderAction, this,
            [this] { logic.voltageHighMoved(millivolts(voltageHigh)); });
}

void KvToolSettingsPanel::buildTemperature(const KvToolLayout &layout)
{
    KvToolView *panel = titledPanel(layout.temperature, KV_KEY("temperature"));
    const int height = layout.temperature.height() - kTitleRoom - 2 * kValueHeight - 10;
    const int centre = layout.temperature.width() / 2;
    temperature = toolSlider(panel, QRect(centre - 10, kTitleRoom + kValueHeight, 20, height),
                             KvServoSettings::kLowestTemperature,
                             KvServoSettings::kHighestTemperature, QStringLiteral("85"), true);
    temperatureText =
        valueLabel(panel,
                   QRect(centre - kValueWidth / 2, layout.temperature.height() - kValueHeight - 8,
                         kValueWidth, kValueHeight),
                   {});
    connect(temperature, &KvSlider::sliderAction, this,
            [this] { logic.temperatureLimitMoved(temperature->integerValue()); });
}

void KvToolSettingsPanel::buildButtons(const KvToolLayout &layout)
{
    readButton =
        new KvImageTitleButton(layout.readButton, KV_KEY("read"), QStringLiteral("read"), 0, this);
    setButton =
        new KvImageTitleButton(layout.setButton, KV_KEY("set"), QStringLiteral("set"), 0, this);
    defaultButton = new KvImageTitleButton(layout.defaultButton, KV_KEY("default"),
                                           QStringLiteral("default"), 0, this);
    KvToolPress::takeAfterPress(readButton, logic, &KvServoToolLogic::readClicked);
    KvToolPress::takeAfterPress(setButton, logic, &KvServoToolLogic::setClicked);
    KvToolPress::takeAfterPress(defaultButton, logic, &KvServoToolLogic::defaultClicked);
    // The bar lies over this panel but belongs to the screen: a child's
    // repaint would redraw the whole panel with its shadow, on every tick.
    progress = new KvProgressView(parentWidget());
    placeButtons(layout);
    // Set and Read wait for the logic to enable them.
    setSetEnabled(false);
    setReadEnabled(false);
}

KvToolSettingsPanel::~KvToolSettingsPanel()
{
    // The bar belongs to the screen, not to this panel, so it is deleted here with the panel
    // rather than later with the screen.
    delete progress;
}

void KvToolSettingsPanel::placeButtons(const KvToolLayout &layout)
{
    readButton->setGeometry(layout.readButton);
    setButton->setGeometry(layout.setButton);
    defaultButton->setGeometry(layout.defaultButton);
    // Kept in panel coordinates, so each move can translate it again.
    progressFrame = layout.progress;
    placeProgress();
}

void KvToolSettingsPanel::moveEvent(QMoveEvent *event)
{
    KvBackGroundView::moveEvent(event);
    // The bar is a sibling and does not follow the panel by itself.
    placeProgress();
}

void KvToolSettingsPanel::placeProgress()
{
    // Spacious, the frame is (216, 534) in the panel, and with the panel at (5, 58) the bar lands
    // at (221, 592); raise keeps it over the panel.
    progress->setGeometry(progressFrame.translated(pos()));
    progress->raise();
}

// ---- showing --------------------------------------------------------------------

void KvToolSettingsPanel::showSettings(const KvServoSettings &settings)
{
    // The field shows the ID held, also while it has the focus; text that
    // already says it ("05") is left as typed.
    if (KvServoSettings::idOfText(idField->text()) != settings.servoId)
        idField->setText(settings.servoId ? QString::number(*settings.servoId) : QString());
    angleHigh->setDoubleValue(settings.angleHigh);
    angleLow->setDoubleValue(settings.angleLow);
    voltageLow->setDoubleValue(volts(settings.voltageLowMv));
    voltageHigh->setDoubleValue(volts(settings.voltageHighMv));
    temperature->setDoubleValue(settings.temperatureLimit);
    angleHighText->setText(QString::number(settings.angleHigh));
    angleLowText->setText(QString::number(settings.angleLow));
    // The limit texts come from the same helpers the live state uses.
    voltageLowText->setText(KvServoLiveState::voltageLimitText(settings.voltageLowMv));
    voltageHighText->setText(KvServoLiveState::voltageLimitText(settings.voltageHighMv));
    temperatureText->setText(KvServoLiveState::temperatureLimitText(settings.temperatureLimit));
    // The blocked signal skips the toggled handler, so the picture and text are updated by the
    // next call.
    setChecked(led, settings.ledOn);
    showLed(settings.ledOn);
    setChecked(overTemperature, settings.alarmOverTemperature);
    setChecked(overVoltage, settings.alarmOverVoltage);
    setChecked(stall, settings.alarmStall);
}

void KvToolSettingsPanel::showLed(bool on)
{
    // The text is always set again, since applyTexts calls this after a language change.
    ledText->setText(KvLocalized(on ? KV_KEY("led_state_on") : KV_KEY("led_state_off")));
    // Every slider move shows the settings; a style sheet set again re-polishes.
    if (ledShown == on)
        return;
    ledShown = on;
    ledPicture->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 10px; }")
                                  .arg((on ? kOrange : kLedOffGrey).name()));
}

void KvToolSettingsPanel::showDeviation(const QString &text)
{
    deviation->setText(text);
}

void KvToolSettingsPanel::setSetEnabled(bool enabled)
{
    setButton->setUsable(enabled);
}

void KvToolSettingsPanel::setReadEnabled(bool enabled)
{
    readButton->setUsable(enabled);
}

void KvToolSettingsPanel::showWriteStarted()
{
    // Completion is held while the write runs and released in showWriteEnded; the bar starts at
    // 0.1.
    progress->setCompletionHeld(true);
    progress->setPro(0.1);
}

void KvToolSettingsPanel::showWriteEnded(bool taken)
{
    // A write the servo did not take ends the run first: released at its
    // full length, the bar would say done.
    if (!taken)
        progress->setPro(0);
    progress->setCompletionHeld(false);
}

void KvToolSettingsPanel::lockForMotorMode(bool locked)
{
    // Read and Set are left to setReadEnabled and setSetEnabled.
    idField->setEnabled(!locked);
    defaultButton->setUsable(!locked);
}

void KvToolSettingsPanel::applyTexts()
{
    for (const auto &[panel, key] : std::as_const(titles))
        panel->lableTitle->setText(key == QStringLiteral("ID") ? key : KvLocalized(key));
    for (const auto &[label, key] : std::as_const(captions)) {
        label->setText(KvLocalized(key));
        // Translations differ in length, so each caption's font is fitted to its width again, from
        // size 13, height left free.
        KvViewInit::fitLabelFont(label, kCaptionFontSize, QSize(label->width(), QWIDGETSIZE_MAX));
    }
    // Rewrites the LED's state text in the new language; the picture's style stays as it is.
    showLed(led->isChecked());
    idField->setAccessibleName(QStringLiteral("ID"));
    angleHigh->setAccessibleName(KvLocalized(KV_KEY("angle_max")));
    angleLow->setAccessibleName(KvLocalized(KV_KEY("angle_min")));
    voltageLow->setAccessibleName(KvLocalized(KV_KEY("voltage_min")));
    voltageHigh->setAccessibleName(KvLocalized(KV_KEY("voltage_max")));
    temperature->setAccessibleName(KvLocalized(KV_KEY("temperature")));
    led->setAccessibleName(KvLocalized(KV_KEY("led_control")));
    overTemperature->setAccessibleName(KvLocalized(KV_KEY("over_heat")));
    overVoltage->setAccessibleName(KvLocalized(KV_KEY("over_voltage")));
    stall->setAccessibleName(KvLocalized(KV_KEY("over_position")));
}
