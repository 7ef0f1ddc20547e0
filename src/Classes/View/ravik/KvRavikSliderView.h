#pragma once

#include "Classes/View/slider/KvSliderTextFieldView.h"

class KvRavikLabelView;

// One servo control of the robot servo map: a servo row (position and
// deviation, each slider tied to its number, every move told to the
// delegate) laid out for the map, with the two directions the servo turns
// in at its sides. It stays where the map puts it; a press brings it to
// the front of the map, and the picture shows through its background.
class KvRavikSliderView : public KvSliderTextFieldView
{
    Q_OBJECT
public:
    static constexpr QRect kLeftLabelFrame{2, 35, 18, 36};
    static constexpr QRect kRightLabelFrame{88, 35, 18, 36};
    static constexpr QRect kMapSliderFrame{2, 17, 106, 17};
    static constexpr QRect kMapTextFieldFrame{33, 42, 45, 16};
    static constexpr QRect kMapSliderSmallFrame{48, 60, 38, 16};
    static constexpr QRect kMapLableSmallFrame{18, 61, 32, 14};
    static constexpr qreal kBackgroundOpacity = 0.8;

    // tag is textField's: KvTags::kTagServoFieldBase + the servo ID.
    KvRavikSliderView(int tag, const QString &titleText, KvSliderTextFieldViewDelegate *delegate,
                      const QString &leftTitle, const QString &rightTitle,
                      QWidget *parent = nullptr);

    KvRavikLabelView *left = nullptr;
    KvRavikLabelView *right = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
