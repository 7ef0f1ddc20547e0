#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

// A text column of the action table (one delegate per column). Laying out
// text is what painting the table costs most, above all the long action
// texts (up to 40 servos, ~400 characters) cut to their cell: the cut and
// drawn text is kept per text as a picture, so a row moved by an insert or
// a delete, or painted again, costs one copy. Editing is the plain
// delegate's.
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
    struct Picture
    {
        QPixmap pixmap;
        Colors colors;
    };
    const QPixmap &picture(const QString &text, const QFont &font, const Colors &colors,
                           int width, qreal pixelRatio) const;

    mutable QHash<QString, Picture> kept;
    mutable QFont keptFont;
    mutable int keptWidth = -1;
    mutable qreal keptRatio = 0;
};
