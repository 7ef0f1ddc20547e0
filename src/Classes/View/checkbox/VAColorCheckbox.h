#pragma once

#include <QCheckBox>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>

// A check box drawn in the house colours: a grey outline when off, an
// orange box with a white tick when on or mixed.
class VAColorCheckbox : public QCheckBox
{
    Q_OBJECT
public:
    static constexpr qreal kBoxSize = 12;
    static constexpr qreal kBoxLeft = 1;
    static constexpr qreal kBoxBottom = 4; // above the bottom edge
    static constexpr qreal kOffRadius = 1;
    static constexpr qreal kOnRadius = 2;
    static constexpr qreal kTitleX = 21;
    static constexpr int kTitleFontSize = 12;
    static inline const QColor kOffColor{187, 187, 187};
    static inline const QColor kOnColor{255, 152, 0};
    static inline const QColor kTickColor{255, 255, 255};
    static inline const QColor kTitleColor{16, 16, 16};

    // The box in a check box of the given size; it keeps its distance to the bottom edge.
    static QRectF boxRect(const QSizeF &size);
    // The tick drawn in the box: three points.
    static QPolygonF checkStroke(const QSizeF &size);

    explicit VAColorCheckbox(QWidget *parent = nullptr);
    explicit VAColorCheckbox(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    bool keyboardFocus = false; // focus came by Tab: show it
};
