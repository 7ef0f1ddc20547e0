#pragma once

#include <QColor>
#include <QObject>
#include <QString>

class QAbstractButton;
class QPainter;
class QRectF;

// What every push button of the program shares: a localized title kept in
// step with the language, a "layer" (a rounded box in a colour, at an
// opacity), the hover colours, and the tool tips of the deviation and motor
// buttons. It watches its button's events; for plain push buttons it also
// draws them (drawsButton), while buttons that paint themselves read the
// layer and the hover state from it.
class KvHoverBehaviour : public QObject
{
    Q_OBJECT
public:
    static inline const QColor kOrange{255, 177, 70};
    static inline const QColor kWhite{255, 255, 255};
    static inline const QColor kPlainTitleColor{0, 0, 0};
    static inline const QColor kTouchTitleColor{255, 255, 255};
    static constexpr qreal kHoverOpacity = 0.8;
    static constexpr qreal kDisabledOpacity = 0.5;
    static constexpr qreal kCornerRadius = 5;
    static constexpr int kTitleFontSize = 13;
    static constexpr int kTitleMargin = 3; // a title never comes closer to the edges
    static constexpr qreal kFocusLineWidth = 1.5;

    // The behaviour of button, made on first use; it lives as long as the button.
    static KvHoverBehaviour *install(QAbstractButton *button);
    // The behaviour installed on button, or none.
    static KvHoverBehaviour *of(const QAbstractButton *button);

    bool touch = false;       // the pointer is over the button
    bool allowTouch = false;  // the button reacts to hovering
    bool imageButton = false; // the button draws a picture and its own title
    bool drawsButton = false; // the behaviour draws the layer and the title
    qreal cornerRadius = kCornerRadius;

    QAbstractButton *button() const { return target; }

    // The localization key of the title; the button's text is its localized text.
    const QString &titleKey() const { return key; }
    void setTitleKey(const QString &titleKey);
    // Applies the title again, with the colour that the hover state gives.
    void setTitleMy();
    // Colour of a drawn title: white under the pointer, black otherwise.
    QColor titleColor() const { return touch ? kTouchTitleColor : kPlainTitleColor; }

    const QColor &layerColor() const { return layer; }
    void setLayerColor(const QColor &color);
    qreal opacity() const { return layerOpacity; }
    void setOpacity(qreal opacity);

    // Fills bounds with the layer's rounded box.
    void paintLayer(QPainter &painter, const QRectF &bounds) const;

    // The tool tip key of the buttons that explain themselves; empty for others.
    static QString toolTipKeyForTag(int tag);

    void mouseEntered();
    void mouseExited();
    // The title's font: smaller than kTitleFontSize only when the title
    // would not fit otherwise.
    QFont titleFont() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KvHoverBehaviour(QAbstractButton *button);
    bool hasBackWhite() const;
    bool backWhite() const;
    void applyTitle();
    bool refreshToolTip(); // false for buttons without a tool tip
    void paintButton();

    QAbstractButton *target;
    QString key;
    QColor layer = kWhite;
    qreal layerOpacity = 1.0;
    bool keyboardFocus = false; // focus came by Tab: show it
};
