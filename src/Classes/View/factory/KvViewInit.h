#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QString>

class QFontMetrics;
class QLabel;
class QPushButton;
class QWidget;

// Factories for the labels and push buttons of the house style, and the
// measures they share. Each adds the new control to superView when one is
// given.
namespace KvViewInit {

// The system family at a size in pixels: the sizes of the screens are given
// in points of a 1x display, so text must not grow with the font DPI.
QFont systemFontOfSize(int size);
// The same, smaller when text would not fit in width otherwise, down to
// minimumSize: a longer translation shrinks instead of being cut.
QFont systemFontFitting(const QString &text, int size, int width, int minimumSize = 9);
// A file path shortened to width: the folders give way first (from the
// left, "…/robots/walk.rob"), so the file's name stays readable; only a
// name too long on its own is shortened in its middle.
QString elidedPath(const QString &path, const QFontMetrics &metrics, int width);
// The same, also no taller than height (scripts with tall glyphs need it).
QFont systemFontFitting(const QString &text, int size, const QSize &box, int minimumSize = 9);
// Gives a label the font of size for its text, smaller only when the text
// would not fit in box otherwise; the size asked for is kept in the
// label's property kDesignedSizeProperty, so that a layout can be checked
// for captions it squeezes.
void fitLabelFont(QLabel *label, int size, const QSize &box);
inline constexpr char kDesignedSizeProperty[] = "kvDesignedPixelSize";

// Whether focus arrived from the keyboard: only then do the borderless
// controls draw a focus mark (a click or a window becoming active does not).
inline bool isKeyboardFocusReason(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

// Height of most buttons and panel captions: 20 on a main screen at most
// 1280 wide, 25 on a wider one.
int captionHeightForScreenWidth(int screenWidth);
// The same for the primary screen of this session.
int captionHeight();

// A one-line label: system font 13, grey 64.
QLabel *labelWithString(const QString &text, QWidget *superView);
QLabel *labelWithString(const QString &text, QWidget *superView, const QFont &font,
                        const QColor &textColor);
// A label that wraps its text: system font 12.
QLabel *wrappingLabelWithString(const QString &text, QWidget *superView);
QLabel *wrappingLabelWithString(const QString &text, QWidget *superView, const QFont &font,
                                const QColor &textColor);

// A borderless white push button with rounded corners that turns orange
// under the pointer. It shows the localized text of titleKey, again after
// each language change; change it with KvHoverBehaviour::of(b)->setTitleKey.
QPushButton *buttonWithTitle(const QString &titleKey, int tag, QWidget *superView);
// The same, with its clicks going to action on target.
template <typename Target, typename Action>
QPushButton *buttonWithTitle(const QString &titleKey, const Target *target, Action action,
                             int tag, QWidget *superView)
{
    QPushButton *button = buttonWithTitle(titleKey, tag, superView);
    QObject::connect(button, &QAbstractButton::clicked, target, action);
    return button;
}

// Style sheets of the consoles' white drop-down boxes and of a value shown
// white on grey with rounded corners.
QString whiteBoxStyle();
QString greyValueStyle(int radius);

} // namespace KvViewInit
