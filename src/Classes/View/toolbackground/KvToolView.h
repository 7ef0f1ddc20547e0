#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

// A titled panel of the servo tool: a rounded light box with a soft shadow
// and its title across the top.
class KvToolView : public QWidget
{
    Q_OBJECT
public:
    static inline const QColor kDefaultBackColor{232, 232, 232};
    static inline const QColor kShadowColor{170, 170, 170};
    static constexpr qreal kCornerRadius = 20;
    static constexpr QPointF kShadowOffset{1, 1}; // right and down
    static constexpr qreal kShadowBlurRadius = 2;
    static constexpr int kTitleFontSize = 18;
    static constexpr int kTitleTop = 10;

    explicit KvToolView(QWidget *parent = nullptr);

    // The panel's title; the screens set its text. "ID" at first.
    QLabel *lableTitle = nullptr;

    // The background; none (an invalid colour) draws grey 232.
    const QColor &backColor() const { return background; }
    void setBackColor(const QColor &color);
    QColor effectiveBackColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setUI();
    void placeTitle();

    QColor background;
};
