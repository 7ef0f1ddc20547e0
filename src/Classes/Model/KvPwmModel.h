#pragma once

#include "KvActionRecord.h"

// An action of the normal console: its servo positions live in the action
// text, from which the move frame and the position record are rebuilt.
class KvPwmModel : public KvActionRecord
{
public:
    KvPwmModel() = default;

    // A new record with the same contents (copy and paste in the table).
    KvPwmModel copy() const;

    // An edit in the table: key "time" edits the time, any other key the
    // action text. A rejected edit stores nothing and shows "modify_erro"
    // a moment later. An invalid value counts as an emptied cell.
    void setValue(const QVariant &value, const QString &key);

private:
    static bool acceptsAction(const QString &text, const QString &old);
    void editAction(const QString &text);
    void rebuild();
};

// Every member is an implicitly shared handle or a number, and nothing
// points at a record: a list moves records by moving their bytes, not one
// by one, when a row goes in or out in the middle of thousands.
Q_DECLARE_TYPEINFO(KvPwmModel, Q_RELOCATABLE_TYPE);
