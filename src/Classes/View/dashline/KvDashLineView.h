#pragma once

#include <QLineF>
#include <QWidget>

// A black dashed line along the bottom of the view, or along its left edge
// when the view is higher than wide.
class KvDashLineView : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal kDash = 4;
    static constexpr qreal kGap = 2;
    static constexpr qreal kLineWidth = 1;

    // The line for a view of this size; it starts where the view's origin
    // lies in a bottom-up coordinate system (the bottom-left corner).
    static QLineF dashLine(const QSizeF &size);

    explicit KvDashLineView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
