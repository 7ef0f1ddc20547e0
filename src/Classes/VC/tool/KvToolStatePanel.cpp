/*
 * Shows the servo's last-read voltage, temperature and position as three gauges, each with a
 * caption and a coloured value field under it, and sizes them to the panel's height. The
 * constructor makes the gauges, the captions and the fields. showLiveState writes one state into
 * fields and gauges alike. resizeEvent lays everything out again through placeValues. applyTexts
 * sets the title, captions and accessible names, and runs again on each language change. Captions
 * are kept in the order temperature, voltage, position, and placeValues finds them by that index.
 */
#include "KvToolStatePanel.h"

#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/Logic/tool/KvServoLiveState.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/gauge/KvDashBoardPostionView.h"
#include "Classes/View/gauge/KvDashBoardTemperatureView.h"
#include "Classes/View/gauge/KvDashBoardView.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {

constexpr QSize kValueSize{70, 22};
constexpr int kCaptionWidth = 150;
constexpr int kCaptionHeight = 20;
constexpr int kDialSide = 200;
constexpr int kVoltageDialTop = 100;
constexpr int kPositionDialTop = 70;
constexpr int kThermometerTop = 50;
constexpr int kThermometerWidth = 50;
constexpr int kEdge = 5;
// At full size the figures end 300 down; the captions reach 17 up into the
// dials' empty corners, the values follow 25 below the captions, and 10
// are left under them.
constexpr int kFiguresBottom = kVoltageDialTop + kDialSide;
constexpr int kCaptionRise = 17;
constexpr int kValueBelowCaption = 25;
// Works out to 25 + 22 + 10 - 17 = 40, so with the figures ending at 300 the full-size panel is
// 340 high.
constexpr int kRoomUnderFigures = kValueBelowCaption + kValueSize.height() + 10 - kCaptionRise;

// Rounds to the nearest pixel: 200 at scale 0.85 gives 170.
int scaled(int length, double scale)
{
    return int(std::lround(length * scale));
}

} // namespace

KvToolStatePanel::KvToolStatePanel(QWidget *parent) : KvToolView(parent)
{
    setBackColor(Qt::white);
    voltageDial = new KvDashBoardView(this);
    thermometer = new KvDashBoardTemperatureView(this);
    positionDial = new KvDashBoardPostionView(this);
    // This order fixes each caption's index in captions (0 temperature, 1 voltage, 2 position),
    // which placeValues relies on.
    for (const QString &key :
         {KV_KEY("cur_temperature"), KV_KEY("cur_voltage"), KV_KEY("cur_position")}) {
        QLabel *caption = KvViewInit::labelWithString(QString(), this);
        caption->setAlignment(Qt::AlignCenter);
        captions.append({caption, key});
    }
    temperature = valueField(QColor(187, 187, 187), QStringLiteral("0℃"));
    voltage = valueField(QColor(249, 144, 0), QStringLiteral("0.0V"));
    position = valueField(QColor(254, 210, 46), QStringLiteral("0"));
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this,
            [this](QObject *) { applyTexts(); });
    // The captions start empty, so the first texts are set here rather than waiting for a language
    // change.
    applyTexts();
}

QLabel *KvToolStatePanel::valueField(const QColor &color, const QString &text)
{
    auto *field = new QLabel(text, this);
    field->setAlignment(Qt::AlignCenter);
    // The radius is half the 22-pixel field height, so the field's ends are fully round.
    field->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1;"
                                        " border-radius: 11px; }")
                             .arg(color.name()));
    field->resize(kValueSize);
    return field;
}

void KvToolStatePanel::showLiveState(const KvServoLiveState &state)
{
    temperature->setText(state.temperatureText());
    voltage->setText(state.voltageText());
    position->setText(state.positionText());
    // Each gauge gets the number to draw and the same text its field shows.
    voltageDial->showValue(state.voltage, state.voltageText());
    positionDial->showValue(state.position, state.positionText());
    thermometer->showValue(state.temperature, state.temperatureText());
}

void KvToolStatePanel::resizeEvent(QResizeEvent *event)
{
    KvToolView::resizeEvent(event);
    placeValues();
}

// The voltage dial on the left, the thermometer in the middle, the position
// dial on the right; each one's caption and value on one row under them.
// A panel lower than the full 340 gets smaller figures.
void KvToolStatePanel::placeValues()
{
    // Height 255 gives (255 - 40) / 300 ≈ 0.717, so dials become 143 square. Height 100 would give
    // 0.2 and is held at 0.5. Height 400 is held at 1.0.
    const double scale =
        std::clamp(double(height() - kRoomUnderFigures) / kFiguresBottom, 0.5, 1.0);
    const int dial = scaled(kDialSide, scale);
    voltageDial->setGeometry(kEdge, scaled(kVoltageDialTop, scale), dial, dial);
    const int thermometerWidth = scaled(kThermometerWidth, scale);
    // The thermometer keeps its picture's aspect ratio; integer division drops any fraction.
    const int thermometerHeight = thermometerWidth *
                                  KvDashBoardTemperatureView::kPictureSize.height() /
                                  KvDashBoardTemperatureView::kPictureSize.width();
    thermometer->setGeometry((width() - thermometerWidth) / 2, scaled(kThermometerTop, scale),
                             thermometerWidth, thermometerHeight);
    positionDial->setGeometry(width() - kEdge - dial, scaled(kPositionDialTop, scale), dial, dial);
    // Only the figures scale; the rise and gap stay fixed. At full size captions sit at 283 and
    // values at 308, ending at 330 with 10 left below.
    const int captionTop = scaled(kFiguresBottom, scale) - kCaptionRise;
    const int valueTop = captionTop + kValueBelowCaption;
    // captions are temperature, voltage, position
    const QList<std::pair<QWidget *, int>> columns{
        {voltageDial, 1}, {thermometer, 0}, {positionDial, 2}};
    const QList<QLabel *> values{voltage, temperature, position};
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // Each caption and value is centred on its figure's column, the caption found through the
        // index stored beside the figure.
        const int centre = columns[i].first->geometry().center().x() + 1;
        captions[columns[i].second].first->setGeometry(centre - kCaptionWidth / 2, captionTop,
                                                       kCaptionWidth, kCaptionHeight);
        values[i]->move(centre - kValueSize.width() / 2, valueTop);
    }
}

void KvToolStatePanel::applyTexts()
{
    lableTitle->setText(KvLocalized(KV_KEY("read_status")));
    for (const auto &[label, key] : std::as_const(captions))
        label->setText(KvLocalized(key));
    for (const auto &[widgets, key] :
         {std::pair(QList<QWidget *>{temperature, thermometer}, KV_KEY("cur_temperature")),
          std::pair(QList<QWidget *>{voltage, voltageDial}, KV_KEY("cur_voltage")),
          std::pair(QList<QWidget *>{position, positionDial}, KV_KEY("cur_position"))}) {
        // A value field and its gauge share one accessible name, the caption's text for that
        // quantity.
        for (QWidget *widget : widgets)
            widget->setAccessibleName(KvLocalized(key));
    }
}
