#pragma once

#include <QRect>
#include <QScrollBar>

class QPaintEvent;

// The action table's vertical scroll bar. Every row that comes or goes
// changes its range, and the plain scroll bar repaints at every change of
// range or value, although over thousands of rows its handle moves by less
// than a pixel: painting it cost as much as painting the rows. This one
// repaints when what it shows changes.
class KvActionTableScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit KvActionTableScrollBar(QWidget *parent = nullptr);

    // What a paint shows of the range and value.
    struct Look
    {
        QRect handle;
        bool atMinimum = false;
        bool atMaximum = false;
        bool operator==(const Look &) const = default;
    };
    Look look() const;

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Look painted;
    bool everPainted = false;
};
