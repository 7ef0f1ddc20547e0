#pragma once

#include "Classes/View/accessibility/KvDrawnItems.h"

#include <QList>
#include <QPainterPath>
#include <QSizeF>
#include <QStringList>
#include <QWidget>

class KvSegmentedControlDelegate;

// A row of segments with localized titles, one of them selected: the servo
// tool's mode selector. It is as wide as its titles need, follows language
// changes and tells its delegate when the user picks another segment.
class KvSegmentedControl : public QWidget, public KvDrawnItems
{
    Q_OBJECT
public:
    static inline const QColor kOrange{255, 177, 70};
    static inline const QColor kWhite{255, 255, 255};
    static inline const QColor kSelectedTitleColor{253, 254, 254};
    static constexpr qreal kBorderWidth = 1;
    static constexpr qreal kCornerRadius = 4;
    static constexpr qreal kOutlineWidth = 1;
    static constexpr qreal kSecondSegmentShift = 1; // between the two segments of a pair
    static constexpr qreal kMaxTitleHeight = 27;
    static constexpr int kTitleFontSize = 13;
    static constexpr int kDefaultHeight = 27;

    // The outline of each segment, in order, for titles of these sizes.
    static QList<QPainterPath> segmentPaths(const QList<QSizeF> &titleSizes, qreal height,
                                            qreal maginLeftOne, qreal maginLeftTwo);

    explicit KvSegmentedControl(QWidget *parent = nullptr);

    // Localization keys of the segments, in order.
    const QStringList &titles() const { return titleKeys; }
    void setTitles(const QStringList &titles);
    qreal maginLeftOne = 0;
    qreal maginLeftTwo = 20;

    // The selected segment. Setting it tells no one; the caller redraws.
    int index() const { return selected; }
    void setIndex(int index);

    KvSegmentedControlDelegate *delegate() const { return delegateObject; }
    // Not owned; clear it before the delegate goes.
    void setDelegate(KvSegmentedControlDelegate *delegate) { delegateObject = delegate; }

    // The outlines of the last drawing, used to find the segment under a click.
    const QList<QPainterPath> &paths() const { return segmentOutlines; }
    // The localized title of segment i, as drawn now.
    QString segmentTitle(int i) const;
    // Size of a title as drawn (a single line at most 27 high).
    QSizeF getTitleSize(const QString &text) const;
    // Rebuilds the outlines and widens the control to them.
    void reFresh();
    // Selects segment i as the user does: the delegate hears of a change.
    void selectSegment(int i);

    QSize sizeHint() const override;

    // The segments as accessible tabs.
    QAccessible::Role drawnItemsRole() const override { return QAccessible::PageTabList; }
    int drawnItemCount() const override { return int(titleKeys.size()); }
    QString drawnItemName(int item) const override { return segmentTitle(item); }
    QAccessible::Role drawnItemRole(int) const override { return QAccessible::PageTab; }
    QRect drawnItemRect(int item) const override;
    bool drawnItemSelected(int item) const override { return item == selected; }
    void pressDrawnItem(int item) override { selectSegment(item); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void changeLanguage();
    void announceSelection(int previous);

    QStringList titleKeys;
    int selected = 0;
    KvSegmentedControlDelegate *delegateObject = nullptr;
    QList<QPainterPath> segmentOutlines;
    bool keyboardFocus = false; // focus came by Tab: show it
};
