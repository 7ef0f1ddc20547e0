#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

// A rounded panel of the consoles: grey, white, or white with a soft
// shadow, with an optional caption centred across its top.
class KvBackGroundView : public QWidget
{
    Q_OBJECT
public:
    enum Type
    {
        Grey = 0,
        White = 1,
        WhiteWithShadow = 2,
    };

    static inline const QColor kGreyBackground{210, 210, 210};
    static inline const QColor kWhiteBackground{255, 255, 255};
    static inline const QColor kShadowColor{170, 170, 170};
    static inline const QColor kTitleColor{16, 16, 16};
    static constexpr qreal kDefaultCornerRadius = 7;
    static constexpr QPointF kShadowOffset{1, 1}; // right and down
    static constexpr qreal kShadowBlurRadius = 2;
    static constexpr int kTitleFontSize = 16;
    static constexpr int kTitleTop = 5;

    static QColor backgroundForType(int type);

    explicit KvBackGroundView(int type = Grey, QWidget *parent = nullptr);

    int type() const { return panelType; }
    void setType(int type);
    // A colour of its own in place of the type's (the file path bar's yellow);
    // an invalid colour goes back to the type's.
    void setFillColor(const QColor &color);

    // Positive: the corner radius; otherwise 7.
    qreal cornerRadius() const { return radius; }
    void setCornerRadius(qreal cornerRadius);
    qreal effectiveCornerRadius() const;

    // The caption; setting one makes labletitle, an empty one hides it.
    const QString &title() const { return caption; }
    void setTitle(const QString &title);
    QLabel *labletitle = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeTitle();
    void fitTitle();

    int panelType = Grey;
    qreal radius = 0;
    QString caption;
    QColor fill;
};
