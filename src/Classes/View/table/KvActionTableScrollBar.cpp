#include "KvActionTableScrollBar.h"

#include <QStyle>
#include <QStyleOptionSlider>

KvActionTableScrollBar::KvActionTableScrollBar(QWidget *parent) : QScrollBar(Qt::Vertical, parent)
{
}

KvActionTableScrollBar::Look KvActionTableScrollBar::look() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Some styles grey an arrow out at its end of the range.
    return {
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
        sliderPosition() == minimum(), sliderPosition() == maximum()};
}

void KvActionTableScrollBar::sliderChange(SliderChange change)
{
    // Other changes (orientation, steps) repaint as usual.
    if (change != SliderRangeChange && change != SliderValueChange)
        return QScrollBar::sliderChange(change);
    // A row added at the end changes the range, then the value: the handle
    // leaves the end and comes back. Looked at once the edit is over.
    if (lookPending)
        return;
    lookPending = true;
    QMetaObject::invokeMethod(this, &KvActionTableScrollBar::repaintWhenMoved,
                              Qt::QueuedConnection);
}

void KvActionTableScrollBar::repaintWhenMoved()
{
    lookPending = false;
    // The look is noted at each paint (also one for a press, a hover or a
    // resize), so it always tells what shows.
    if (!everPainted || look() != painted)
        update();
}

void KvActionTableScrollBar::paintEvent(QPaintEvent *event)
{
    painted = look();
    everPainted = true;
    QScrollBar::paintEvent(event);
}
