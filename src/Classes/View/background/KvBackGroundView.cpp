/*
 * Paints a rounded panel whose fill is either a colour of its own or the colour of its type, with
 * a drop shadow only for the white-with-shadow type. The caption label is made on the first
 * setTitle and then kept; it is placed across the top and its font refitted on each resize, so the
 * text stays within the panel's width.
 */
#include "KvBackGroundView.h"

#include "Classes/View/factory/KvViewInit.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>

QColor KvBackGroundView::backgroundForType(int type)
{
    // Any type other than Grey, unknown numbers included, gets the white background.
    return type == Grey ? kGreyBackground : kWhiteBackground;
}

KvBackGroundView::KvBackGroundView(int type, QWidget *parent) : QWidget(parent)
{
    setType(type);
}

void KvBackGroundView::setType(int type)
{
    panelType = type;
    if (type == WhiteWithShadow) {
        auto *shadow = new QGraphicsDropShadowEffect(this);
        shadow->setColor(kShadowColor);
        shadow->setOffset(kShadowOffset);
        shadow->setBlurRadius(kShadowBlurRadius);
        setGraphicsEffect(shadow); // replaces (and deletes) any earlier one
    } else {
        // Every other type drops the effect, so switching away from WhiteWithShadow removes the
        // shadow.
        setGraphicsEffect(nullptr);
    }
    update();
}

void KvBackGroundView::setFillColor(const QColor &color)
{
    fill = color;
    update();
}

void KvBackGroundView::setCornerRadius(qreal cornerRadius)
{
    radius = cornerRadius;
    update();
}

qreal KvBackGroundView::effectiveCornerRadius() const
{
    return radius > 0 ? radius : kDefaultCornerRadius;
}

void KvBackGroundView::setTitle(const QString &title)
{
    caption = title;
    if (!labletitle) {
        labletitle = new QLabel(this);
        labletitle->setTextFormat(Qt::PlainText);
        labletitle->setFont(KvViewInit::systemFontOfSize(kTitleFontSize));
        labletitle->setAlignment(Qt::AlignCenter);
        QPalette palette = labletitle->palette();
        palette.setColor(QPalette::WindowText, kTitleColor);
        labletitle->setPalette(palette);
        placeTitle();
    }
    labletitle->setText(title);
    fitTitle();
    // An empty title keeps the label but hides it; the accessible name follows the caption either
    // way.
    labletitle->setVisible(!title.isEmpty());
    setAccessibleName(title);
}

void KvBackGroundView::placeTitle()
{
    if (!labletitle)
        return;
    labletitle->setGeometry(0, kTitleTop, width(), KvViewInit::captionHeight());
    fitTitle();
}

void KvBackGroundView::fitTitle()
{
    // Leaves two pixels of slack across the width; the height is the label's own, set by
    // placeTitle.
    KvViewInit::fitLabelFont(labletitle, kTitleFontSize, QSize(width() - 4, labletitle->height()));
}

void KvBackGroundView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeTitle();
}

void KvBackGroundView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill.isValid() ? fill : backgroundForType(panelType));
    const qreal r = effectiveCornerRadius();
    painter.drawRoundedRect(QRectF(rect()), r, r);
}
