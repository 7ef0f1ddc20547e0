#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QMargins>
#include <QPixmap>
#include <QStyle>
#include <QStyledItemDelegate>

// A text column of the action table (one delegate per column). Laying out
// text is what painting the table costs most, above all the long action
// texts (up to 40 servos, ~400 characters) cut to their cell: the cut and
// drawn text is kept per text as a picture, and so is what the style draws
// behind it, so a row moved by an insert or a delete, or painted again,
// costs two copies. Editing is the plain delegate's.
class KvTableTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kMostKeptTexts = 128; // more than any screen shows at once

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    struct Colors
    {
        QColor text;
        QColor background;
        bool operator==(const Colors &) const = default;
    };

private:
    // A text drawn in the colours of a cell: the selected row's and the
    // others' are kept apart, so that a text shown in both (the same time
    // in many rows) is not drawn anew at every paint.
    struct PictureKey
    {
        QString text;
        Colors colors;
        bool operator==(const PictureKey &) const = default;
        friend size_t qHash(const PictureKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.text, key.colors.text.rgba(), key.colors.background.rgba());
        }
    };
    // What the style's place for a cell's text depends on: the cell's size
    // and look, not its place or its text.
    struct AreaKey
    {
        QSize size;
        QFont font;
        QStyleOptionViewItem::ViewItemFeatures features;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        const QStyle *style = nullptr;
        bool operator==(const AreaKey &) const = default;
    };

    // What the style draws for a cell, its text aside: the same for every
    // cell of a size in a state.
    struct BackgroundKey
    {
        QSize size;
        QStyle::State state;
        QStyleOptionViewItem::ViewItemFeatures features;
        QStyleOptionViewItem::ViewItemPosition position = QStyleOptionViewItem::Invalid;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qint64 palette = 0;
        const QStyle *style = nullptr;
        qreal pixelRatio = 1;
        bool operator==(const BackgroundKey &) const = default;
        friend size_t qHash(const BackgroundKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.size.width(), key.size.height(), key.state.toInt(),
                              key.features.toInt(), int(key.position), int(key.direction),
                              key.palette, quintptr(key.style), key.pixelRatio);
        }
    };
    static constexpr int kMostKeptBackgrounds = 32;

    // The style's drawing of the cell (background, selection, focus), kept
    // as a picture: the style works it out anew for every cell otherwise.
    void drawBackground(QPainter *painter, const QStyleOptionViewItem &cell,
                        const QStyle *style) const;
    const QPixmap &picture(const QString &text, const QFont &font, const Colors &colors,
                           int width, qreal pixelRatio) const;
    // Where the style puts a cell's text: laid out once per kind of cell,
    // as the style measures a text to find it.
    QRect textArea(const QStyleOptionViewItem &cell, const QStyle *style) const;

    mutable QHash<PictureKey, QPixmap> kept;
    // Blank where the style drew nothing (a plain row, in most styles),
    // which then costs nothing to draw.
    struct Background
    {
        QPixmap pixmap;
        bool blank = false;
    };
    static Background backgroundOf(QImage drawn);
    mutable QHash<BackgroundKey, Background> backgrounds;
    mutable QFont keptFont;
    mutable int keptWidth = -1;
    mutable qreal keptRatio = 0;
    mutable AreaKey areaKey;
    mutable QMargins areaMargins;
};
