/*
 * Keeps the single row that shows the play button, with any negative row stored as -1, and sizes
 * the button as a square centred in its cell.
 */
#include "KvPlayButtonDelegate.h"

#include <algorithm>

KvPlayButtonDelegate::KvPlayButtonDelegate(QObject *parent) : KvTableTextDelegate(parent) {}

void KvPlayButtonDelegate::setShownRow(qsizetype row)
{
    shown = row < 0 ? -1 : row;
}

QRect KvPlayButtonDelegate::buttonRect(const QRect &cell)
{
    // The square is never larger than the cell: a 30×24 cell with a bigger button size gives a
    // 24-pixel side, and negative sizes give 0.
    const int side = std::max(0, std::min({kButtonSize, cell.width(), cell.height()}));
    QRect button(0, 0, side, side);
    button.moveCenter(cell.center());
    return button;
}
