/*
 * Paints a QCheckBox by hand instead of through the style. The box sits a fixed distance above the
 * bottom edge. It is drawn as an outline when unchecked, and as a filled box with a tick in any
 * other state, so a partially checked box fills too. The title is drawn from kTitleX to the right
 * edge. boxRect and checkStroke work from a size alone and are used by paintEvent. The focus
 * handlers record whether focus came by keyboard, which decides whether paintEvent draws a dotted
 * ring.
 */
#include "VAColorCheckbox.h"

#include "Classes/View/factory/KvViewInit.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// The tick within the box, from its top-left corner.
const QPointF kTickPoints[] = {{2, 6}, {5, 9}, {10, 2}};
constexpr qreal kTickWidth = 1.5;
constexpr qreal kOutlineWidth = 1;
constexpr int kMinimumHeight = 20;
const QColor kFocusColor(64, 64, 64);
constexpr qreal kFocusMargin = 1.5;

} // namespace

QRectF VAColorCheckbox::boxRect(const QSizeF &size)
{
    // The box keeps kBoxBottom below it whatever the height; for a height of 20 the top is 20 - 4
    // - 12 = 4, giving (1, 4, 12, 12).
    return {kBoxLeft, size.height() - kBoxBottom - kBoxSize, kBoxSize, kBoxSize};
}

QPolygonF VAColorCheckbox::checkStroke(const QSizeF &size)
{
    const QPointF origin = boxRect(size).topLeft();
    QPolygonF stroke;
    // Each tick point is moved by the box's top-left corner; at height 20 the stroke runs (3,10),
    // (6,13), (11,6).
    for (const QPointF &point : kTickPoints)
        stroke << origin + point;
    return stroke;
}

VAColorCheckbox::VAColorCheckbox(QWidget *parent) : VAColorCheckbox(QString(), parent) {}

VAColorCheckbox::VAColorCheckbox(const QString &text, QWidget *parent) : QCheckBox(text, parent)
{
    setFont(KvViewInit::systemFontOfSize(kTitleFontSize));
}

QSize VAColorCheckbox::sizeHint() const
{
    const int titleWidth = QFontMetrics(font()).horizontalAdvance(text());
    // The height stays at kMinimumHeight whatever the font; the width covers the box area plus the
    // whole title.
    return {int(kTitleX) + titleWidth, kMinimumHeight};
}

// Layouts can never squeeze the check box below its full title.
QSize VAColorCheckbox::minimumSizeHint() const { return sizeHint(); }

// The whole widget is clickable, title and margins included, not just the box.
bool VAColorCheckbox::hitButton(const QPoint &pos) const { return rect().contains(pos); }

void VAColorCheckbox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = boxRect(size());
    if (checkState() == Qt::Unchecked) {
        // Insetting by half the pen width keeps the outline stroke inside the box.
        const qreal inset = kOutlineWidth / 2;
        painter.setPen(QPen(kOffColor, kOutlineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), kOffRadius,
                                kOffRadius);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kOnColor);
        painter.drawRoundedRect(box, kOnRadius, kOnRadius);
        painter.setPen(QPen(kTickColor, kTickWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(checkStroke(size()));
    }
    if (keyboardFocus && hasFocus()) {
        painter.setPen(QPen(kFocusColor, kOutlineWidth, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // The ring lies kFocusMargin outside the box on every side.
        painter.drawRoundedRect(box.adjusted(-kFocusMargin, -kFocusMargin, kFocusMargin, kFocusMargin), kOnRadius, kOnRadius);
    }
    painter.setFont(font());
    painter.setPen(kTitleColor);
    // Clamped at zero so a widget narrower than kTitleX gets an empty title rect rather than a
    // negative width.
    const QRectF title(kTitleX, 0, std::max<qreal>(0, width() - kTitleX), height());
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, text());
}

void VAColorCheckbox::focusInEvent(QFocusEvent *event)
{
    // KvViewInit decides which focus reasons count as keyboard ones.
    keyboardFocus = KvViewInit::isKeyboardFocusReason(event->reason());
    QCheckBox::focusInEvent(event);
}

void VAColorCheckbox::focusOutEvent(QFocusEvent *event)
{
    keyboardFocus = false;
    QCheckBox::focusOutEvent(event);
}
