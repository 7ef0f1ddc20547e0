#pragma once

#include <QPointF>
#include <QString>

// What an action is made of, seen from one servo's control in a console's
// panel: whether the servo takes part, the position as the user typed it,
// and where the control sits. The consoles' servo rows implement it; the
// record makers read nothing else, so they run without widgets.
class KvServoControl
{
public:
    virtual ~KvServoControl() = default;

    // A hidden control's servo is not part of the action.
    virtual bool isHidden() const = 0;
    // The text of the control's number field, unchanged.
    virtual QString positionText() const = 0;
    // Top-left corner of the control in its panel, in points.
    virtual QPointF frameOrigin() const = 0;
};
