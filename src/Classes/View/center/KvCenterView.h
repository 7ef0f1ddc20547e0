#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QWidget>

#include <functional>

class KvSliderTextFieldView;

// The console's servo panel: a white sheet holding the servo rows, each on a
// soft grey shadow. Its size follows the rows the user drags about: it
// reaches the bottom and right edges of every row that is not hidden and is
// never smaller than the area it is given for them: in a scroll view, the
// visible area less the scrollers the rows need.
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
    // The least size the panel covers, given how far its rows reach; the
    // scroll view that shows the panel sets it. Unset, the panel's first size.
    using AreaForRows = std::function<QSize(const QSize &rowsExtent)>;
    void setAreaForRows(AreaForRows area);

    // At least the area for the rows and reaching every row that is not
    // hidden.
    void sizeToFitRows();

protected:
    void paintEvent(QPaintEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateShadow(const QRect &rowFrame);

    QSize firstSize;
    AreaForRows areaForRows;
    bool fitting = false;
};
