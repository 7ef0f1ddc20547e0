#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QRectF>

// A toggle switch: a rounded track with a round knob that sits right and
// turns the track orange while checked. Clicks toggle it; clicked(checked)
// carries the new state.
class KvSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int kWidth = 34;
    static constexpr int kHeight = 20;
    static constexpr qreal kKnobInset = 2;
    static inline const QColor kOffTrack{187, 187, 187};
    static inline const QColor kOnTrack{255, 152, 0};
    static inline const QColor kKnob{255, 255, 255};

    // The knob inside a switch of the given size.
    static QRectF knobRect(const QSizeF &size, bool checked);

    explicit KvSwitch(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool keyboardFocus = false;
};
