#pragma once

#include "Api/BoardLimits.h"
#include "Classes/Model/KvServoControl.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <chrono>

class KvSlider;
class KvSliderTextFieldViewDelegate;
class KvTextField;
class QLabel;
class QPropertyAnimation;
class UILabel;

// One servo row of the action console: the servo's position (a slider and
// its number) and its deviation (a small slider and its number). Each slider
// and its text follow each other both ways; only what the user does on a
// slider goes to the delegate. The user can drag the row by its background
// anywhere inside its panel (a KvCenterView); the first frame set on the row
// is its home, where reSetFrame takes it back (its screen calls it on its
// console's KvRefreshSliderTextFieldNotification).
class KvSliderTextFieldView : public QWidget, public KvServoControl
{
    Q_OBJECT
    Q_PROPERTY(qreal rotation READ rotation WRITE setRotation)

public:
    // What the delegate is told moved.
    static constexpr int kDeviationType = 0;
    static constexpr int kPositionType = 1;

    static constexpr int kPositionMinimum = BoardLimits::kLowestPosition;
    static constexpr int kPositionMaximum = BoardLimits::kHighestPosition;
    static constexpr int kPositionInitial = BoardLimits::kMiddlePosition;

    // Measures of the row.
    static constexpr QSize kRowSize{110, 76};
    static constexpr qreal kCornerRadius = 10;
    static constexpr int kTitleHeight = 17;
    static constexpr QRect kSliderFrame{2, kTitleHeight, 106, 24};
    static constexpr QSize kNumberSize{45, 16};
    static constexpr int kNumberGap = 8; // from the position slider down to its number
    static constexpr QSize kSliderSmallSize = kNumberSize;
    static constexpr int kLableSmallHeight = 14;
    static constexpr int kTitleFontSize = 13;
    static constexpr qreal kPositionFontSize = 11.5;
    static constexpr int kDeviationFontSize = 10;
    static inline const QColor kBackgroundColor{255, 177, 70};
    static inline const QColor kTitleColor{64, 64, 64};

    // The shake: a turn through these angles (radians, counter-clockwise on
    // screen) in even steps, once.
    static constexpr qreal kShakeAngles[] = {-0.1309, 0.1309, -0.1309};
    static constexpr std::chrono::milliseconds kShakeDuration{250};

    // Where the controls sit inside a row.
    static QRect titleFrame();
    static QRect sliderFrame() { return kSliderFrame; }
    static QRect textFieldFrame();
    static QRect sliderSmallFrame();
    static QRect lableSmallFrame();

    // tag is textField's: KvTags::kTagServoFieldBase + the servo ID.
    KvSliderTextFieldView(int tag, const QString &title, KvSliderTextFieldViewDelegate *delegate,
                          QWidget *parent = nullptr);

    QLabel *title = nullptr;
    KvSlider *slider = nullptr;
    KvTextField *textField = nullptr;
    KvSlider *sliderSmall = nullptr;
    UILabel *lableSmall = nullptr;
    // Not owned; the console, which outlives its rows.
    KvSliderTextFieldViewDelegate *delegate = nullptr;
    // Where inside the row the pointer took hold of it for the last drag.
    QPointF point1;

    int servoId() const;

    // KvServoControl. A row counts as hidden only when it was hidden
    // explicitly: a row of a window not shown yet takes part.
    bool isHidden() const override;
    QString positionText() const override;
    QPointF frameOrigin() const override;

    // The texts; each moves its slider and tells the delegate nothing.
    void setPositionText(const QString &text);
    void setDeviationText(const QString &text);
    QString deviationText() const;
    // The same by name: "textField.stringValue", "slider.stringValue",
    // "lableSmall.stringValue" or "sliderSmall.stringValue". Returns whether
    // the name is one of these; an unknown name changes nothing.
    bool setValueForKeyPath(const QString &keyPath, const QString &value);

    // Sets the frame; the first frame set becomes orginFrame.
    void setFrame(const QRect &frame);
    QRect orginFrame() const { return homeFrame; }
    // Back to orginFrame; the panel then fits its rows again.
    void reSetFrame();

    // True plays the shake once; false stops it.
    bool shake() const { return shaking; }
    void setShake(bool shake);
    // The shake, made on first use; it animates rotation.
    QPropertyAnimation *animationShake();
    bool isShaking() const;
    // The turn drawn now, in radians.
    qreal rotation() const { return turn; }
    void setRotation(qreal rotation);

    // The action of both sliders: writes the value into the slider's text
    // and tells the delegate.
    void click(KvSlider *sender);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void makeControls(int tag, const QString &titleText);
    void linkValues();
    void applyAccessibleNames();
    void applyLabelNames();
    QString positionName() const;
    QString deviationName() const;
    void endShake();
    void fitPanel();

    QRect homeFrame;
    bool hasHome = false;
    bool dragging = false;
    bool shaking = false;
    // Set while a text moves its slider, so that the slider does not write
    // its own form of the number back over the text.
    bool followingText = false;
    qreal turn = 0;
    QPropertyAnimation *shakeAnimation = nullptr;
};
