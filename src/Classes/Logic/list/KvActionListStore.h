#pragma once

#include "Api/BoardReplies.h"
#include "Classes/Logic/list/KvActionListSnapshot.h"
#include "Classes/Logic/run/KvOnlineRun.h"
#include "Classes/Model/KvActionSheet.h"

#include <QList>
#include <QString>

#include <optional>

class KvActionRecord;

// The action list's storage, as the console's jobs (editing, the run, the
// board's operations) see it: a few primitives the list of each record kind
// implements (KvConsoleLogicOf<Record>), so the algorithms over them are
// written once.
class KvActionListStore
{
public:
    virtual qsizetype actionCount() const = 0;
    // The action at row; row must be below actionCount().
    virtual const KvActionRecord &recordAt(qsizetype row) const = 0;
    virtual bool hasModelCopy() const = 0;

    // What the primitives change from beginJournal on, as the two
    // neighbours of an undo step: before (which puts the list back) and
    // after (which makes it again) get the rows; false when no row changed.
    virtual void beginJournal() = 0;
    virtual bool takeJournal(KvActionListSnapshot &before, KvActionListSnapshot &after) = 0;
    // Puts the snapshot's rows in place of the rows it replaces; how many it put.
    virtual qsizetype putBack(const KvActionListSnapshot &snapshot) = 0;

    // A new action is made from the panel.
    virtual void insertFromPanel(qsizetype index) = 0;
    virtual void removeActionAt(qsizetype index) = 0;
    virtual void rememberCopyOf(qsizetype index) = 0;
    virtual void insertModelCopyAt(qsizetype index) = 0;
    // Numbers the actions from first on by their places.
    virtual void renumberFrom(qsizetype first) = 0;
    virtual qint64 sumOfTimes() const = 0;

    // The actions from first on, count of them, as a spreadsheet's text.
    virtual QString sheetOf(qsizetype first, qsizetype count) const = 0;
    // Inserts at index the actions a spreadsheet's text holds; nothing and
    // the first bad cell when there is one.
    virtual std::optional<KvActionSheet::Problem> insertSheetAt(qsizetype index,
                                                                const QString &text) = 0;
    // Positions read back from the board: the action of the servos that
    // answered, appended. False when none of the shown servos answered.
    virtual bool appendReading(const QList<BoardReplies::ServoReading> &readings) = 0;

    // The list as the online run plays it; one action of it.
    virtual QList<KvOnlineRun::Step> runSteps() const = 0;
    virtual KvOnlineRun::Step stepAt(qsizetype row) const = 0;
    // What the servo controls show when a row's play button is pressed.
    virtual QString playedActionText(qsizetype row) const = 0;

protected:
    ~KvActionListStore() = default;
};
