#pragma once

#include "Api/BoardLimits.h"
#include "KvActionRecord.h"

#include <array>

// An action of the robot console. Besides the shared fields it holds the
// positions of servos 1 to 16 as fields of their own, one table column each;
// its move frame and position record are rebuilt from them.
class KvRavikPwmModel : public KvActionRecord
{
public:
    static constexpr int kServoCount = BoardLimits::kRobotServoCount;

    int id1 = 0, id2 = 0, id3 = 0, id4 = 0, id5 = 0, id6 = 0, id7 = 0, id8 = 0;
    int id9 = 0, id10 = 0, id11 = 0, id12 = 0, id13 = 0, id14 = 0, id15 = 0, id16 = 0;

    KvRavikPwmModel() = default;

    // A new record with the same contents (copy and paste in the table).
    KvRavikPwmModel copy() const;

    // Field id<servo>, servo 1 ... 16.
    int servoPosition(int servo) const;
    // Stores a position as the makers do: 1000 or more is kept as 1000.
    void setServoPosition(int servo, int position);

    // An edit in the table: key "time" edits the time, "id1" ... "id16" a
    // servo's position. A rejected edit stores nothing and shows
    // "modify_erro" a moment later. An invalid value counts as an emptied cell.
    void setValue(const QVariant &value, const QString &key);

    // The servo named by a key "id1" ... "id16"; 0 for any other key.
    static int servoOfKey(const QString &key);

private:
    static const std::array<int KvRavikPwmModel::*, kServoCount> kServoFields;

    void editServo(int servo, const QVariant &value);
    void rebuild();
};

// Every member is an implicitly shared handle or a number, and nothing
// points at a record: a list moves records by moving their bytes, not one
// by one, when a row goes in or out in the middle of thousands.
Q_DECLARE_TYPEINFO(KvRavikPwmModel, Q_RELOCATABLE_TYPE);
