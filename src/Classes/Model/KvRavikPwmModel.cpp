/*
 * Holds a robot action's 16 servo positions as fields `id1` … `id16`, reached by servo number
 * through the member-pointer table `kServoFields`. `setValue` first offers the edit to
 * `editSharedField`. Otherwise it maps the key with `servoOfKey` and hands the value to
 * `editServo`, which stores the position clamped. The move frame and position record are rebuilt
 * only once `bytes` is non-empty.
 */
#include "KvRavikPwmModel.h"

#include "Base/NumberText.h"
#include "Classes/Model/KvToolsRecords.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcRavikRecord, "calyxor.records")

const std::array<int KvRavikPwmModel::*, KvRavikPwmModel::kServoCount>
    KvRavikPwmModel::kServoFields = {
        &KvRavikPwmModel::id1,  &KvRavikPwmModel::id2,  &KvRavikPwmModel::id3,
        &KvRavikPwmModel::id4,  &KvRavikPwmModel::id5,  &KvRavikPwmModel::id6,
        &KvRavikPwmModel::id7,  &KvRavikPwmModel::id8,  &KvRavikPwmModel::id9,
        &KvRavikPwmModel::id10, &KvRavikPwmModel::id11, &KvRavikPwmModel::id12,
        &KvRavikPwmModel::id13, &KvRavikPwmModel::id14, &KvRavikPwmModel::id15,
        &KvRavikPwmModel::id16,
};

KvRavikPwmModel KvRavikPwmModel::copy() const
{
    KvRavikPwmModel made(*this);
    made.takeNewIdentity();
    return made;
}

int KvRavikPwmModel::servoPosition(int servo) const
{
    if (servo < 1 || servo > kServoCount)
        return 0;
    // Servo 1 is index 0 of the table.
    return this->*kServoFields[static_cast<size_t>(servo - 1)];
}

void KvRavikPwmModel::setServoPosition(int servo, int position)
{
    if (servo < 1 || servo > kServoCount)
        return;
    // Negative positions become 0 and large ones kMaxPosition.
    this->*kServoFields[static_cast<size_t>(servo - 1)] = std::clamp(position, 0, kMaxPosition);
}

int KvRavikPwmModel::servoOfKey(const QString &key)
{
    if (!key.startsWith(u"id"))
        return 0;
    bool ok = false;
    const int servo = QStringView(key).mid(2).toInt(&ok);
    // "id07" parses as 7 but differs from "id7", so it yields 0; "id+7" fails the same way.
    const bool written = ok && key == QStringLiteral("id%1").arg(servo); // no sign, no leading 0
    return written && servo >= 1 && servo <= kServoCount ? servo : 0;
}

void KvRavikPwmModel::setValue(const QVariant &value, const QString &key)
{
    if (editSharedField(value, key, [this] { rebuild(); }))
        return;
    const int servo = servoOfKey(key);
    if (servo == 0) {
        qCWarning(lcRavikRecord) << "edit of an unknown field ignored:" << key;
        return;
    }
    editServo(servo, value);
}

// While a record is being made it has no move frame yet: the edit then only
// stores the position.
void KvRavikPwmModel::editServo(int servo, const QVariant &value)
{
    const QString text = value.toString();
    const int number = NumberText::leadingInt(text);
    // Any text whose leading number reaches kMaxPosition stores kMaxPosition, even with characters
    // after the number.
    if (number >= kMaxPosition) {
        setServoPosition(servo, kMaxPosition);
        if (!bytes.isEmpty()) {
            rebuild();
            postRefresh();
        }
        return;
    }
    // Below the limit, only a plain non-negative integer with no "+" is stored; anything else
    // stores nothing and shows the message.
    if (isPureInteger(text) && number >= 0 && !text.contains(u'+')) {
        setServoPosition(servo, number);
        if (!bytes.isEmpty())
            rebuild();
        return;
    }
    scheduleMessage();
    postRefresh();
}

void KvRavikPwmModel::rebuild()
{
    bytes = KvTools::actionToBytesWithRavikModel(*this);
    data = KvTools::actionToPositionsBytesWithRavikModel(*this);
}
