#pragma once

#include "Classes/View/table/KvTableTextDelegate.h"

#include <QRect>
#include <QString>

// The play column: the cell of the row whose play button is shown (the
// console's selected action). The button itself is a real button over that
// cell, so that the keyboard and assistive tools reach it as the mouse does;
// the column keeps which row it sits on and where in the cell. Its cells
// are painted as the text columns' are, without a text.
class KvPlayButtonDelegate : public KvTableTextDelegate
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

private:
    qsizetype shown = -1;
};
