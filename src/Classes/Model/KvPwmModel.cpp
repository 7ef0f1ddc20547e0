#include "KvPwmModel.h"

#include "Classes/Model/KvToolsRecords.h"

namespace {

// Every "P" follows exactly one blank after the servo ID; every "#" starts
// an item: it is followed by the ID and comes first or after exactly one blank.
bool keepsItemMarks(const QString &text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (text[i] == u'P') {
            if (i < 2 || text[i - 1] != u' ' || text[i - 2] == u' ')
                return false;
        } else if (text[i] == u'#') {
            if (i + 1 == size || text[i + 1] == u' ')
                return false;
            if (i > 0 && (text[i - 1] != u' ' || (i >= 2 && text[i - 2] == u' ')))
                return false;
        }
    }
    return true;
}

} // namespace

KvPwmModel KvPwmModel::copy() const
{
    KvPwmModel made(*this);
    made.takeNewIdentity();
    return made;
}

void KvPwmModel::setValue(const QVariant &value, const QString &key)
{
    if (editSharedField(value, key, [this] { rebuild(); }))
        return;
    editAction(value.toString());
}

// The servos of an action never change once it is made: only positions may
// be edited, so the move frame keeps its length.
bool KvPwmModel::acceptsAction(const QString &text, const QString &old)
{
    if (text.left(1) != old.left(1) || !keepsItemMarks(text)
        || text.split(u' ').size() != old.split(u' ').size())
        return false;
    const QStringList pieces = KvTools::actionPieces(text);
    const QStringList oldPieces = KvTools::actionPieces(old);
    if (pieces.size() != oldPieces.size())
        return false;
    for (qsizetype j = 0; j < pieces.size(); ++j) {
        const bool leadOrServoId = j == 0 || j % 2 == 1;
        if (leadOrServoId && pieces[j] != oldPieces[j])
            return false;
        // Servo IDs pass the position rule too: 1 ... 40 are within it.
        if (j >= 1 && !positionOfText(pieces[j]))
            return false;
    }
    return true;
}

void KvPwmModel::editAction(const QString &text)
{
    if (!acceptsAction(text, action)) {
        scheduleMessage();
        postRefresh(); // the table shows the old text again
        return;
    }
    action = text;
    rebuild();
}

void KvPwmModel::rebuild()
{
    bytes = KvTools::actionToBytesWithModel(*this);
    data = KvTools::actionToPositionsBytesWithModel(*this);
}
