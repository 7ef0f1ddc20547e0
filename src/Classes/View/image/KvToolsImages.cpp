#include "KvToolsImages.h"

#include <QCoreApplication>
#include <QHash>
#include <QLoggingCategory>
#include <QPainter>
#include <QSvgRenderer>
#include <QThread>
#include <QtMath>

#include <algorithm>
#include <memory>
#include <unordered_map>

Q_LOGGING_CATEGORY(lcImages, "calyxor.images")

namespace KvTools {

namespace {

const QString kResourcePrefix = QStringLiteral(":/images/");
const QString kResourceSuffix = QStringLiteral(".svg");

// Picture names as the screens write them, each with its resource file. The
// window icons keep the names the screens know them by; their files have
// ASCII names like all the others.
const QHash<QString, QString> &resourceFiles()
{
    static const QHash<QString, QString> files = [] {
        QHash<QString, QString> byName{
            {QStringLiteral("关闭"), QStringLiteral("close")},
            {QStringLiteral("放大1"), QStringLiteral("restore")},
            {QStringLiteral("放大2"), QStringLiteral("maximize")},
            {QStringLiteral("缩小"), QStringLiteral("minimize")},
        };
        // The application, the top bar, the link indicators, the console and
        // tool buttons, the robot console's buttons, the tool's and the robot's
        // pictures.
        const char *const sameNamed[] = {
            "calyxor",   "title",     "connect",      "disconnect", "download",     "open",
            "play",      "pause",     "stop",         "play-music", "mass-open",    "read",
            "set",       "default",   "hand",         "rang",       "add",          "delete",
            "reset",     "insert",    "read-dev",     "down-dev",   "reset-dev",    "reset-servo",
            "open-file", "save-file", "integ-file",   "erase",      "erase-all",    "run",
            "stop-run",  "ledoff",    "temperature2", "rv-connect", "rv-disconnect"};
        for (const char *name : sameNamed)
            byName.insert(QString::fromLatin1(name), QString::fromLatin1(name));
        return byName;
    }();
    return files;
}

bool onMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

std::unique_ptr<QSvgRenderer> loadRenderer(const QString &path)
{
    auto renderer = std::make_unique<QSvgRenderer>(path);
    if (!renderer->isValid()) {
        qCWarning(lcImages) << "unreadable picture" << path;
        return nullptr;
    }
    return renderer;
}

// Parsing is the costly part and a picture is drawn at many sizes (zoom,
// screens of different density), so the parsed renderer is what is kept.
// The cache belongs to the main thread, where all drawing of the screens is.
QSvgRenderer *cachedRenderer(const QString &path)
{
    static std::unordered_map<QString, std::unique_ptr<QSvgRenderer>> renderers;
    auto found = renderers.find(path);
    if (found == renderers.end())
        found = renderers.emplace(path, loadRenderer(path)).first;
    return found->second.get();
}

// Runs use with the picture's renderer; does nothing for an unknown or
// unreadable picture. Other threads get a renderer of their own.
template <typename Use> void withRenderer(const QString &name, Use &&use)
{
    const QString path = imagePath(name);
    if (path.isEmpty()) {
        qCWarning(lcImages) << "no picture named" << name;
        return;
    }
    if (onMainThread()) {
        if (QSvgRenderer *renderer = cachedRenderer(path))
            use(*renderer);
        return;
    }
    if (const std::unique_ptr<QSvgRenderer> renderer = loadRenderer(path))
        use(*renderer);
}

QSize deviceSize(const QSize &size, qreal devicePixelRatio)
{
    return {qCeil(size.width() * devicePixelRatio), qCeil(size.height() * devicePixelRatio)};
}

} // namespace

QString imagePath(const QString &name)
{
    const QString file = resourceFiles().value(name);
    return file.isEmpty() ? QString() : kResourcePrefix + file + kResourceSuffix;
}

void drawImageNamed(QPainter &painter, const QString &name, const QRectF &target)
{
    withRenderer(name, [&](QSvgRenderer &renderer) { renderer.render(&painter, target); });
}

// QPixmap itself is main-thread only; workers use drawImageNamed on a QImage.
QPixmap pixmapNamed(const QString &name, const QSize &size, qreal devicePixelRatio)
{
    if (size.isEmpty() || devicePixelRatio <= 0)
        return {};
    QPixmap pixmap;
    withRenderer(name, [&](QSvgRenderer &renderer) {
        pixmap = QPixmap(deviceSize(size, devicePixelRatio));
        pixmap.fill(Qt::transparent);
        pixmap.setDevicePixelRatio(devicePixelRatio);
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    });
    return pixmap;
}

QIcon iconNamed(const QString &name, const QSize &size)
{
    QIcon icon;
    for (const qreal density : {1.0, 2.0})
        icon.addPixmap(pixmapNamed(name, size, density));
    return icon;
}

QSize imageSize(const QString &name)
{
    QSize size;
    withRenderer(name, [&](QSvgRenderer &renderer) { size = renderer.viewBox().size(); });
    return size;
}

QImage resizeImage(const QImage &image, const QSize &size)
{
    if (size.isEmpty())
        return {};
    QImage resized(size, QImage::Format_ARGB32_Premultiplied);
    resized.fill(Qt::transparent);
    const QRect source = resizeSourceRect(image.size(), size);
    if (source.isEmpty())
        return resized;
    QPainter painter(&resized);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Unfiltered, the cheapest scaling; the pictures scaled this way are soft
    // enough not to show it.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(QPoint(0, 0), size), image, source);
    return resized;
}

QRect resizeSourceRect(const QSize &source, const QSize &target)
{
    if (source.isEmpty() || target.isEmpty())
        return {};
    const qint64 w0 = source.width();
    const qint64 h0 = source.height();
    const qint64 w = target.width();
    const qint64 h = target.height();
    // With sy = h / h0 and sx = w / w0, the widths and heights below are
    // floor(w / sy) and floor(h / sx). Integer arithmetic keeps those floors
    // exact: single-precision quotients lose a pixel at some sizes (a 1260 x 38
    // picture over 1000 x 40 gives 949 instead of 950).
    qint64 width = w0;
    qint64 height = h0;
    if (h * w0 >= w * h0)
        width = std::max<qint64>(1, w * h0 / h);
    else
        height = std::max<qint64>(1, h * w0 / w);
    return QRect(int((w0 - width) / 2), int((h0 - height) / 2), int(width), int(height));
}

} // namespace KvTools
