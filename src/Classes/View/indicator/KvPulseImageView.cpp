/*
 * Draws a named picture centred in a widget that is larger than the picture's frame by a margin on
 * every side, so the picture can grow to kPulseScale without being clipped. The scale property is
 * driven by a QPropertyAnimation from 1 to kPulseScale and back. setScale stores the value and
 * repaints, and paintEvent sizes the picture by it about the widget's centre.
 */
#include "KvPulseImageView.h"

#include "Classes/View/image/KvToolsImages.h"

#include <QPainter>

#include <cmath>

namespace {

// Room on each side for the picture at its largest.
int marginFor(const QSize &size)
{
    // Example: a 100 by 60 frame gives ceil(100 * 0.2 / 2) = 10 pixels on every side. The longer
    // side sets the margin for both directions, and ceil keeps the grown picture inside.
    return int(
        std::ceil(qMax(size.width(), size.height()) * (KvPulseImageView::kPulseScale - 1.0) / 2.0));
}

} // namespace

KvPulseImageView::KvPulseImageView(const QRect &imageFrame, QWidget *parent)
    : QWidget(parent), animation(this, "scale")
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    animation.setDuration(2 * kPulseHalfMs);
    animation.setKeyValueAt(0.0, 1.0);
    animation.setKeyValueAt(0.5, kPulseScale);
    animation.setKeyValueAt(1.0, 1.0);
    animation.setEasingCurve(QEasingCurve::InOutQuad);
    setImageFrame(imageFrame);
}

void KvPulseImageView::setImageName(const QString &name)
{
    image = name;
    update();
}

void KvPulseImageView::setImageFrame(const QRect &imageFrame)
{
    imageSize = imageFrame.size();
    const int margin = marginFor(imageSize);
    setGeometry(imageFrame.adjusted(-margin, -margin, margin, margin));
}

void KvPulseImageView::setScale(qreal scale)
{
    currentScale = scale;
    update();
}

void KvPulseImageView::pulse()
{
    animation.stop();
    animation.start();
}

void KvPulseImageView::paintEvent(QPaintEvent *)
{
    if (image.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF scaled = QSizeF(imageSize) * currentScale;
    const QPointF centre = QRectF(rect()).center();
    const QRectF target(centre.x() - scaled.width() / 2, centre.y() - scaled.height() / 2,
                        scaled.width(), scaled.height());
    KvTools::drawImageNamed(painter, image, target);
}
