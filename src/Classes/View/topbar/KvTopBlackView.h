#pragma once

#include "Classes/View/accessibility/KvDrawnItems.h"

#include <QImage>
#include <QKeySequence>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QPainter;
class KvTopBlackViewDelegate;

// The dark bar across the top of the main window, in place of a title bar:
// the three screen tabs drawn as slanted outlines on the left, the program's
// title in the middle, and the close, zoom and minimise icons on the right.
// It draws everything itself and hit-tests clicks against the shapes of its
// last drawing.
class KvTopBlackView : public QWidget, public KvDrawnItems
{
    Q_OBJECT
public:
    static constexpr qreal kIconSize = 16;
    static constexpr qreal kIconGap = 15; // between icons and from the right edge
    static constexpr qreal kTabHeight = 27;
    static constexpr qreal kTabLineWidth = 1;
    static constexpr qreal kMinimiseAspect = 8.8; // the minimise icon is a thin bar
    static constexpr int kTitleFontPixels = 11;
    static constexpr int kAppTitleFontPixels = 20;
    static constexpr int kBarHeight = 38;
    static inline const QColor kSelectedTitleColor{16, 16, 16};
    static inline const QColor kTitleColor{253, 254, 254};

    enum Icon
    {
        CloseIcon,
        ZoomIcon,
        MinimiseIcon,
    };

    explicit KvTopBlackView(QWidget *parent = nullptr);

    // Localization keys of the tabs, in tab order.
    const QStringList &titles() const { return titleKeys; }
    int index() const { return selected; }
    // Does not redraw by itself; the caller asks for it.
    void setIndex(int index) { selected = index; }
    void setDelegate(KvTopBlackViewDelegate *delegate) { delegateObject = delegate; }

    qreal maginLeftOne = 20;
    qreal maginLeftTwo = 20;

    // The shapes of the last drawing, in tab order / in the order close, zoom, minimise.
    const QList<QPolygonF> &paths() const { return tabPaths; }
    const std::array<QRectF, 3> &rects() const { return iconRects; }
    QString applicationTitle() const;
    // The localized tab title of tab i, as drawn now.
    QString tabTitle(int i) const;

    // --- geometry, in widget coordinates (y down) of a bar of the given height.
    static QSizeF getTitleSize(const QString &text);
    static QList<QPolygonF> tabOutlines(const QList<qreal> &titleWidths, int selectedIndex,
                                        qreal barHeight, qreal marginOne, qreal marginTwo);
    static std::array<QRectF, 3> iconHitAreas(const QSizeF &bar);
    static QRectF minimiseDrawRect(const QSizeF &bar);
    // Where title i is drawn inside its outline.
    static QRectF titleRect(const QPolygonF &outline, const QSizeF &titleSize, qreal barHeight);

    // A click at a point, as a press of the mouse: a tab asks to switch
    // screens (unless refused), an icon acts on the window. True when
    // something was hit.
    bool clickAt(const QPointF &point);

    // The tabs and the window icons as accessible children, in that order.
    QAccessible::Role drawnItemsRole() const override { return QAccessible::TitleBar; }
    int drawnItemCount() const override;
    QString drawnItemName(int item) const override;
    QAccessible::Role drawnItemRole(int item) const override;
    QRect drawnItemRect(int item) const override;
    bool drawnItemSelected(int item) const override { return item == selected; }
    int drawnItemFocused() const override { return focused; }
    void pressDrawnItem(int item) override;

    // Keyboard use: the bar is one Tab stop; Left/Right (Home/End) move the
    // focus over the tabs and icons as they are drawn, Space/Return press the
    // focused one. Anywhere in the window, Ctrl+Tab/Ctrl+PageDown and
    // Ctrl+Shift+Tab/Ctrl+PageUp step through the screens and Ctrl+1…3 pick
    // one, each exactly as a click on that tab.
    void stepScreen(int step);
    // The key that picks tab i: Ctrl+1 for the first.
    static QKeySequence screenKey(int i);

    // The tool tip of the tab or icon under point (its name, and a tab's
    // key); empty over the bare bar.
    QString toolTipAt(const QPointF &point) const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildShapes();
    // The drawn item under point, or -1.
    int drawnItemAt(const QPointF &point) const;
    void installScreenShortcuts();
    void focusItem(int item);
    void moveFocus(int step);
    void paintFocus(QPainter &painter);
    // A tab pressed by pointer, key or assistive tool; pressed in earnest
    // once that input has returned.
    void clickTab(int i);
    void pressTab(int i);
    void clickIcon(Icon icon);
    const QImage &background();
    QString zoomImageName() const;

    QStringList titleKeys;
    int selected = 0;
    int focused = 0;            // drawn item under keyboard focus
    bool keyboardFocus = false; // the focus ring shows only when the keyboard brought the focus
    // A press on the bare bar becomes a window move only once the pointer
    // drags: a window system that took the pointer at the press would never
    // let the second click of a double click arrive.
    std::optional<QPointF> movePress;
    KvTopBlackViewDelegate *delegateObject = nullptr;
    QList<QPolygonF> tabPaths;
    std::array<QRectF, 3> iconRects;
    QLabel *labelTitle;
    QImage image; // the background, scaled to the bar
};
