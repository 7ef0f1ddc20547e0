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
    // Other changes (orientation, steps) repaint as usual. The look is noted
    // at each paint (also one for a press, a hover or a resize), so it
    // always tells what shows.
    const bool moves = change == SliderRangeChange || change == SliderValueChange;
    if (moves && everPainted && look() == painted)
        return;
    QScrollBar::sliderChange(change);
}

void KvActionTableScrollBar::paintEvent(QPaintEvent *event)
{
    painted = look();
    everPainted = true;
    QScrollBar::paintEvent(event);
}
