#pragma once

#include "Classes/View/segmented/KvSegmentedControlDelegate.h"
#include "Classes/View/toolbackground/KvToolView.h"

#include <functional>

class BRNumberField;
class KvSegmentedControl;
class KvServoToolLogic;
class KvSlider;
class QLabel;

// The servo tool's test panel: in servo mode a time and a position, each a
// slider with its field, the position sent to the servo as it changes; in
// motor mode (the selector's second segment) the speed panel over them.
class KvToolTestPanel : public KvToolView, public KvSegmentedControlDelegate
{
    Q_OBJECT
public:
    KvToolTestPanel(KvServoToolLogic &logic, QWidget *parent);

    KvSegmentedControl *sege() const { return selector; }
    KvSlider *sliderTime() const { return timeSlider; }
    KvSlider *sliderPostion() const { return positionSlider; }
    KvSlider *sliderSpeed() const { return speedSlider; }
    BRNumberField *textDebuggingtime() const { return timeField; }
    BRNumberField *textDebuggingPostion() const { return positionField; }
    BRNumberField *textSpeed() const { return speedField; }
    QWidget *viewMotorSpeed() const { return speedPanel; }

    // The selector picked a mode; one the logic refuses is undone.
    void selectTitleIndex(int index) override;
    void showMotorMode(bool on);
    void showSpeed(int speed);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void bind(BRNumberField *field, KvSlider *slider, std::function<void(int)> taken,
              std::function<void(int)> sent);
    // A caption, a field and a slider under it, in parent at row y.
    void row(QWidget *parent, int y, const QString &key, BRNumberField *&field, KvSlider *&slider,
             int minimum, int maximum);
    void placeRows();
    void applyTexts();

    KvServoToolLogic &logic;
    KvSegmentedControl *selector = nullptr;
    QList<QPair<QLabel *, QString>> captions;
    BRNumberField *timeField = nullptr;
    KvSlider *timeSlider = nullptr;
    BRNumberField *positionField = nullptr;
    KvSlider *positionSlider = nullptr;
    QWidget *speedPanel = nullptr;
    BRNumberField *speedField = nullptr;
    KvSlider *speedSlider = nullptr;
};
