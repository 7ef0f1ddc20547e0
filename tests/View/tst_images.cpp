/*
 * Tests the named-picture helpers in KvToolsImages: a name resolves to a resource path, a natural
 * size, a pixmap at a requested size and ratio, or a drawing straight into a painter; the same
 * file also covers the cover-and-crop resize. Helpers in the anonymous namespace turn drawings
 * into countable pixels: rendered paints a name onto a transparent image, opaquePixels and
 * colouredPixels count what was drawn, and bands builds a red, green and blue source so a resize
 * test can see which part survived. resizeSourceRect is checked against worked crop rectangles,
 * and resizeImage against the colours at the left edge, the middle and the right edge of its
 * result.
 */
#include "Classes/View/image/KvToolsImages.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTest>

#include <thread>

namespace {

// Every picture name the screens use.
const QStringList kScreenPictures{
    // Application, top bar and window icons.
    QStringLiteral("calyxor"), QStringLiteral("title"), QStringLiteral("关闭"),
    QStringLiteral("放大1"), QStringLiteral("放大2"), QStringLiteral("缩小"),
    // Link indicators.
    QStringLiteral("connect"), QStringLiteral("disconnect"),
    // Console, music and tool buttons.
    QStringLiteral("download"), QStringLiteral("open"), QStringLiteral("play"),
    QStringLiteral("pause"), QStringLiteral("stop"), QStringLiteral("play-music"),
    QStringLiteral("mass-open"), QStringLiteral("read"), QStringLiteral("set"),
    QStringLiteral("default"),
    // Robot console command buttons.
    QStringLiteral("hand"), QStringLiteral("rang"), QStringLiteral("add"), QStringLiteral("delete"),
    QStringLiteral("reset"), QStringLiteral("insert"), QStringLiteral("read-dev"),
    QStringLiteral("down-dev"), QStringLiteral("reset-dev"), QStringLiteral("reset-servo"),
    QStringLiteral("open-file"), QStringLiteral("save-file"), QStringLiteral("integ-file"),
    QStringLiteral("erase"), QStringLiteral("erase-all"), QStringLiteral("run"),
    QStringLiteral("stop-run"),
    // Servo tool and robot pictures.
    QStringLiteral("ledoff"), QStringLiteral("temperature2"), QStringLiteral("rv-connect"),
    QStringLiteral("rv-disconnect")};

// Starts fully transparent, so anything that is not transparent afterwards was painted by
// drawImageNamed.
QImage rendered(const QString &name, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    KvTools::drawImageNamed(painter, name, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// Counts any pixel with non-zero alpha; 0 means nothing was drawn.
int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
    }
    return count;
}

// Needs alpha above 128 and HSV saturation above 60 on the 0 to 255 scale, so greys, whites and
// faint antialiased edges are not counted.
int colouredPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            count += colour.alpha() > 128 && colour.hsvSaturation() > 60 ? 1 : 0;
        }
    }
    return count;
}

// Three vertical bands, red | green | blue, for telling which part a crop kept.
QImage bands(const QSize &size)
{
    // The middle band's width is the remainder, so the three bands cover every column even when
    // the width is not a multiple of 3: 301 splits into 100, 101 and 100.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const int third = size.width() / 3;
    painter.fillRect(0, 0, third, size.height(), Qt::red);
    painter.fillRect(third, 0, size.width() - 2 * third, size.height(), Qt::green);
    painter.fillRect(size.width() - third, 0, third, size.height(), Qt::blue);
    return image;
}

} // namespace

class TestImages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void screenPicturesExistAndDraw_data();
    void screenPicturesExistAndDraw();
    void unknownNameGivesNothing();
    void layoutSizesOfPictures_data();
    void layoutSizesOfPictures();
    void pixmapFollowsDevicePixelRatio();
    void pictureStatesDiffer_data();
    void pictureStatesDiffer();
    void disconnectedRobotIsGrey();
    void ledLensLetsItsColourThrough();
    void workerThreadDrawsTheSamePicture();

    void resizeSourceRect_data();
    void resizeSourceRect();
    void resizeImageCoversTargetWithCentredCrop_data();
    void resizeImageCoversTargetWithCentredCrop();
    void resizeImageOfNothing();
};

void TestImages::screenPicturesExistAndDraw_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : kScreenPictures)
        QTest::newRow(name.toUtf8().constData()) << name;
}

// The names include non-ASCII text, yet the resolved path must exist and be pure ASCII.
void TestImages::screenPicturesExistAndDraw()
{
    QFETCH(QString, name);
    const QString path = KvTools::imagePath(name);
    QVERIFY2(!path.isEmpty(), "no resource for the name");
    QVERIFY2(QFile::exists(path), qPrintable(path));
    // Resource files have ASCII names, whatever the picture is called.
    for (const QChar c : path)
        QVERIFY2(c.unicode() < 0x80, qPrintable(path));

    // The natural size must be non-empty, and a pixmap asked for at that size must come back at
    // exactly that size with at least one visible pixel.
    const QSize size = KvTools::imageSize(name);
    QVERIFY(!size.isEmpty());
    const QPixmap pixmap = KvTools::pixmapNamed(name, size);
    QCOMPARE(pixmap.size(), size);
    QVERIFY(opaquePixels(pixmap.toImage()) > 0);
}

void TestImages::unknownNameGivesNothing()
{
    const QString unknown = QStringLiteral("no-such-picture");
    // QTest::ignoreMessage swallows one message per call, so the expected warning is registered
    // three times.
    for (int use = 0; use < 3; ++use)
        QTest::ignoreMessage(QtWarningMsg, "no picture named \"no-such-picture\"");
    QVERIFY(KvTools::imagePath(unknown).isEmpty());
    QVERIFY(KvTools::imagePath(QString()).isEmpty());
    QVERIFY(!KvTools::imageSize(unknown).isValid());
    // Unknown names give an empty path, an invalid size, a null pixmap and no painted pixels.
    QVERIFY(KvTools::pixmapNamed(unknown, QSize(16, 16)).isNull());
    QCOMPARE(opaquePixels(rendered(unknown, QSize(16, 16))), 0);
    // A known picture at no size is no picture either.
    QVERIFY(KvTools::pixmapNamed(QStringLiteral("play"), QSize()).isNull());
}

// The screens lay these pictures out by their own sizes or aspects.
void TestImages::layoutSizesOfPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // 88 x 10 gives the minimize picture's 8.8 : 1 aspect; the title's 1260 x 38 is also the
    // source size in the resize tests.
    QTest::newRow("close") << QStringLiteral("关闭") << QSize(16, 16);
    QTest::newRow("restore") << QStringLiteral("放大1") << QSize(16, 16);
    QTest::newRow("maximize") << QStringLiteral("放大2") << QSize(16, 16);
    QTest::newRow("minimize, 8.8 : 1") << QStringLiteral("缩小") << QSize(88, 10);
    QTest::newRow("title") << QStringLiteral("title") << QSize(1260, 38);
    QTest::newRow("connect") << QStringLiteral("connect") << QSize(20, 20);
    QTest::newRow("disconnect") << QStringLiteral("disconnect") << QSize(20, 20);
    QTest::newRow("ledoff") << QStringLiteral("ledoff") << QSize(90, 90);
    QTest::newRow("robot") << QStringLiteral("rv-connect") << QSize(418, 699);
    QTest::newRow("robot, no link") << QStringLiteral("rv-disconnect") << QSize(418, 699);
    // The thermometer view is 50 x 50 * 621 / 139.
    QTest::newRow("thermometer") << QStringLiteral("temperature2") << QSize(139, 621);
}

void TestImages::layoutSizesOfPictures()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QCOMPARE(KvTools::imageSize(name), size);
}

// At ratio 3 a 16 x 16 request gives 48 x 48 device pixels that still lay out as 16 x 16. 20 ×
// 1.25 is exactly 25, while 21 × 1.5 = 31.5 becomes 32.
void TestImages::pixmapFollowsDevicePixelRatio()
{
    const QPixmap pixmap = KvTools::pixmapNamed(QStringLiteral("关闭"), QSize(16, 16), 3.0);
    QCOMPARE(pixmap.size(), QSize(48, 48));
    QCOMPARE(pixmap.devicePixelRatio(), 3.0);
    QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(16, 16));

    // A fractional ratio rounds the device size up, never cutting the picture.
    QCOMPARE(KvTools::pixmapNamed(QStringLiteral("connect"), QSize(20, 20), 1.25).size(),
             QSize(25, 25));
    QCOMPARE(KvTools::pixmapNamed(QStringLiteral("connect"), QSize(21, 21), 1.5).size(),
             QSize(32, 32));
}

// Pictures that stand for two states must tell them apart.
void TestImages::pictureStatesDiffer_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("link") << QStringLiteral("connect") << QStringLiteral("disconnect");
    QTest::newRow("zoom") << QStringLiteral("放大1") << QStringLiteral("放大2");
    QTest::newRow("music") << QStringLiteral("play") << QStringLiteral("pause");
    QTest::newRow("run button") << QStringLiteral("play-music") << QStringLiteral("play");
    QTest::newRow("robot") << QStringLiteral("rv-connect") << QStringLiteral("rv-disconnect");
}

void TestImages::pictureStatesDiffer()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    const QSize size(64, 64);
    QVERIFY(rendered(first, size) != rendered(second, size));
}

void TestImages::disconnectedRobotIsGrey()
{
    // QSize rounds each halved dimension, so 418 x 699 divided by 4 becomes 105 x 175.
    const QSize size = KvTools::imageSize(QStringLiteral("rv-connect")) / 4;
    QVERIFY(colouredPixels(rendered(QStringLiteral("rv-connect"), size)) > 500);
    // The connected robot needs more than 500 strongly coloured pixels; the disconnected one must
    // have none.
    QCOMPARE(colouredPixels(rendered(QStringLiteral("rv-disconnect"), size)), 0);
}

// The LED's colour is the background behind the picture: its lens must
// let that background through.
void TestImages::ledLensLetsItsColourThrough()
{
    const QImage led = rendered(QStringLiteral("ledoff"), QSize(90, 90));
    // The centre of a 90 x 90 picture is (45, 45); the sample is 7 pixels lower.
    const QPoint lensBelowShine(45, 52);
    QVERIFY(led.pixelColor(lensBelowShine).alpha() < 64);
    // The housing around the lens is drawn.
    QVERIFY(led.pixelColor(3, 3).alpha() > 64);
}

// Off the main thread a picture is drawn with a renderer of its own, never
// the main thread's cached one.
void TestImages::workerThreadDrawsTheSamePicture()
{
    const QSize size(40, 40);
    const QImage onMain = rendered(QStringLiteral("play"), size);
    QImage onWorker;
    // The lambda captures by reference, and join() finishes before onWorker is read, so the two
    // threads never touch it at the same time.
    std::thread worker([&] { onWorker = rendered(QStringLiteral("play"), size); });
    worker.join();
    // Pixel-exact equality, not just the same size.
    QCOMPARE(onWorker, onMain);
}

void TestImages::resizeSourceRect_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QRect>("expected");

    // When the target has the same aspect, the whole source is kept whatever the scale factor,
    // even 3 to 10.
    QTest::newRow("equal aspect keeps all")
        << QSize(1260, 38) << QSize(2520, 76) << QRect(0, 0, 1260, 38);
    QTest::newRow("same size") << QSize(1260, 38) << QSize(1260, 38) << QRect(0, 0, 1260, 38);
    QTest::newRow("equal aspect, uneven scale")
        << QSize(3, 3) << QSize(10, 10) << QRect(0, 0, 3, 3);
    // Wider target than the source's aspect: full width, the height cropped.
    QTest::newRow("wider target crops the height")
        << QSize(1260, 38) << QSize(2560, 38) << QRect(0, 10, 1260, 18);
    // 1260 × 45 / 2560 = 22.15 floors to 22 rows, centred at (38 - 22) / 2 = 8. For 2560 x 38
    // above: 18.7 floors to 18, with y = 10.
    QTest::newRow("wider, floor of 22.15")
        << QSize(1260, 38) << QSize(2560, 45) << QRect(0, 8, 1260, 22);
    // Taller target: full height, the width cropped.
    QTest::newRow("taller target crops the width")
        << QSize(1260, 38) << QSize(1000, 48) << QRect(234, 0, 791, 38);
    // Equal heights keep 1000 columns at (1260 - 1000) / 2 = 130. For 1000 x 48 above: 38 × 1000 /
    // 48 = 791.67 floors to 791, and (1260 - 791) / 2 = 234.5 floors to 234.
    QTest::newRow("narrower, same height")
        << QSize(1260, 38) << QSize(1000, 38) << QRect(130, 0, 1000, 38);
    // Single-precision quotients would give 949 here.
    QTest::newRow("exact floor at 1000 x 40")
        << QSize(1260, 38) << QSize(1000, 40) << QRect(155, 0, 950, 38);
    // The crop is 10 × 33 / 10 = 33 wide, and the margin (100 - 33) / 2 = 33.5 floors to 33.
    QTest::newRow("odd margin floors the origin")
        << QSize(100, 10) << QSize(33, 10) << QRect(33, 0, 33, 10);
    // 90 × 10 / 100 = 9 columns, with the origin (90 - 9) / 2 = 40.5 floored to 40.
    QTest::newRow("square into a tall strip")
        << QSize(90, 90) << QSize(10, 100) << QRect(40, 0, 9, 90);
    // 38 × 1 / 1000 floors to 0 and is raised to 1; (38 - 1) / 2 = 18.5 floors to 18.
    QTest::newRow("a crop keeps at least one pixel")
        << QSize(38, 38) << QSize(1, 1000) << QRect(18, 0, 1, 38);
    // A zero width or height on either side gives a null QRect.
    QTest::newRow("empty source") << QSize(0, 38) << QSize(100, 38) << QRect();
    QTest::newRow("empty target") << QSize(1260, 38) << QSize(100, 0) << QRect();
}

void TestImages::resizeSourceRect()
{
    QFETCH(QSize, source);
    QFETCH(QSize, target);
    QFETCH(QRect, expected);
    QCOMPARE(KvTools::resizeSourceRect(source, target), expected);
}

// The source is 300 x 100 at 3 : 1. A square target keeps the centred 100 x 100, the green band
// alone. A 900 x 100 target keeps the full width and crops the height, so all three bands stay.
void TestImages::resizeImageCoversTargetWithCentredCrop_data()
{
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QList<QColor>>("leftMiddleRight");
    const QColor red(Qt::red), green(Qt::green), blue(Qt::blue);
    QTest::newRow("square: the middle band only")
        << QSize(50, 50) << QList<QColor>{green, green, green};
    QTest::newRow("same aspect, larger: all bands")
        << QSize(600, 200) << QList<QColor>{red, green, blue};
    QTest::newRow("wider: all bands") << QSize(900, 100) << QList<QColor>{red, green, blue};
}

void TestImages::resizeImageCoversTargetWithCentredCrop()
{
    QFETCH(QSize, target);
    QFETCH(QList<QColor>, leftMiddleRight);
    const QImage resized = KvTools::resizeImage(bands(QSize(300, 100)), target);
    QCOMPARE(resized.size(), target);
    // Samples the middle row at the left edge, the centre and the right edge, each well away from
    // a band boundary.
    const int y = target.height() / 2;
    QCOMPARE(resized.pixelColor(0, y), leftMiddleRight.at(0));
    QCOMPARE(resized.pixelColor(target.width() / 2, y), leftMiddleRight.at(1));
    QCOMPARE(resized.pixelColor(target.width() - 1, y), leftMiddleRight.at(2));
}

void TestImages::resizeImageOfNothing()
{
    // A zero-height target gives a null image, while a null source still gives an image of the
    // target's size with no visible pixels.
    QVERIFY(KvTools::resizeImage(bands(QSize(30, 10)), QSize(0, 38)).isNull());
    // No picture yet: the target is still covered, with nothing.
    const QImage blank = KvTools::resizeImage(QImage(), QSize(100, 38));
    QCOMPARE(blank.size(), QSize(100, 38));
    QCOMPARE(opaquePixels(blank), 0);
}

QTEST_MAIN(TestImages)
#include "tst_images.moc"
