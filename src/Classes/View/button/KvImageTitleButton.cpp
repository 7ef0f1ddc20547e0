/*
 * Lays out and paints a button with a picture and a localized title, placed by one of four types.
 * layoutFor is a pure function: from the frame, the title's measured size and the picture's own
 * size it returns the margin, the picture box and the title box, and currentLayout feeds it the
 * live values. The hover behaviour holds the layer colour, the opacity and the hover state, which
 * paintEvent and titleColor read; setBackWhite and setUsable choose the resting colour.
 */
#include "KvImageTitleButton.h"

#include "Classes/View/KvTag.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/image/KvToolsImages.h"
#include "KvHoverBehaviour.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor kWhiteTitle(255, 255, 255);
const QColor kBlackTitle(0, 0, 0);

// Width of the picture box for a box height, keeping the picture's aspect.
// Worked in single precision, as the layout always was.
qreal scaledWidth(qreal height, const QSizeF &imageSize)
{
    // An empty picture or no height gives width 0, which layoutFor turns into an empty picture
    // box.
    if (imageSize.isEmpty() || height <= 0)
        return 0;
    return float(height) * float(imageSize.width()) / float(imageSize.height());
}

} // namespace

KvImageTitleButton::Layout KvImageTitleButton::layoutFor(qint64 type, const QSizeF &frame,
                                                         const QSizeF &titleSize,
                                                         const QSizeF &imageSize)
{
    const qreal width = frame.width();
    const qreal height = frame.height();
    const qreal tw = titleSize.width();
    const qreal th = titleSize.height();
    const bool stacked = type == ImageAboveTitle || type == TitleAboveImage;

    Layout layout;
    // Side-by-side types scale the margin with the height: a 36-pixel frame gives a top of 4.
    layout.top = stacked ? kStackedTop : height / kTopParts;
    // The picture fills the height left by the margins and keeps its aspect.
    const qreal ih = std::max<qreal>(
        0, stacked ? height - kStackedSpacing - th : height - 2 * layout.top);
    const qreal iw = scaledWidth(ih, imageSize);
    const qreal boxHeight = iw > 0 ? ih : 0;
    // Beside the title, the gap is a seventh of the width the title and picture leave: a 160-wide
    // frame with a 60-wide title and a 28-wide picture gives 72/7, about 10.3.
    const qreal gap = stacked ? kStackedGap : float(width - tw - iw) / float(kGapParts);
    const qreal top = layout.top;
    // The title is centred vertically, one pixel higher.
    const qreal titleY = (height - th) / 2 - 1;

    switch (type) {
    case ImageAboveTitle:
        layout.image = QRectF((width - iw) / 2, top, iw, boxHeight);
        layout.title = QRectF((width - tw) / 2, top + ih, tw, th);
        break;
    case ImageRight:
        // The picture ends three gaps short of the right edge and the title starts three gaps from
        // the left.
        layout.image = QRectF(width - 3 * gap - iw, top, iw, boxHeight);
        layout.title = QRectF(3 * gap, titleY, tw, th);
        break;
    case TitleAboveImage:
        layout.image = QRectF((width - iw) / 2, 2 * top + th, iw, boxHeight);
        layout.title = QRectF((width - tw) / 2, top, tw, th);
        break;
    // Unknown types get the ImageLeft layout.
    case ImageLeft:
    default:
        layout.image = QRectF(3 * gap, top, iw, boxHeight);
        // The picture starts three gaps in and the title one gap past the picture.
        layout.title = QRectF(4 * gap + iw, titleY, tw, th);
        break;
    }
    return layout;
}

KvImageTitleButton::KvImageTitleButton(const QRect &frame, const QString &title,
                                       const QString &image, int tag, QWidget *superView,
                                       bool backWhite)
    : QAbstractButton(superView), behaviour(KvHoverBehaviour::install(this)), image(image)
{
    setGeometry(frame);
    KvTag::set(this, tag);
    setFocusPolicy(Qt::TabFocus);
    setFont(KvViewInit::systemFontOfSize(kTitleFontSize));
    behaviour->allowTouch = true;
    behaviour->imageButton = true;
    setBackWhite(backWhite);
    setMyTitle(title);
}

QString KvImageTitleButton::myTitle() const { return behaviour->titleKey(); }

void KvImageTitleButton::setMyTitle(const QString &titleKey)
{
    // The text stays the localized title, so that assistive tools read it.
    behaviour->setTitleKey(titleKey);
    update();
}

void KvImageTitleButton::setMyImage(const QString &imageName)
{
    image = imageName;
    update();
}

void KvImageTitleButton::setType(qint64 type)
{
    layoutType = type;
    update();
}

void KvImageTitleButton::setBackWhite(bool backWhite)
{
    white = backWhite;
    behaviour->setLayerColor(white ? KvHoverBehaviour::kWhite : KvHoverBehaviour::kOrange);
}

void KvImageTitleButton::setUsable(bool usable)
{
    setEnabled(usable);
    if (usable)
        setBackWhite(white);
    else
        behaviour->setLayerColor(kUnusableColor);
    update();
}

QColor KvImageTitleButton::titleColor() const
{
    // A white button turns orange under the pointer; a grey one stays grey,
    // where a white title could not be read.
    if (white)
        return behaviour->touch ? kWhiteTitle : kBlackTitle;
    // On a non-white layer its lightness decides: orange (162) gets a white title, the unusable
    // grey (200) a black one.
    return behaviour->layerColor().lightness() > kLightestLayerForWhiteTitle ? kBlackTitle
                                                                              : kWhiteTitle;
}

QFont KvImageTitleButton::titleFont() const
{
    QFont fitted = font();
    if (layoutType == ImageAboveTitle || layoutType == TitleAboveImage)
        return fitted;
    // Beside the picture, a long title (a translation, a narrow button)
    // gets smaller rather than running over the edges.
    const qreal top = height() / kTopParts;
    const qreal available =
        width() - scaledWidth(height() - 2 * top, KvTools::imageSize(image)) - kLeastSideRoom;
    // A font with no pixel size set reports a non-positive value, so the search then starts from
    // kTitleFontSize.
    int size = fitted.pixelSize() > 0 ? fitted.pixelSize() : kTitleFontSize;
    // Shrinks one pixel at a time until the text fits or size 9 is reached, so a very long title
    // can still overflow.
    while (size > kSmallestTitleFontSize &&
           QFontMetricsF(fitted).horizontalAdvance(text()) > available)
        fitted.setPixelSize(--size);
    return fitted;
}

QSizeF KvImageTitleButton::titleSize() const
{
    return QFontMetricsF(titleFont()).size(Qt::TextSingleLine, text());
}

KvImageTitleButton::Layout KvImageTitleButton::currentLayout() const
{
    return layoutFor(layoutType, size(), titleSize(), KvTools::imageSize(image));
}

QSize KvImageTitleButton::sizeHint() const
{
    // Wide enough for the title plus twice the default height of room, and never narrower than
    // 160.
    const int fitting = int(std::ceil(titleSize().width())) + 2 * kDefaultHeight;
    return {std::max(kDefaultWidth, fitting), kDefaultHeight};
}

void KvImageTitleButton::paintEvent(QPaintEvent *)
{
    const Layout layout = currentLayout();
    // Kept so that top() reports the margin of what was actually drawn.
    lastTop = layout.top;

    QPainter painter(this);
    painter.setOpacity(behaviour->opacity());
    behaviour->paintLayer(painter, QRectF(rect()));
    if (!layout.image.isEmpty())
        KvTools::drawImageNamed(painter, image, layout.image);
    painter.setFont(titleFont());
    painter.setPen(titleColor());
    // TextDontClip lets an overlong title spill past its box rather than be cut.
    painter.drawText(layout.title, Qt::AlignCenter | Qt::TextDontClip, text());
}
