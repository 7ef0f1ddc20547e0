/*
 * Draws a checkable toggle as a rounded track with a round knob, which sits left when off and
 * right when checked, all dimmed when disabled. The focus handlers record whether focus came by
 * keyboard, and only then is an outline drawn.
 */
#include "KvSwitch.h"

#include "Classes/View/factory/KvViewInit.h"

#include <QFocusEvent>
#include <QPainter>

QRectF KvSwitch::knobRect(const QSizeF &size, bool checked)
{
    // The knob is the height less an inset on each side; when checked it touches the right inset.
    const qreal diameter = size.height() - 2 * kKnobInset;
    const qreal x = checked ? size.width() - kKnobInset - diameter : kKnobInset;
    return {x, kKnobInset, diameter, diameter};
}

KvSwitch::KvSwitch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    resize(kWidth, kHeight);
}

QSize KvSwitch::sizeHint() const
{
    return {kWidth, kHeight};
}

void KvSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the antialiased edge inside the widget.
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? kOnTrack : kOffTrack);
    // The half opacity also covers the knob and outline drawn after it.
    if (!isEnabled())
        painter.setOpacity(0.5);
    painter.drawRoundedRect(track, radius, radius);
    painter.setBrush(kKnob);
    painter.drawEllipse(knobRect(size(), isChecked()));
    if (keyboardFocus) {
        painter.setPen(QPen(palette().highlight(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track, radius, radius);
    }
}

void KvSwitch::focusInEvent(QFocusEvent *event)
{
    keyboardFocus = KvViewInit::isKeyboardFocusReason(event->reason());
    QAbstractButton::focusInEvent(event);
    update();
}

void KvSwitch::focusOutEvent(QFocusEvent *event)
{
    keyboardFocus = false;
    QAbstractButton::focusOutEvent(event);
    update();
}
