/*
 * Builds the panel once and then only draws it. The constructor makes the centred plain-text title
 * and puts a drop shadow on the whole widget. Each paint fills a rounded rectangle with the chosen
 * colour, or the default grey when none is set. Each resize lays the title across the full width
 * again.
 */
#include "KvToolView.h"

#include "Classes/View/factory/KvViewInit.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>

namespace {

const QString kFirstTitle = QStringLiteral("ID");

} // namespace

KvToolView::KvToolView(QWidget *parent) : QWidget(parent)
{
    setUI();
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(kShadowColor);
    shadow->setOffset(kShadowOffset);
    shadow->setBlurRadius(kShadowBlurRadius);
    setGraphicsEffect(shadow);
}

void KvToolView::setUI()
{
    lableTitle = new QLabel(kFirstTitle, this);
    lableTitle->setTextFormat(Qt::PlainText);
    lableTitle->setFont(KvViewInit::systemFontOfSize(kTitleFontSize));
    lableTitle->setAlignment(Qt::AlignCenter);
    placeTitle();
}

void KvToolView::placeTitle()
{
    // Spanning the full width keeps the centred title in the middle at any panel width; the height
    // is one line of the label's own font.
    lableTitle->setGeometry(0, kTitleTop, width(), lableTitle->fontMetrics().height());
}

void KvToolView::setBackColor(const QColor &color)
{
    background = color;
    // The colour is read only in paintEvent, so a repaint is needed for the change to show.
    update();
}

QColor KvToolView::effectiveBackColor() const
{
    return background.isValid() ? background : kDefaultBackColor;
}

void KvToolView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeTitle();
}

void KvToolView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(effectiveBackColor());
    painter.drawRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
}
