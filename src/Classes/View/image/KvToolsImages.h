#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

// The program's pictures. Each is an SVG resource, drawn crisp at any size;
// callers name them as the screens do ("关闭", "title", "connect", ...).
namespace KvTools {

// The resource path behind a picture name; empty for an unknown name.
QString imagePath(const QString &name);
// Draws the picture into target (its aspect is the caller's business).
void drawImageNamed(QPainter &painter, const QString &name, const QRectF &target);
// The picture rendered at size (device pixels = size x devicePixelRatio).
QPixmap pixmapNamed(const QString &name, const QSize &size, qreal devicePixelRatio = 1.0);
// An icon of the picture at size, drawn for ordinary and double-density
// screens; the icon picks the one that fits the screen it is shown on.
QIcon iconNamed(const QString &name, const QSize &size);
// The picture's own size (its SVG view box), for aspect ratios.
QSize imageSize(const QString &name);

// Scales image to cover size, keeping its proportions: the centred part of
// the source that has the target's aspect is drawn over the whole target.
QImage resizeImage(const QImage &image, const QSize &size);
// The centred source rectangle that resizeImage draws (pure geometry).
QRect resizeSourceRect(const QSize &source, const QSize &target);

} // namespace KvTools
