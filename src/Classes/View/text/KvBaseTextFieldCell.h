#pragma once

#include <QColor>
#include <QLabel>
#include <QRectF>

// A value label whose text sits in the vertical middle of its box, over an
// optional rounded "layer" (the gauges' value fields).
class KvBaseTextFieldCell : public QLabel
{
    Q_OBJECT
public:
    static constexpr qreal kExtraInset = 2;

    // How far the text box starts below the top of a box of the given
    // height, for a font of that ascent and descent (both positive).
    static qreal verticalOffset(qreal height, qreal ascent, qreal descent);
    // The box the text is drawn in: frame inset by verticalOffset + 2 at top and bottom.
    static QRectF adjustedFrameToVerticallyCenterText(const QRectF &frame, qreal ascent,
                                                      qreal descent);

    explicit KvBaseTextFieldCell(QWidget *parent = nullptr);
    explicit KvBaseTextFieldCell(const QString &text, QWidget *parent = nullptr);

    // Background behind the text; none (invalid) draws nothing.
    const QColor &layerColor() const { return layer; }
    void setLayerColor(const QColor &color);
    qreal cornerRadius() const { return radius; }
    void setCornerRadius(qreal cornerRadius);
    void setTextColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor layer;
    qreal radius = 0;
};
