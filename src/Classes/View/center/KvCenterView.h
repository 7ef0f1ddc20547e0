#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QWidget>

class KvCenterScrollView;
class KvSliderTextFieldView;

// The console's servo panel: a white sheet holding the servo rows, each on a
// soft grey shadow. Its size follows the rows the user drags about: it
// reaches the bottom and right edges of every row that is not hidden and is
// never smaller than the visible area of its scroll view, whose scrollers
// show only in the directions where rows reach beyond that area.
class KvCenterView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFirstHeight = 563;
    static inline const QColor kBackgroundColor{255, 255, 255};
    static inline const QColor kShadowColor{217, 217, 217};
    static constexpr QPointF kShadowOffset{2, 2}; // right and down
    static constexpr qreal kShadowBlurRadius = 2;

    // Where the shadow of a row with this frame falls.
    static QRectF shadowRect(const QRectF &rowFrame);

    explicit KvCenterView(QWidget *parent = nullptr);

    // The rows on the panel in stacking order, hidden ones included.
    QList<KvSliderTextFieldView *> rows() const;
    // The size from the panel's top-left corner to the farthest bottom and
    // right edges of the rows that are not hidden.
    QSize rowsExtent() const;
    // The scroll view that shows the panel, if any.
    KvCenterScrollView *scrollView() const;
    // The scroll view's visible area with no scroller shown; outside a
    // scroll view, the panel's first size.
    QSize visibleSize() const;

    // At least the visible area and reaching every row that is not hidden;
    // the scrollers follow.
    void sizeToFitRows();

protected:
    void paintEvent(QPaintEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateShadow(const QRect &rowFrame);

    QSize firstSize;
    bool fitting = false;
};
