#include "KvPlayButtonDelegate.h"

#include "Tools/KvToolsImages.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

KvPlayButtonDelegate::KvPlayButtonDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void KvPlayButtonDelegate::setShownRow(qsizetype row)
{
    shown = row < 0 ? -1 : row;
}

QRect KvPlayButtonDelegate::buttonRect(const QRect &cell)
{
    const int side = std::max(0, std::min({kButtonSize, cell.width(), cell.height()}));
    QRect button(0, 0, side, side);
    button.moveCenter(cell.center());
    return button;
}

void KvPlayButtonDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    // The cell's own background and selection first, like the other columns.
    QStyledItemDelegate::paint(painter, option, index);
    if (index.row() != shown)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    KvTools::drawImageNamed(*painter, kImageName, buttonRect(option.rect));
    painter->restore();
}

bool KvPlayButtonDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                       const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // The press is only noted, so that it still selects the row. It must
    // land on a button already shown: pressing another row's cell shows that
    // row's button at once, and its release must not play it.
    if (event->type() == QEvent::MouseButtonPress) {
        pressed = isOnButton(event, option, index) ? index.row() : -1;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const bool click = pressed == index.row() && isOnButton(event, option, index);
        pressed = -1;
        if (click) {
            Q_EMIT playClicked(index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool KvPlayButtonDelegate::isOnButton(const QEvent *event, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    return index.isValid() && index.row() == shown && mouse->button() == Qt::LeftButton &&
           buttonRect(option.rect).contains(mouse->position().toPoint());
}
