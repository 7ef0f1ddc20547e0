#pragma once

#include <QColor>
#include <QScrollArea>
#include <QSize>

class KvCenterView;

// The frame of the console's servo panel: a white scroll view with rounded
// corners and a thin grey border. Its scrollers are hidden unless the panel's
// rows reach beyond the visible area (KvCenterView sizes the panel and asks
// for them); the panel is fitted again whenever the visible area changes.
class KvCenterScrollView : public QScrollArea
{
    Q_OBJECT
public:
    static constexpr qreal kCornerRadius = 8;
    static constexpr int kBorderWidth = 1;
    static inline const QColor kBorderColor{217, 217, 217};
    static inline const QColor kBackgroundColor{255, 255, 255};

    struct Scrollers
    {
        bool horizontal = false;
        bool vertical = false;
        bool operator==(const Scrollers &) const = default;
    };
    // The scrollers a document of size extent needs in a visible area of
    // size visible; a shown scroller takes barThickness (vertical bar width,
    // horizontal bar height) from the other direction.
    static Scrollers scrollersFor(const QSize &extent, const QSize &visible,
                                  const QSize &barThickness);

    explicit KvCenterScrollView(QWidget *parent = nullptr);
    ~KvCenterScrollView() override;

    // The panel shown; the scroll view owns it.
    KvCenterView *centerView() const { return panel; }
    // The viewport's size when no scroller is shown.
    QSize visibleSize() const;
    Scrollers scrollers() const;
    // Shows just the scrollers extent needs; returns the viewport size left.
    QSize showScrollersFor(const QSize &extent);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    QSize barThickness() const;
    void roundViewportCorners();

    KvCenterView *panel = nullptr;
};
