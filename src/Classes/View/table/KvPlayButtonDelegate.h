#pragma once

#include <QRect>
#include <QString>
#include <QStyledItemDelegate>

// The play column: a play button drawn in the cell of one row only, the row
// the console shows it on (its selected action). A click on it asks to play
// that row's action; the row is the button's tag.
class KvPlayButtonDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static inline const QString kImageName = QStringLiteral("play");
    static constexpr int kButtonSize = 18;

    explicit KvPlayButtonDelegate(QObject *parent = nullptr);

    // The row whose button is visible; -1 when none is.
    qsizetype shownRow() const { return shown; }
    void setShownRow(qsizetype row);

    // Where the button sits in a cell: centred, shrunk to fit a small cell.
    static QRect buttonRect(const QRect &cell);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

Q_SIGNALS:
    void playClicked(qsizetype row);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    bool isOnButton(const QEvent *event, const QStyleOptionViewItem &option,
                    const QModelIndex &index) const;

    qsizetype shown = -1;
    qsizetype pressed = -1; // the row whose button the left button went down on
};
