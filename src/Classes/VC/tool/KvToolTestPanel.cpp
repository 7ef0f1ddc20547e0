#include "KvToolTestPanel.h"

#include "Api/BoardLimits.h"
#include "Base/BundleEx.h"
#include "Base/KvAfterInput.h"
#include "Base/KvNotificationCenter.h"
#include "Base/NumberText.h"
#include "Classes/Logic/tool/KvServoToolLogic.h"
#include "Classes/View/editbox/BRNumberField.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/factory/KvViewInitSliders.h"
#include "Classes/View/segmented/KvSegmentedControl.h"
#include "Classes/View/slider/KvSlider.h"
#include "Classes/View/slider/KvSpeedSlider.h"

#include <QLabel>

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

} // namespace

KvToolTestPanel::KvToolTestPanel(KvServoToolLogic &logic, QWidget *parent)
    : KvToolView(parent), logic(logic)
{
    selector = new KvSegmentedControl(this);
    selector->setTitles({KV_KEY("servo_mode"), KV_KEY("motor_mode")});
    selector->setDelegate(this);
    row(this, kRowsTop, KV_KEY("time"), timeField, timeSlider, 0,
        KvServoMotion::kLongestTestTimeMs);
    row(this, kRowsTop + kRowHeight, KV_KEY("position"), positionField, positionSlider,
        BoardLimits::kLowestPosition, BoardLimits::kHighestPosition);
    speedPanel = new QWidget(this);
    speedPanel->setAutoFillBackground(true);
    QPalette palette = speedPanel->palette();
    palette.setColor(QPalette::Window, QColor(232, 232, 232));
    speedPanel->setPalette(palette);
    row(speedPanel, 0, KV_KEY("speed"), speedField, speedSlider, -KvServoMotion::kFastestSpeed,
        KvServoMotion::kFastestSpeed);
    speedPanel->hide();

    // The time is taken, not sent: a move uses the time shown at that moment.
    const auto takeTime = [this](int ms) { this->logic.motion().testTimeChanged(ms); };
    bind(timeField, timeSlider, takeTime, nullptr);
    bind(positionField, positionSlider, nullptr,
         [this](int position) { this->logic.motion().testPositionChanged(position); });
    bind(speedField, speedSlider, nullptr,
         [this](int speed) { this->logic.motion().speedChanged(speed); });
    this->logic.motion().testTimeChanged(NumberText::leadingInt(timeField->text()));
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this,
            [this](QObject *) { applyTexts(); });
    applyTexts();
}

// The field and the slider are two ways to edit one value: each change of
// either, by whatever means (typing, paste, an assistive tool, a drag),
// shows in the other and reaches taken. A slider move is sent at once,
// a field's value when Return confirms it (both through sent).
void KvToolTestPanel::bind(BRNumberField *field, KvSlider *slider, std::function<void(int)> taken,
                           std::function<void(int)> sent)
{
    connect(field, &QLineEdit::textChanged, this, [field, slider, taken](const QString &text) {
        if (!field->keepsText(text))
            return;
        slider->setStringValue(text);
        if (taken)
            taken(NumberText::leadingInt(text));
    });
    connect(slider, &KvSlider::sliderAction, this, [field, slider, sent] {
        field->setText(QString::number(slider->integerValue()));
        if (sent)
            sent(slider->integerValue());
    });
    // What Return asks is done once the key's handler has returned: a
    // message it needs does not open inside it.
    connect(field, &QLineEdit::returnPressed, this, [this, field, sent] {
        KvTools::afterInput(this, [this, field, sent] {
            if (!logic.mayTakeField() || !sent)
                return;
            sent(NumberText::leadingInt(field->text()));
        });
    });
}

void KvToolTestPanel::row(QWidget *parent, int y, const QString &key, BRNumberField *&field,
                          KvSlider *&slider, int minimum, int maximum)
{
    QLabel *caption = KvViewInit::labelWithString(QString(), parent);
    caption->setGeometry(parent == this ? kInset : kInset - kPanelBorder, y, 120, kFieldHeight);
    captions.append({caption, key});
    field = new BRNumberField(parent);
    field->setMax(quint64(maximum));
    field->setMin(minimum);
    field->setText(QStringLiteral("0"));
    field->setBackgroundColor(kFieldYellow);
    field->setTextColor(kFieldText);
    std::unique_ptr<KvSlider> made =
        KvViewInit::initSlider(QRect(kInset, y + kFieldHeight + 10, 200, 20), minimum, maximum,
                               QStringLiteral("0"), false, 0, std::make_unique<KvSpeedSlider>());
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
    for (auto [field, slider] :
         {std::pair(timeField, timeSlider), std::pair(positionField, positionSlider),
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

// Taken once the press has returned: a refusal or a warning opens a message.
void KvToolTestPanel::selectTitleIndex(int index)
{
    KvTools::afterInput(this, [this, index] {
        if (!logic.motion().selectMode(index))
            selector->setIndex(logic.motion().inMotorMode() ? 1 : 0);
    });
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
    speedField->setText(QString::number(speed));
}

void KvToolTestPanel::applyTexts()
{
    lableTitle->setText(KvLocalized(KV_KEY("servo_test")));
    for (const auto &[label, key] : std::as_const(captions))
        label->setText(KvLocalized(key));
    // The field and the slider of one value are told apart.
    timeField->setAccessibleName(KvLocalized(KV_KEY("time_field")));
    timeSlider->setAccessibleName(KvLocalized(KV_KEY("time_slider")));
    positionField->setAccessibleName(KvLocalized(KV_KEY("position_field")));
    positionSlider->setAccessibleName(KvLocalized(KV_KEY("position_slider")));
    speedField->setAccessibleName(KvLocalized(KV_KEY("speed_field")));
    speedSlider->setAccessibleName(KvLocalized(KV_KEY("speed_slider")));
}
