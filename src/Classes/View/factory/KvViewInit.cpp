/*
 * Builds the house-style labels and buttons and the fonts and caption heights they share. Fonts
 * start from the application's font at a pixel size, and systemFontFitting shrinks that one pixel
 * at a time until the text fits. Both label factories go through makeLabel, and the wrapping one
 * then turns on word wrap. Buttons get a tag, Tab-only focus and a hover behaviour that draws them
 * and gives their localized title.
 */
#include "KvViewInit.h"

#include "Classes/View/KvTag.h"
#include "Classes/View/button/KvHoverBehaviour.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace KvViewInit {

namespace {

constexpr int kLabelFontSize = 13;
constexpr int kWrappingLabelFontSize = 12;
const QColor kLabelColor(64, 64, 64);
const QColor kWrappingLabelColor(0, 0, 0);
constexpr int kSmallScreenWidth = 1280;
constexpr int kSmallCaptionHeight = 20;
constexpr int kCaptionHeight = 25;

QLabel *makeLabel(const QString &text, QWidget *superView, const QFont &font,
                  const QColor &textColor)
{
    auto *label = new QLabel(superView);
    // Texts may come from files or the board: never read them as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    // The colour goes into a copy of the label's palette under WindowText, the role a QLabel draws
    // its text with, and the copy is then set back.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, textColor);
    label->setPalette(palette);
    return label;
}

} // namespace

QFont systemFontOfSize(int size)
{
    // Starts from the application's default font, so the family follows it; setPixelSize replaces
    // any point size it had.
    QFont font = QGuiApplication::font();
    font.setPixelSize(size);
    return font;
}

QFont systemFontFitting(const QString &text, int size, int width, int minimumSize)
{
    return systemFontFitting(text, size, QSize(width, QWIDGETSIZE_MAX), minimumSize);
}

QFont systemFontFitting(const QString &text, int size, const QSize &box, int minimumSize)
{
    QFont font = systemFontOfSize(size);
    // Measures the font as it stands at each call, so every pass of the loop sees the size just
    // set.
    const auto fits = [&] {
        const QFontMetrics metrics(font);
        return metrics.horizontalAdvance(text) <= box.width() && metrics.height() <= box.height();
    };
    // Never goes below minimumSize, and returns that size even if the text still overflows; a size
    // already at or below it is returned unchecked.
    while (size > minimumSize && !fits())
        font.setPixelSize(--size);
    return font;
}

void fitLabelFont(QLabel *label, int size, const QSize &box)
{
    label->setFont(systemFontFitting(label->text(), size, box));
    // Stores the size asked for, not the one chosen, so a check can compare it with the label's
    // actual pixel size.
    label->setProperty(kDesignedSizeProperty, size);
}

QString elidedPath(const QString &path, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    // Example: for "/a/robots/walk.rob" too wide, the name is "walk.rob"; if "…/walk.rob" fits,
    // letters fall from the front of "/a/robots" until, say, "…ots/walk.rob" fits.
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString name = path.mid(slash + 1);
    const QString ellipsis(QChar(0x2026));
    const QString shortest = ellipsis + u'/' + name;
    // With no slash, or when not even the ellipsis and name fit, the folders are dropped and the
    // name alone is elided in its middle.
    if (slash < 0 || metrics.horizontalAdvance(shortest) > width)
        return metrics.elidedText(name, Qt::ElideMiddle, width);
    // Drop folders' letters from the left until the rest fits.
    QString folders = path.left(slash);
    // Stops at the latest with no folders left, giving the ellipsis, a slash and the name, which
    // the check above showed to fit.
    while (!folders.isEmpty() &&
           metrics.horizontalAdvance(ellipsis + folders + u'/' + name) > width)
        folders.remove(0, 1);
    return ellipsis + folders + u'/' + name;
}

int captionHeightForScreenWidth(int screenWidth)
{
    // Example: a screen 1280 wide gives 20, one 1440 wide gives 25.
    return screenWidth <= kSmallScreenWidth ? kSmallCaptionHeight : kCaptionHeight;
}

int captionHeight()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the small-screen height is used.
    return captionHeightForScreenWidth(screen ? screen->geometry().width() : kSmallScreenWidth);
}

QLabel *labelWithString(const QString &text, QWidget *superView)
{
    return labelWithString(text, superView, systemFontOfSize(kLabelFontSize), kLabelColor);
}

QLabel *labelWithString(const QString &text, QWidget *superView, const QFont &font,
                        const QColor &textColor)
{
    return makeLabel(text, superView, font, textColor);
}

QLabel *wrappingLabelWithString(const QString &text, QWidget *superView)
{
    return wrappingLabelWithString(text, superView, systemFontOfSize(kWrappingLabelFontSize),
                                   kWrappingLabelColor);
}

QLabel *wrappingLabelWithString(const QString &text, QWidget *superView, const QFont &font,
                                const QColor &textColor)
{
    QLabel *label = makeLabel(text, superView, font, textColor);
    label->setWordWrap(true);
    return label;
}

QPushButton *buttonWithTitle(const QString &titleKey, int tag, QWidget *superView)
{
    auto *button = new QPushButton(superView);
    KvTag::set(button, tag);
    // Like the other borderless buttons: reachable by Tab, no focus taken by a click.
    button->setFocusPolicy(Qt::TabFocus);
    KvHoverBehaviour *hover = KvHoverBehaviour::install(button);
    hover->allowTouch = true;
    hover->drawsButton = true;
    hover->setLayerColor(KvHoverBehaviour::kWhite);
    hover->setTitleKey(titleKey);
    return button;
}

QString whiteBoxStyle()
{
    constexpr int kRadius = 5;
    // The %1 placeholder is filled with kRadius; a disabled box greys both its background and its
    // text.
    return QStringLiteral("QComboBox { background: white; border: none; border-radius: %1px;"
                          " padding-left: 4px; color: rgb(16, 16, 16); }"
                          " QComboBox:disabled { background: rgb(236, 236, 236);"
                          " color: rgb(150, 150, 150); }")
        .arg(kRadius);
}

QString greyValueStyle(int radius)
{
    return QStringLiteral("QLabel { color: white; background: rgb(162, 162, 162);"
                          " border-radius: %1px; }")
        .arg(radius);
}

} // namespace KvViewInit
