/*
 * Lays out, paints and operates a row of segments. Localized titles are measured into rectangular
 * outlines. These drive painting, click hit-tests, accessible rectangles and the control's fixed
 * width. selectSegment is the user path: it checks the index, redraws and tells the delegate.
 * setIndex only stores the index and announces the change to accessibility.
 */
#include "KvSegmentedControl.h"

#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/View/accessibility/KvDrawnItemsAccessible.h"
#include "Classes/View/factory/KvViewInit.h"
#include "KvSegmentedControlDelegate.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcSegmented, "calyxor.segmented")

namespace {

// With exactly two titles the second segment is shifted right by kSecondSegmentShift.
constexpr int kPairCount = 2;
const QColor kFocusBorderColor(64, 64, 64);

qreal totalWidth(const QList<QPainterPath> &paths)
{
    // Sums the segments' widths alone; two segments 100 and 110 wide give 210.
    qreal total = 0;
    for (const QPainterPath &path : paths)
        total += path.boundingRect().width();
    return total;
}

} // namespace

QList<QPainterPath> KvSegmentedControl::segmentPaths(const QList<QSizeF> &titleSizes,
                                                     qreal height, qreal maginLeftOne,
                                                     qreal maginLeftTwo)
{
    QList<QPainterPath> paths;
    qreal x = maginLeftOne;
    for (qsizetype i = 0; i < titleSizes.size(); ++i) {
        // The title's width plus maginLeftTwo on each side: a 60-wide title makes a 100-wide
        // segment.
        const qreal width = titleSizes[i].width() + 2 * maginLeftTwo;
        if (titleSizes.size() == kPairCount && i == 1)
            x += kSecondSegmentShift;
        QPainterPath outline;
        // Plain rectangles of the full height; the rounded corners come from the clip in
        // paintEvent.
        outline.addPolygon(QPolygonF{{x, 0}, {x + width, 0}, {x + width, height}, {x, height}});
        outline.closeSubpath();
        paths.append(outline);
        x += width;
    }
    return paths;
}

KvSegmentedControl::KvSegmentedControl(QWidget *parent)
    : QWidget(parent), titleKeys{KV_KEY("servo_mode"), KV_KEY("motor_mode")}
{
    KvDrawnItemsAccessible::installFactory();
    setFont(KvViewInit::systemFontOfSize(kTitleFontSize));
    setFocusPolicy(Qt::StrongFocus);
    // Keeps the width and sets the height to 27, which reFresh uses for the outline height.
    resize(width(), kDefaultHeight);
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this,
            &KvSegmentedControl::changeLanguage);
    // The outlines and the fixed width fit the default titles before the first show.
    reFresh();
}

void KvSegmentedControl::setTitles(const QStringList &titles)
{
    titleKeys = titles;
    reFresh();
    update();
}

void KvSegmentedControl::setIndex(int index)
{
    const int previous = selected;
    selected = index;
    announceSelection(previous);
}

QString KvSegmentedControl::segmentTitle(int i) const
{
    // value() keeps an out-of-range i from indexing past the list.
    return KvLocalized(titleKeys.value(i));
}

QSizeF KvSegmentedControl::getTitleSize(const QString &text) const
{
    const QSizeF size = QFontMetricsF(font()).size(Qt::TextSingleLine, text);
    // Capping the height keeps a tall font's title box within the 27-high control.
    return {size.width(), std::min(size.height(), kMaxTitleHeight)};
}

void KvSegmentedControl::reFresh()
{
    QList<QSizeF> sizes;
    for (qsizetype i = 0; i < titleKeys.size(); ++i)
        sizes.append(getTitleSize(segmentTitle(int(i))));
    segmentOutlines = segmentPaths(sizes, height(), maginLeftOne, maginLeftTwo);
    // Rounding up keeps a fractional total from cutting off the last segment: 210.4 becomes 211.
    const int wanted = int(std::ceil(totalWidth(segmentOutlines)));
    // setFixedWidth with a new width resizes the control, whose resizeEvent calls reFresh again.
    // Only by this check does that second pass stop.
    if (minimumWidth() != wanted || maximumWidth() != wanted)
        setFixedWidth(wanted);
}

QSize KvSegmentedControl::sizeHint() const
{
    return {int(std::ceil(totalWidth(segmentOutlines))), kDefaultHeight};
}

void KvSegmentedControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new height changes every outline's height.
    reFresh();
}

void KvSegmentedControl::changeLanguage()
{
    reFresh();
    update();
    // A NameChanged event lets assistive tools reread the localized titles, sent only while
    // accessibility is active.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void KvSegmentedControl::paintEvent(QPaintEvent *)
{
    // The outlines are rebuilt before drawing, so title and font changes show on the next paint.
    reFresh();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    QPainterPath clip;
    clip.addRoundedRect(bounds, kCornerRadius, kCornerRadius);
    // Clipping to the rounded bounds rounds off the square corners of the outer segments.
    painter.setClipPath(clip);
    painter.fillRect(bounds, kOrange);

    painter.setFont(font());
    const QPen outlinePen(kWhite, kOutlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (qsizetype i = 0; i < segmentOutlines.size(); ++i) {
        const QPainterPath &outline = segmentOutlines[i];
        const bool isSelected = i == selected;
        // The selected segment is a white outline on orange with a near-white title; the others
        // are filled white with orange titles.
        if (isSelected)
            painter.strokePath(outline, outlinePen);
        else
            painter.fillPath(outline, kWhite);
        const QString title = segmentTitle(int(i));
        const QSizeF titleSize = getTitleSize(title);
        // The title starts maginLeftTwo into its segment and is centred vertically by its capped
        // height.
        const QRectF titleBox(outline.boundingRect().x() + maginLeftTwo,
                              (bounds.height() - titleSize.height()) / 2, titleSize.width(),
                              titleSize.height());
        painter.setPen(isSelected ? kSelectedTitleColor : kOrange);
        painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, title);
    }

    painter.setClipping(false);
    // A 1-wide pen inset by 0.5 keeps the whole border inside the widget.
    const qreal inset = kBorderWidth / 2;
    // The dark border shows only when focus arrived by keyboard.
    painter.setPen(QPen(keyboardFocus && hasFocus() ? kFocusBorderColor : kOrange, kBorderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(bounds.adjusted(inset, inset, -inset, -inset), kCornerRadius,
                            kCornerRadius);
}

void KvSegmentedControl::mousePressEvent(QMouseEvent *event)
{
    const QPointF point = event->position();
    // The first outline containing the point wins. A press outside every outline, or on the
    // selected segment, changes nothing.
    for (qsizetype i = 0; i < segmentOutlines.size(); ++i) {
        if (!segmentOutlines[i].contains(point))
            continue;
        qCDebug(lcSegmented, "mouseDown  %lld", qlonglong(i));
        selectSegment(int(i));
        return;
    }
}

void KvSegmentedControl::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        // Leaving the ends does not wrap: -1 or an index past the last is rejected by
        // selectSegment.
        selectSegment(selected - 1);
        break;
    case Qt::Key_Right:
        selectSegment(selected + 1);
        break;
    default:
        // Other keys, Tab among them, go to the base handler.
        QWidget::keyPressEvent(event);
    }
}

QRect KvSegmentedControl::drawnItemRect(int item) const
{
    // Widget coordinates, or an empty rect for an index out of range.
    return item >= 0 && item < segmentOutlines.size()
               ? segmentOutlines[item].boundingRect().toAlignedRect()
               : QRect();
}

void KvSegmentedControl::selectSegment(int i)
{
    // Same, negative or out-of-range indices are rejected, so the delegate hears only real
    // changes.
    if (i == selected || i < 0 || i >= titleKeys.size())
        return;
    setIndex(i);
    update();
    // The delegate may be unset.
    if (delegateObject)
        delegateObject->selectTitleIndex(i);
}

void KvSegmentedControl::announceSelection(int previous)
{
    // Nothing is sent when the selection did not change or accessibility is inactive.
    if (previous == selected || !QAccessible::isActive())
        return;
    QAccessibleInterface *control = QAccessible::queryAccessibleInterface(this);
    QAccessible::State changed;
    changed.selected = true;
    // Both the old and the new segment get a selected-state change; a missing child interface is
    // skipped.
    for (int i : {previous, selected}) {
        if (QAccessibleInterface *segment = control ? control->child(i) : nullptr) {
            QAccessibleStateChangeEvent event(segment, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void KvSegmentedControl::focusInEvent(QFocusEvent *event)
{
    // Only a keyboard focus reason, such as Tab, turns on the focus border.
    keyboardFocus = KvViewInit::isKeyboardFocusReason(event->reason());
    QWidget::focusInEvent(event);
}

void KvSegmentedControl::focusOutEvent(QFocusEvent *event)
{
    keyboardFocus = false;
    QWidget::focusOutEvent(event);
}
