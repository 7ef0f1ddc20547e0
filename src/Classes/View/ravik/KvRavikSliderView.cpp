/*
 * Takes a KvSliderTextFieldView's slider, number field, small slider and small label and moves
 * them into the 110x76 map layout. It adds the two direction labels at the sides and paints a
 * translucent rounded background. A left press brings the control in front of the map's other
 * children without moving it.
 */
#include "KvRavikSliderView.h"

#include "Classes/View/ravik/KvRavikLabelView.h"
#include "Classes/View/slider/KvSlider.h"
#include "Classes/View/text/KvTextField.h"
#include "Classes/View/text/UILabel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

KvRavikSliderView::KvRavikSliderView(int tag, const QString &titleText,
                                     KvSliderTextFieldViewDelegate *delegate,
                                     const QString &leftTitle, const QString &rightTitle,
                                     QWidget *parent)
    : KvSliderTextFieldView(tag, titleText, delegate, parent)
{
    // White title on the orange background.
    title->setStyleSheet(QStringLiteral("color: white;"));
    slider->setGeometry(kMapSliderFrame);
    textField->setGeometry(kMapTextFieldFrame);
    sliderSmall->setGeometry(kMapSliderSmallFrame);
    lableSmall->setGeometry(kMapLableSmallFrame);
    // The labels are created after the inherited children, so they stack above them; that is why
    // lableSmall is raised again below.
    left = new KvRavikLabelView(leftTitle, this);
    left->setGeometry(kLeftLabelFrame);
    right = new KvRavikLabelView(rightTitle, this);
    right->setGeometry(kRightLabelFrame);
    // The numbers stay above the labels they reach into.
    lableSmall->raise();
}

void KvRavikSliderView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor background = kBackgroundColor;
    // At 0.8 opacity the picture behind shows through at one fifth strength.
    background.setAlphaF(kBackgroundOpacity);
    painter.setBrush(background);
    painter.drawRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
}

void KvRavikSliderView::mousePressEvent(QMouseEvent *event)
{
    // Other buttons, and a control with no parent, fall back to the base handling.
    if (event->button() != Qt::LeftButton || !parentWidget()) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The press is accepted so it does not reach the map, and raise() puts this control above its
    // sibling controls.
    event->accept();
    raise();
    setCursor(Qt::PointingHandCursor);
}

// The map is fixed: a control does not follow the pointer.
void KvRavikSliderView::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
}

void KvRavikSliderView::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
}
