#include "KvToolTestPanel.h"

#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Base/NumberText.h"
#include "Classes/Logic/KvServoToolLogic.h"
#include "Classes/View/editbox/BRNumberField.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/factory/KvViewInitSliders.h"
#include "Classes/View/segmented/KvSegmentedControl.h"
#include "Classes/View/slider/KvSlider.h"
#include "Classes/View/slider/KvSpeedSlider.h"

#include <QLabel>
#include <QSignalBlocker>

namespace {

const QColor kFieldYellow{254, 210, 46};
const QColor kFieldText{87, 87, 87};
constexpr int kInset = 15;
constexpr int kPanelBorder = 5;
constexpr int kSelectorTop = 45;
constexpr int kRowsTop = 90;
constexpr int kRowHeight = 70;
constexpr int kFieldWidth = 50;
constexpr int kFieldHeight = 20;

void showSilently(BRNumberField *field, int value)
{
    const QSignalBlocker quiet(field);
    field->setText(QString::number(value));
}

} // namespace

KvToolTestPanel::KvToolTestPanel(KvServoToolLogic &logic, QWidget *parent)
    : KvToolView(parent), logic(logic)
{
    selector = new KvSegmentedControl(this);
    selector->setTitles({KV_KEY("servo_mode"), KV_KEY("motor_mode")});
    selector->setDelegate(this);
    row(this, kRowsTop, KV_KEY("time"), timeField, timeSlider, 0,
        KvServoToolLogic::kLongestTestTimeMs);
    row(this, kRowsTop + kRowHeight, KV_KEY("position"), positionField, positionSlider, 0, 1000);
    speedPanel = new QWidget(this);
    speedPanel->setAutoFillBackground(true);
    QPalette palette = speedPanel->palette();
    palette.setColor(QPalette::Window, QColor(232, 232, 232));
    speedPanel->setPalette(palette);
    row(speedPanel, 0, KV_KEY("speed"), speedField, speedSlider, -KvServoToolLogic::kFastestSpeed,
        KvServoToolLogic::kFastestSpeed);
    speedPanel->hide();

    connect(timeSlider, &KvSlider::sliderAction, this, [this] {
        showSilently(timeField, timeSlider->integerValue());
        this->logic.testTimeChanged(timeSlider->integerValue());
    });
    connect(timeField, &QLineEdit::returnPressed, this, [this] {
        if (!this->logic.mayTakeField())
            return;
        timeSlider->setStringValue(timeField->text());
        this->logic.testTimeChanged(timeSlider->integerValue());
    });
    connect(positionSlider, &KvSlider::sliderAction, this, [this] {
        showSilently(positionField, positionSlider->integerValue());
        this->logic.testPositionChanged(positionSlider->integerValue());
    });
    connect(positionField, &QLineEdit::returnPressed, this, [this] {
        if (!this->logic.mayTakeField())
            return;
        positionSlider->setStringValue(positionField->text());
        this->logic.testPositionChanged(positionSlider->integerValue());
    });
    connect(speedSlider, &KvSlider::sliderAction, this, [this] {
        showSilently(speedField, speedSlider->integerValue());
        this->logic.speedChanged(speedSlider->integerValue());
    });
    // The field takes no minus sign; Return sends the slider's speed, which
    // the field shows, so a negative speed set by the slider stays negative.
    connect(speedField, &QLineEdit::returnPressed, this, [this] {
        if (!this->logic.mayTakeField())
            return;
        if (NumberText::leadingInt(speedField->text()) != std::abs(speedSlider->integerValue()))
            speedSlider->setStringValue(speedField->text());
        this->logic.speedChanged(speedSlider->integerValue());
    });
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this,
            [this](QObject *) { applyTexts(); });
    applyTexts();
}

void KvToolTestPanel::row(QWidget *parent, int y, const QString &key, BRNumberField *&field,
                          KvSlider *&slider, int minimum, int maximum)
{
    QLabel *caption = KvViewInit::labelWithString(QString(), parent);
    caption->setGeometry(parent == this ? kInset : kInset - kPanelBorder, y, 120, kFieldHeight);
    captions.append({caption, key});
    field = new BRNumberField(parent);
    field->setMax(quint64(maximum));
    field->setText(QStringLiteral("0"));
    field->setBackgroundColor(kFieldYellow);
    field->setTextColor(kFieldText);
    std::unique_ptr<KvSlider> made = KvViewInit::initSlider(
        QRect(kInset, y + kFieldHeight + 10, 200, 20), minimum, maximum, QStringLiteral("0"),
        false, 0, std::make_unique<KvSpeedSlider>());
    made->setParent(parent);
    slider = made.release();
}

void KvToolTestPanel::resizeEvent(QResizeEvent *event)
{
    KvToolView::resizeEvent(event);
    placeRows();
}

void KvToolTestPanel::placeRows()
{
    selector->move((width() - selector->width()) / 2, kSelectorTop);
    for (auto [field, slider] : {std::pair(timeField, timeSlider),
                                 std::pair(positionField, positionSlider),
                                 std::pair(speedField, speedSlider)}) {
        // The speed row lies in the speed panel, which starts kPanelBorder in.
        const int x = field->parentWidget() == speedPanel ? kInset - kPanelBorder : kInset;
        const int rowWidth = width() - 2 * kInset;
        field->setGeometry(x + rowWidth - kFieldWidth, slider->y() - kFieldHeight - 10, kFieldWidth,
                           kFieldHeight);
        slider->setGeometry(x, slider->y(), rowWidth, slider->height());
    }
    // Inside the panel's rounded border, over the time and position rows.
    speedPanel->setGeometry(kPanelBorder, kRowsTop, width() - 2 * kPanelBorder,
                            height() - kRowsTop - 2 * kPanelBorder - 10);
}

void KvToolTestPanel::selectTitleIndex(int index)
{
    if (!logic.selectMode(index))
        selector->setIndex(logic.inMotorMode() ? 1 : 0);
}

void KvToolTestPanel::showMotorMode(bool on)
{
    speedPanel->setVisible(on);
    if (selector->index() != (on ? 1 : 0)) {
        selector->setIndex(on ? 1 : 0);
        selector->update();
    }
}

void KvToolTestPanel::showSpeed(int speed)
{
    showSilently(speedField, speed);
    speedSlider->setDoubleValue(speed);
}

void KvToolTestPanel::applyTexts()
{
    lableTitle->setText(KvLocalized(KV_KEY("servo_test")));
    for (const auto &[label, key] : std::as_const(captions))
        label->setText(KvLocalized(key));
    timeField->setAccessibleName(KvLocalized(KV_KEY("time")));
    timeSlider->setAccessibleName(KvLocalized(KV_KEY("time")));
    positionField->setAccessibleName(KvLocalized(KV_KEY("position")));
    positionSlider->setAccessibleName(KvLocalized(KV_KEY("position")));
    speedField->setAccessibleName(KvLocalized(KV_KEY("speed")));
    speedSlider->setAccessibleName(KvLocalized(KV_KEY("speed")));
}
