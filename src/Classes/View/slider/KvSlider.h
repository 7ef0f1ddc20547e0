#pragma once

#include "KvSliderCell.h"

#include <QAbstractSlider>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <functional>
#include <memory>

// The program's slider: a QAbstractSlider drawn by a replaceable paint style
// (its cell) that tracks the pointer itself. A press steps the value toward
// the pointer, once at once and then repeatedly while the button is held
// still; a drag makes the value follow the pointer.
//
// Values may have decimals (a voltage from 4.5 to 14.0 by 0.1): the integer
// value of QAbstractSlider counts ticks of 1 / valueScale(), where the scale
// is the smallest power of ten that makes the range and the step whole.
// Sliders with whole ranges and steps have a scale of 1, so value() is the
// value itself. Use doubleValue() and the other double operations otherwise.
//
// sliderAction() is sent for every change the user makes, by pointer,
// keyboard, wheel or assistive technology, and never for a value the program
// sets (setValue, setDoubleValue, setStringValue).
class KvSlider : public QAbstractSlider
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kHoldDelay{500};
    static constexpr std::chrono::milliseconds kHoldRepeat{100};

    explicit KvSlider(QWidget *parent = nullptr);

    // The paint style; never null (the plain style when none was given).
    KvSliderCell &cell() const { return *paintCell; }
    void setCell(std::unique_ptr<KvSliderCell> cell);

    // The amount one press step, key press or assistive increase moves by.
    double step() const { return stepValue; }
    void setStep(double step);

    // Whether the pointer has been dragged or released since the last press.
    bool move() const { return moved; }
    using QAbstractSlider::move; // the widget's own move(x, y) stays usable

    bool isVertical() const { return orientation() == Qt::Vertical; }
    void setVertical(bool vertical);

    double minValue() const;
    double maxValue() const;
    void setMinValue(double minimum);
    void setMaxValue(double maximum);
    int valueScale() const { return scale; }

    double doubleValue() const;
    int integerValue() const;    // the value without its decimals
    QString stringValue() const; // "500", "4.6"
    void setDoubleValue(double value);
    // Takes the number at the start of text ("85 ℃" is 85); 0 when none.
    void setStringValue(const QString &text);

    // A value chosen by the user by other means than the slider's own events
    // (assistive technology): set like the program would, and announced.
    void setValueByUser(double value);

    // What the paint style is told about the slider as it stands.
    KvSliderCell::Control cellControl() const;

    // An accessible name that is made again on every language change.
    void setLocalizedAccessibleName(std::function<QString()> name);

    // The value under a pointer position: from the minimum at the left (or
    // bottom) edge to the maximum at the right (or top) edge, clamped.
    static double pointerValue(double position, double length, double minimum, double maximum,
                               bool vertical);
    // (value - minimum) / (maximum - minimum); 0 for an empty range.
    static double fraction(double value, double minimum, double maximum);

    // The press-and-hold delays, shortened by tests.
    static void setHoldDelay(std::chrono::milliseconds delay);
    static void setHoldRepeat(std::chrono::milliseconds interval);

Q_SIGNALS:
    void sliderAction(KvSlider *slider);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    double pointerValue(const QPointF &position) const;
    int ticks(double value) const;
    void adoptScale(int needed);
    void stepTowardPointer();
    void holdTimeout();
    bool anotherWindowHasThePointer() const;
    void watchWindow(bool watch);
    // Ends a press or drag: no more steps, no more following the pointer.
    void endTracking();
    // Runs a change the user asked for; announces it when it changed the value.
    template <typename Change> void userChange(Change &&change);

    std::unique_ptr<KvSliderCell> paintCell;
    double stepValue = 1.0;
    int scale = 1;
    bool moved = true;
    QPointF pressPoint;
    QTimer holdTimer;
    QPointer<QWindow> watchedWindow; // while the button is held
    std::function<QString()> accessibleNameSource;

    static std::chrono::milliseconds holdDelay;
    static std::chrono::milliseconds holdRepeat;
};
