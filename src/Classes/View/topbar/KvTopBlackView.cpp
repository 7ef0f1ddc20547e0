/*
 * Draws the window's top bar and turns input on it into screen switches and window actions. Each
 * paint first rebuilds the shapes: tab outlines from the localized title widths and the selected
 * index, icon squares from the bar size. Clicks, tool tips, keyboard focus and the accessible
 * children then read those same stored shapes. A tab press is not carried out at once but after
 * the input returns; the delegate may then refuse it, and on success it is told the new index. A
 * language change rebuilds the shapes, since the tab widths follow the titles.
 */
#include "KvTopBlackView.h"

#include "Base/BundleEx.h"
#include "Base/KvAfterInput.h"
#include "Base/KvNotificationCenter.h"
#include "Base/KvToolsDialogs.h"
#include "Classes/View/accessibility/KvDrawnItemsAccessible.h"
#include "Classes/View/button/KvKeyTip.h"
#include "Classes/View/image/KvToolsImages.h"
#include "Classes/View/window/KvWindow.h"
#include "Classes/View/window/KvWindowShape.h"
#include "Classes/View/window/KvWindowView.h"
#include "KvTopBlackViewDelegate.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcTopBar, "calyxor.topbar", QtInfoMsg)

namespace {

const QColor kFocusColor(255, 177, 70);

QFont titleFont()
{
    QFont font;
    font.setPixelSize(KvTopBlackView::kTitleFontPixels);
    return font;
}

// Drawn items as the eye meets them, left to right: the tabs, then the
// icons, which are stored right to left (close, zoom, minimise).
QList<int> itemsLeftToRight(int tabCount)
{
    QList<int> order;
    for (int i = 0; i < tabCount; ++i)
        order.append(i);
    // With three tabs the order is 0, 1, 2, then 3 + 2 = 5, 3 + 1 = 4, 3 + 0 = 3, so [0, 1, 2, 5,
    // 4, 3].
    for (int icon :
         {KvTopBlackView::MinimiseIcon, KvTopBlackView::ZoomIcon, KvTopBlackView::CloseIcon})
        order.append(tabCount + icon);
    return order;
}

} // namespace

KvTopBlackView::KvTopBlackView(QWidget *parent)
    : QWidget(parent), titleKeys{KV_KEY("normal_mode"), KV_KEY("Ravik"), KV_KEY("servo_adjust")},
      labelTitle(new QLabel(this))
{
    KvDrawnItemsAccessible::installFactory();
    setFixedHeight(kBarHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Reached by Tab only: a click on a tab must not take the focus from
    // a field the user is typing in.
    setFocusPolicy(Qt::TabFocus);
    // The shortcuts are made one per entry of titleKeys, which the initializer list has already
    // filled.
    installScreenShortcuts();
    setAccessibleName(applicationTitle());
    QFont appTitleFont;
    appTitleFont.setPixelSize(kAppTitleFontPixels);
    appTitleFont.setBold(true);
    labelTitle->setFont(appTitleFont);
    labelTitle->setText(applicationTitle());
    labelTitle->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    labelTitle->setAlignment(Qt::AlignCenter);
    // Presses on the centred title go through to the bar, so they can still start a window move or
    // a double-click zoom.
    labelTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(labelTitle, 0, Qt::AlignCenter);
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this, [this](QObject *) {
                rebuildShapes();
                update();
            });
}

QString KvTopBlackView::applicationTitle() const
{
    // Full-width brackets, no space before them; the title is never localized.
    return QStringLiteral("Calyxor（V%1）").arg(QCoreApplication::applicationVersion());
}

QString KvTopBlackView::tabTitle(int i) const
{
    // A tab index out of range gives an empty key.
    return KvLocalized(titleKeys.value(i));
}

QSizeF KvTopBlackView::getTitleSize(const QString &text)
{
    const QSizeF size = QFontMetricsF(titleFont()).size(0, text);
    // The height is clamped to kTabHeight, so the (T - h) / 2 gap in titleRect never goes
    // negative.
    return {size.width(), std::min(size.height(), kTabHeight)};
}

QList<QPolygonF> KvTopBlackView::tabOutlines(const QList<qreal> &titleWidths, int selectedIndex,
                                             qreal barHeight, qreal marginOne, qreal marginTwo)
{
    // Worked out with y upwards from the bar's bottom edge, then turned into
    // widget coordinates.
    const auto widget = [barHeight](qreal x, qreal yUp) { return QPointF(x, barHeight - yUp); };
    // 27 + 0.5 = 27.5: the top edge of each tab's outline.
    const qreal top = kTabHeight + kTabLineWidth / 2;
    QList<QPolygonF> outlines;
    qreal previousCx = 0;
    qreal previousDx = 0;
    for (int i = 0; i < titleWidths.size(); ++i) {
        const qreal w = titleWidths[i];
        qreal ax = 0, bx = 0, by = top, cx = 0, dx = 0;
        // Each tab's bottom-left A and top-left B are the previous tab's D and C, so the tabs sit
        // edge to edge as leaning parallelograms. With margins 20 and 20, widths 50 and 40 and a
        // 38-high bar, tab 0 has A = 20, B = 40, C = 110 and D = 90. Tab 1 has A = 90, B = 110, C
        // = 170 and D = 150. The top of each tab is at widget y 38 - 27.5 = 10.5.
        if (i == 0) {
            ax = marginOne;
            bx = marginOne + marginTwo;
            cx = bx + w + marginTwo;
            dx = cx - marginTwo;
        } else {
            ax = previousDx;
            bx = previousCx;
            by = i == selectedIndex ? kTabHeight + kTabLineWidth : kTabHeight;
            cx = previousCx + w + marginTwo;
            dx = previousDx + w + marginTwo;
        }
        // The last point repeats A, which closes the outline.
        outlines.append(QPolygonF{widget(ax, 0), widget(bx, by), widget(cx, top), widget(dx, 0),
                                  widget(ax, 0)});
        previousCx = cx;
        previousDx = dx;
    }
    return outlines;
}

std::array<QRectF, 3> KvTopBlackView::iconHitAreas(const QSizeF &bar)
{
    // Icons are centred vertically and laid out right to left. On a 1000 × 38 bar, y = 11, close
    // is at x 969, zoom at 938 and minimise at 907.
    const qreal y = (bar.height() - kIconSize) / 2;
    const QRectF close(bar.width() - kIconSize - kIconGap, y, kIconSize, kIconSize);
    const QRectF zoom(close.x() - kIconSize - kIconGap, y, kIconSize, kIconSize);
    const QRectF minimise(zoom.x() - kIconSize - kIconGap, y, kIconSize, kIconSize);
    return {close, zoom, minimise};
}

QRectF KvTopBlackView::minimiseDrawRect(const QSizeF &bar)
{
    // Only the drawing is thin (16 / 8.8 ≈ 1.8 high); clicks use the full 16-pixel square from
    // iconHitAreas.
    const qreal height = kIconSize / kMinimiseAspect;
    const QRectF square = iconHitAreas(bar)[MinimiseIcon];
    return {square.x(), (bar.height() - height) / 2, kIconSize, height};
}

QRectF KvTopBlackView::titleRect(const QPolygonF &outline, const QSizeF &titleSize, qreal barHeight)
{
    // The text's box sits (T - h) / 2 above the bar's bottom edge, from B's x on.
    const qreal bottomUp = (kTabHeight - titleSize.height()) / 2;
    // With a title 13 high, bottomUp = (27 - 13) / 2 = 7, so on a 38-high bar the box starts at y
    // = 38 - 7 - 13 = 18.
    return {outline[1].x(), barHeight - bottomUp - titleSize.height(), titleSize.width(),
            titleSize.height()};
}

void KvTopBlackView::rebuildShapes()
{
    QList<qreal> widths;
    for (int i = 0; i < titleKeys.size(); ++i)
        widths.append(getTitleSize(tabTitle(i)).width());
    tabPaths = tabOutlines(widths, selected, height(), maginLeftOne, maginLeftTwo);
    iconRects = iconHitAreas(size());
}

const QImage &KvTopBlackView::background()
{
    const QSize device = size() * devicePixelRatioF();
    // The image is cached in device pixels and rescaled only when the bar's size or pixel ratio
    // changes.
    if (image.size() != device) {
        const QSize source = KvTools::imageSize(QStringLiteral("title"));
        image = KvTools::resizeImage(
            KvTools::pixmapNamed(QStringLiteral("title"), source).toImage(), device);
    }
    return image;
}

QString KvTopBlackView::zoomImageName() const
{
    const auto *main = qobject_cast<const KvWindow *>(window());
    // One image when the window is zoomed; the other when it is not, or when the top window is not
    // a KvWindow.
    return main && main->isZoomed() ? QStringLiteral("放大1") : QStringLiteral("放大2");
}

void KvTopBlackView::paintEvent(QPaintEvent *)
{
    // Rebuilt on every paint, so later hit tests use exactly what is drawn now.
    rebuildShapes();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The bar is the window's top edge: it follows the window's rounded
    // corners, unless the window is cut to them already.
    const QWidget *main = window();
    // The rounding applies only when the bar sits at the window's top-left corner.
    if (!main->isMaximized() && !main->isFullScreen() && !KvWindowShape::isCut(main) &&
        mapTo(main, QPoint(0, 0)) == QPoint(0, 0)) {
        const qreal radius = KvWindowView::kCornerRadius;
        QPainterPath corners;
        // The rectangle is extended down by the radius, so its lower rounded corners fall outside
        // the bar and only the top two corners are rounded.
        corners.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, radius), radius, radius);
        painter.setClipPath(corners);
    }
    painter.drawImage(rect(), background());

    KvTools::drawImageNamed(painter, QStringLiteral("关闭"), iconRects[CloseIcon]);
    KvTools::drawImageNamed(painter, zoomImageName(), iconRects[ZoomIcon]);
    KvTools::drawImageNamed(painter, QStringLiteral("缩小"), minimiseDrawRect(size()));

    QPen outline(Qt::white, kTabLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setFont(titleFont());
    for (int i = 0; i < tabPaths.size(); ++i) {
        const QString title = tabTitle(i);
        QPainterPath path;
        path.addPolygon(tabPaths[i]);
        // The selected tab is filled white and takes the dark title colour; the others are white
        // outlines with light text.
        if (i == selected)
            painter.fillPath(path, Qt::white);
        else
            painter.strokePath(path, outline);
        painter.setPen(i == selected ? kSelectedTitleColor : kTitleColor);
        painter.drawText(titleRect(tabPaths[i], getTitleSize(title), height()),
                         Qt::AlignLeft | Qt::AlignVCenter, title);
    }
    paintFocus(painter);
}

void KvTopBlackView::paintFocus(QPainter &painter)
{
    // Mouse-given focus shows no ring; keyboardFocus is set in focusInEvent.
    if (!hasFocus() || !keyboardFocus)
        return;
    painter.setPen(QPen(kFocusColor, 2));
    painter.setBrush(Qt::NoBrush);
    // Indexes past the tabs are icons, outlined 3 pixels outside their square.
    if (focused < tabPaths.size())
        painter.drawPolygon(tabPaths[focused]);
    else
        painter.drawRoundedRect(QRectF(drawnItemRect(focused)).adjusted(-3, -3, 3, 3), 3, 3);
}

void KvTopBlackView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rebuildShapes();
}

bool KvTopBlackView::clickAt(const QPointF &point)
{
    // The bar may be clicked before its first paint; this builds the shapes so the hit test has
    // something to test.
    if (tabPaths.isEmpty())
        rebuildShapes();
    bool hit = false;
    // Copies: a tab click may redraw and so replace the shapes.
    const QList<QPolygonF> tabs = tabPaths;
    for (int i = 0; i < tabs.size(); ++i) {
        // Every shape containing the point is pressed, not just the first, and both tabs and icons
        // are tested.
        if (tabs[i].containsPoint(point, Qt::OddEvenFill)) {
            hit = true;
            clickTab(i);
        }
    }
    const std::array<QRectF, 3> icons = iconRects;
    for (int k = 0; k < int(icons.size()); ++k) {
        if (icons[static_cast<size_t>(k)].contains(point)) {
            hit = true;
            clickIcon(static_cast<Icon>(k));
        }
    }
    return hit;
}

void KvTopBlackView::clickTab(int i)
{
    qCInfo(lcTopBar) << "mouseDown " << i;
    // The delegate may tell why the tab stays or ask before leaving a
    // screen: not inside the press or the assistive call that gave it.
    KvTools::afterInput(this, [this, i] { pressTab(i); });
}

void KvTopBlackView::pressTab(int i)
{
    const bool sameTab = i == selected;
    // The delegate is asked even for the tab already shown, so it can explain why nothing changes;
    // the same tab then never changes the selection.
    if ((delegateObject && !delegateObject->mayPressTab(sameTab)) || sameTab)
        return;
    // The selection and redraw come before the delegate is told, so it sees the bar already
    // showing the new screen.
    selected = i;
    rebuildShapes();
    update();
    if (delegateObject)
        delegateObject->selectTitleIndex(i);
}

void KvTopBlackView::clickIcon(Icon icon)
{
    auto *main = qobject_cast<KvWindow *>(window());
    if (!main)
        return;
    switch (icon) {
    case CloseIcon:
        main->close();
        break;
    case ZoomIcon:
        main->zoom();
        break;
    case MinimiseIcon:
        main->miniaturize();
        break;
    }
}

int KvTopBlackView::drawnItemCount() const
{
    // The tabs, then the three icons.
    return int(titleKeys.size() + iconRects.size());
}

QString KvTopBlackView::drawnItemName(int item) const
{
    static const std::array<QString, 3> iconKeys{KV_KEY("close_window"), KV_KEY("zoom_window"),
                                                 KV_KEY("minimize_window")};
    if (item < titleKeys.size())
        return tabTitle(item);
    // The icon keys follow the order of Icon, so item - tab count gives close, zoom, minimise.
    return KvLocalized(iconKeys.at(static_cast<size_t>(item - titleKeys.size())));
}

QAccessible::Role KvTopBlackView::drawnItemRole(int item) const
{
    return item < titleKeys.size() ? QAccessible::PageTab : QAccessible::Button;
}

QRect KvTopBlackView::drawnItemRect(int item) const
{
    if (item < tabPaths.size())
        return tabPaths[item].boundingRect().toAlignedRect();
    // Before the first drawing tabPaths is empty; a tab index then gives a negative icon and so an
    // empty rectangle.
    const int icon = item - int(titleKeys.size());
    return icon >= 0 && icon < int(iconRects.size())
               ? iconRects[static_cast<size_t>(icon)].toAlignedRect()
               : QRect();
}

int KvTopBlackView::drawnItemAt(const QPointF &point) const
{
    for (int i = 0; i < tabPaths.size(); ++i) {
        // Tabs are tested before icons, and the first shape that contains the point wins.
        if (tabPaths[i].containsPoint(point, Qt::OddEvenFill))
            return i;
    }
    for (int k = 0; k < int(iconRects.size()); ++k) {
        if (iconRects[static_cast<size_t>(k)].contains(point))
            return int(titleKeys.size()) + k;
    }
    return -1;
}

QString KvTopBlackView::toolTipAt(const QPointF &point) const
{
    const int item = drawnItemAt(point);
    if (item < 0)
        return {};
    if (item < titleKeys.size())
        return KvKeyTip::text(tabTitle(item), screenKey(item));
    return drawnItemName(item);
}

bool KvTopBlackView::event(QEvent *event)
{
    // The tabs and icons have no widgets of their own: each region of the
    // bar gives its own tip, which leaves as the pointer leaves the region.
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    if (tabPaths.isEmpty())
        rebuildShapes();
    const int item = drawnItemAt(help->pos());
    // Over the bare bar the tip is hidden and the event is ignored, but it counts as handled.
    if (item < 0) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // Passing the item's rectangle makes Qt hide the tip once the pointer leaves that rectangle.
    QToolTip::showText(help->globalPos(), toolTipAt(help->pos()), this, drawnItemRect(item));
    return true;
}

void KvTopBlackView::pressDrawnItem(int item)
{
    // Items past the icons do nothing.
    if (item < titleKeys.size())
        clickTab(item);
    else if (item < drawnItemCount())
        clickIcon(static_cast<Icon>(item - titleKeys.size()));
}

void KvTopBlackView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A stale press point is dropped; a new one is kept only when the press hit no tab or icon.
    movePress.reset();
    if (!clickAt(event->position()))
        movePress = event->position();
}

void KvTopBlackView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second click of a double click acts as a click, then toggles the zoom.
    if (event->button() != Qt::LeftButton)
        return;
    movePress.reset();
    clickAt(event->position());
    if (auto *main = qobject_cast<KvWindow *>(window()))
        main->zoom();
}

void KvTopBlackView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!movePress || !(event->buttons() & Qt::LeftButton))
        return;
    // Below the drag distance the press stays a possible click. For example, a press at (100, 20)
    // followed by a move to (104, 23) has moved a Manhattan length of 7.
    if ((event->position() - *movePress).manhattanLength() < QApplication::startDragDistance())
        return;
    movePress.reset();
    if (auto *main = qobject_cast<KvWindow *>(window()))
        main->startMoveByBackground();
}

void KvTopBlackView::mouseReleaseEvent(QMouseEvent *event)
{
    movePress.reset();
    QWidget::mouseReleaseEvent(event);
}

void KvTopBlackView::installScreenShortcuts()
{
    // Window context: the shortcuts fire wherever the focus is inside the window, not only on the
    // bar.
    const auto add = [this](const QKeySequence &keys, auto action) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] { stepScreen(1); });
    add(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { stepScreen(1); });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), [this] { stepScreen(-1); });
    add(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { stepScreen(-1); });
    for (int i = 0; i < titleKeys.size(); ++i)
        add(screenKey(i), [this, i] { clickTab(i); });
}

QKeySequence KvTopBlackView::screenKey(int i)
{
    // Key_1 to Key_9 are consecutive, so i = 0 gives Ctrl+1 and i = 2 gives Ctrl+3.
    return QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i));
}

void KvTopBlackView::stepScreen(int step)
{
    const int count = int(titleKeys.size());
    // C++ % can be negative, so count is added first: from tab 0, a step of -1 with three tabs
    // gives (-1 % 3 + 3) % 3 = 2.
    clickTab(((selected + step) % count + count) % count);
}

void KvTopBlackView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        moveFocus(-1);
        break;
    case Qt::Key_Right:
        moveFocus(1);
        break;
    case Qt::Key_Home:
        // Home goes to tab 0; End goes to the last item in drawn order, the close icon.
        focusItem(itemsLeftToRight(int(titleKeys.size())).first());
        break;
    case Qt::Key_End:
        focusItem(itemsLeftToRight(int(titleKeys.size())).last());
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pressDrawnItem(focused);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void KvTopBlackView::moveFocus(int step)
{
    const QList<int> order = itemsLeftToRight(int(titleKeys.size()));
    const auto at = order.indexOf(focused);
    // indexOf gives -1 for an item not in the list, so Right then lands on index 0. Otherwise the
    // result is clamped to the ends: in [0, 1, 2, 5, 4, 3], Right from tab 2 reaches item 5,
    // minimise, and Right from close stays on close.
    focusItem(order.value(std::clamp<qsizetype>(at + step, 0, order.size() - 1)));
}

void KvTopBlackView::focusItem(int item)
{
    focused = item;
    update();
    if (QAccessible::isActive()) {
        // The child index lets assistive tools follow the focus between drawn items that have no
        // widgets of their own.
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(item);
        QAccessible::updateAccessibility(&event);
    }
}

void KvTopBlackView::focusInEvent(QFocusEvent *event)
{
    // Only Tab, Backtab or a shortcut bring keyboard focus; a mouse focus leaves the ring hidden.
    keyboardFocus = event->reason() == Qt::TabFocusReason ||
                    event->reason() == Qt::BacktabFocusReason ||
                    event->reason() == Qt::ShortcutFocusReason;
    // Arriving, the focus starts on the screen that is shown.
    focusItem(selected);
    QWidget::focusInEvent(event);
}

void KvTopBlackView::focusOutEvent(QFocusEvent *event)
{
    // Repaints to erase the focus ring.
    update();
    QWidget::focusOutEvent(event);
}
