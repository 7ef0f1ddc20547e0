#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

class KvHoverBehaviour;

// An orange (or white) button that draws a picture and a localized title,
// side by side or stacked. Clicks arrive through clicked(); the tag is the
// control's KvTag.
class KvImageTitleButton : public QAbstractButton
{
    Q_OBJECT
    // Looked up by name by the hover behaviour, as it is for any button.
    Q_PROPERTY(bool backWhite READ backWhite WRITE setBackWhite)
public:
    enum Type : qint64
    {
        ImageLeft = 0,
        ImageAboveTitle = 1,
        ImageRight = 2,
        TitleAboveImage = 3,
    };

    static constexpr qreal kInitialTop = 4;
    static constexpr int kTitleFontSize = 14;
    static constexpr int kSmallestTitleFontSize = 9;
    static constexpr qreal kLeastSideRoom = 12; // beside a title that had to shrink
    static constexpr qreal kTopParts = 9;      // top is a ninth of the height
    static constexpr qreal kGapParts = 7;      // the gap is a seventh of the free width
    static constexpr qreal kStackedTop = 3;
    static constexpr qreal kStackedGap = 3;
    static constexpr qreal kStackedSpacing = 9; // height taken by the margins of a stack
    static constexpr int kDefaultWidth = 160;
    static constexpr int kDefaultHeight = 36;
    static inline const QColor kUnusableColor{200, 200, 200};
    static constexpr int kLightestLayerForWhiteTitle = 190; // HSL lightness; orange is 162

    struct Layout
    {
        qreal top = kInitialTop;
        QRectF image;
        QRectF title;
    };
    // Where the picture and the title go in a frame of the given size, for a
    // title of titleSize and a picture whose own size is imageSize.
    static Layout layoutFor(qint64 type, const QSizeF &frame, const QSizeF &titleSize,
                            const QSizeF &imageSize);

    // frame: geometry in superView; title: localization key; image: picture name.
    KvImageTitleButton(const QRect &frame, const QString &title, const QString &image, int tag,
                       QWidget *superView = nullptr, bool backWhite = false);

    QString myTitle() const;
    void setMyTitle(const QString &titleKey);
    const QString &myImage() const { return image; }
    void setMyImage(const QString &imageName);
    qint64 type() const { return layoutType; }
    void setType(qint64 type);
    // The inner margin of the last drawing.
    qreal top() const { return lastTop; }
    bool backWhite() const { return white; }
    void setBackWhite(bool backWhite);
    // Usable buttons take clicks and show their colour; the others are grey.
    void setUsable(bool usable);

    // Layer colour, opacity and hover state.
    KvHoverBehaviour *hover() const { return behaviour; }
    // Colour of the drawn title: white, black on a white button not under the
    // pointer and on a light grey one.
    QColor titleColor() const;
    // The layout for the button as it is now.
    Layout currentLayout() const;
    // The button's font, smaller where the title would not fit beside the picture.
    QFont titleFont() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF titleSize() const;

    KvHoverBehaviour *behaviour;
    QString image;
    qint64 layoutType = ImageLeft;
    qreal lastTop = kInitialTop;
    bool white = false;
};
