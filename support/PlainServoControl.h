/*
 * Gives the logic a servo control whose shown text, place and hidden flag a test sets directly,
 * with no screen behind it.
 */
#pragma once

#include "Classes/Model/KvServoControl.h"

#include <QPointF>
#include <QString>

// A servo control with plain values in place of a console's row.
struct PlainServoControl : KvServoControl
{
    PlainServoControl(QString text, QPointF origin, bool hidden = false)
        : text(std::move(text)), origin(origin), hidden(hidden)
    {
    }
    // The position is kept as its decimal text, so 500 reads as "500".
    PlainServoControl(int position, QPointF origin, bool hidden = false)
        : PlainServoControl(QString::number(position), origin, hidden)
    {
    }
    bool isHidden() const override { return hidden; }
    QString positionText() const override { return text; }
    QPointF frameOrigin() const override { return origin; }

    QString text;
    QPointF origin;
    bool hidden;
};
