#include "KvToolStatePanel.h"

#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/Logic/KvServoLiveState.h"
#include "Classes/View/factory/KvViewInit.h"

#include <QLabel>

namespace {

constexpr QSize kValueSize{70, 22};
constexpr int kCaptionWidth = 150;
constexpr int kRowTop = 60;

} // namespace

KvToolStatePanel::KvToolStatePanel(QWidget *parent) : KvToolView(parent)
{
    setBackColor(Qt::white);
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
    applyTexts();
}

QLabel *KvToolStatePanel::valueField(const QColor &color, const QString &text)
{
    auto *field = new QLabel(text, this);
    field->setAlignment(Qt::AlignCenter);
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
}

void KvToolStatePanel::resizeEvent(QResizeEvent *event)
{
    KvToolView::resizeEvent(event);
    placeValues();
}

// Three columns across the panel: voltage, temperature, position.
void KvToolStatePanel::placeValues()
{
    const int column = width() / 3;
    const QList<QLabel *> values{voltage, temperature, position};
    const QList<int> order{1, 0, 2}; // captions are temperature, voltage, position
    for (int i = 0; i < 3; ++i) {
        const int centre = column * i + column / 2;
        QLabel *caption = captions[order[i]].first;
        caption->setGeometry(centre - kCaptionWidth / 2, kRowTop, kCaptionWidth, 20);
        values[i]->move(centre - kValueSize.width() / 2, kRowTop + 30);
    }
}

void KvToolStatePanel::applyTexts()
{
    lableTitle->setText(KvLocalized(KV_KEY("read_status")));
    for (const auto &[label, key] : std::as_const(captions))
        label->setText(KvLocalized(key));
    temperature->setAccessibleName(KvLocalized(KV_KEY("cur_temperature")));
    voltage->setAccessibleName(KvLocalized(KV_KEY("cur_voltage")));
    position->setAccessibleName(KvLocalized(KV_KEY("cur_position")));
}
