/*
 * Edits an action list held in a KvActionListStore and mirrors each change onto a KvConsoleView.
 * Every edit is bracketed: listEditBegins saves the selection (and, for file loads, the path and
 * row layout) and starts the store's journal. listEditEnded or fileEditEnded then takes the
 * journal and, only if the list changed, emits listEdited with before and after snapshots;
 * restoreList later puts such a snapshot back. The shared selected index is -1 for no selection,
 * and after each change reSetCode renumbers from the first touched row and refreshes the table,
 * play button and total time.
 */
#include "KvActionListEditor.h"

#include "Base/KvToolsDialogs.h"
#include "Base/NumberText.h"
#include "Classes/Logic/console/KvConsoleView.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/Logic/list/KvActionListStore.h"
#include "Classes/Logic/run/KvRunFlags.h"
#include "Classes/Model/KvActionRecord.h"
#include "Classes/Model/KvServoControl.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

// The time text put in the action time field when it holds no digits or a time below the minimum.
const QString kShortestTimeText = QString::number(KvActionRecord::kTimeActionMin);

} // namespace

KvActionListEditor::KvActionListEditor(KvActionListStore &store, KvConsoleView &view,
                                       const KvConsoleConfig &config, const KvRunFlags &runFlags,
                                       QObject *parent)
    : QObject(parent), store(store), view(view), config(config), runFlags(runFlags)
{
}

void KvActionListEditor::setSelectIndex(qint64 index)
{
    // -1 picks the last row: with 5 actions it selects 4, and on an empty list it stays -1.
    selected = index == -1 ? qint64(store.actionCount()) - 1 : index;
}

bool KvActionListEditor::hasSelection() const
{
    const qint64 index = selected;
    // An index left past the end, such as after a deletion, counts as no selection.
    return index >= 0 && index < store.actionCount();
}

void KvActionListEditor::editList(int tag)
{
    // The whole tagged edit becomes one journal entry, so one undo reverts it.
    listEditBegins();
    switch (tag) {
    case KvTags::kTagAddAction:
        addAction();
        break;
    case KvTags::kTagDeleteAction:
        deleteAction();
        break;
    case KvTags::kTagUpdateAction:
        updateAction();
        break;
    case KvTags::kTagInsertAction:
        insertAction();
        break;
    default:
        break;
    }
    listEditEnded();
}

void KvActionListEditor::copyOrPaste(int menuTag)
{
    if (!hasSelection())
        return;
    const qsizetype index = selected;
    if (menuTag == KvTags::kMenuCopy) {
        // Copying only remembers the row and changes no list, so it needs no journal.
        store.rememberCopyOf(index);
        return;
    }
    if (!store.hasModelCopy())
        return;
    listEditBegins();
    switch (menuTag) {
    case KvTags::kMenuCopyUp:
        store.insertModelCopyAt(index);
        break;
    case KvTags::kMenuCopyDown:
        store.insertModelCopyAt(index + 1);
        break;
    // The copy inserted at index pushes the old row to index + 1, which is then removed, so the
    // row is replaced in place.
    case KvTags::kMenuCopyUpdate:
        store.insertModelCopyAt(index);
        store.removeActionAt(index + 1);
        break;
    default:
        return;
    }
    // Rows from index down have shifted, so their IDs are renumbered from there.
    reSetCode(index);
    listEditEnded();
}

QString KvActionListEditor::selectedActionText() const
{
    return hasSelection() ? store.sheetOf(selected, 1) : QString();
}

QString KvActionListEditor::allActionsText() const
{
    return store.actionCount() > 0 ? store.sheetOf(0, store.actionCount()) : QString();
}

bool KvActionListEditor::pasteActionsText(const QString &text)
{
    listEditBegins();
    const qsizetype countBefore = store.actionCount();
    // Pasted rows go below the selection, or at the end with none. With row 2 selected and 3 rows
    // pasted, they land at 3 to 5 and row 5 is then selected.
    const qsizetype index = hasSelection() ? selected + 1 : countBefore;
    if (const std::optional<KvActionSheet::Problem> problem = store.insertSheetAt(index, text)) {
        KvTools::showTipWithMessage(
            KvLocalized(KV_KEY("paste_refused")).arg(KvActionSheet::message(*problem)));
        return false;
    }
    // The store inserts the whole sheet, so the count difference is how many rows were pasted.
    const qsizetype pasted = store.actionCount() - countBefore;
    if (pasted == 0) {
        KvTools::showTipForKey(KV_KEY("paste_no_actions"));
        return false;
    }
    // The last pasted action is selected, as after adding one.
    setSelectIndex(index + pasted - 1);
    reSetCode(index);
    view.scrollToRow(selected);
    setSaveReminder(true);
    warnWhenOverLimit();
    listEditEnded();
    return true;
}

void KvActionListEditor::appendReading(const QList<BoardReplies::ServoReading> &readings)
{
    listEditBegins();
    if (store.appendReading(readings))
        actionWasAppended();
    listEditEnded();
}

void KvActionListEditor::listEditBegins(bool withFile)
{
    selectionBeforeEdit = selected;
    // Only file loads record the path and row layout, so undoing one puts those back as well.
    fileBeforeEdit = withFile ? std::optional(fileState()) : std::nullopt;
    store.beginJournal();
}

void KvActionListEditor::listEditEnded()
{
    // A paste from the table's menu or a cell typed over is as much to save
    // as an added action: quitting asks about exactly what the reminder is due for.
    if (endListEdit())
        setSaveReminder(true);
}

void KvActionListEditor::fileEditEnded()
{
    endListEdit();
}

bool KvActionListEditor::endListEdit()
{
    KvActionListSnapshot before;
    before.selection = selectionBeforeEdit;
    // Clearing the saved file state here keeps a later plain edit from carrying it.
    before.file = std::exchange(fileBeforeEdit, std::nullopt);
    KvActionListSnapshot after;
    after.selection = selected;
    // The store fills in the first row, the replaced count and the records of each side; false
    // means the list did not change, so no signal is sent.
    if (!store.takeJournal(before, after))
        return false;
    // The after side gets a file state only when the before side has one, so undo and redo restore
    // the same things.
    if (before.file)
        after.file = fileState();
    Q_EMIT listEdited(before, after);
    return true;
}

void KvActionListEditor::showFilePath(const QString &path)
{
    filePath = path;
    view.setFilePathText(path);
}

KvConsoleFileState KvActionListEditor::fileState() const
{
    KvConsoleFileState file{filePath, {}};
    const KvTools::ServoControls controls = view.servoControls();
    file.rows.reserve(controls.size());
    for (const KvServoControl *control : controls)
        file.rows.append({!control->isHidden(), control->frameOrigin().toPoint()});
    return file;
}

void KvActionListEditor::restoreFileState(const KvConsoleFileState &file)
{
    showFilePath(file.path);
    const KvConsoleFileState now = fileState();
    // Only rows both layouts have are compared, and only those that differ are moved or shown
    // again.
    for (int i = 0; i < file.rows.size() && i < now.rows.size(); ++i) {
        if (file.rows[i] != now.rows[i])
            view.restoreRow(i + 1, file.rows[i].shown, file.rows[i].place);
    }
}

void KvActionListEditor::restoreList(const KvActionListSnapshot &snapshot)
{
    // putBack returns how many rows it put in place of snapshot.replaced; showSplice turns the
    // difference into inserted or removed rows.
    const qsizetype put = store.putBack(snapshot);
    if (snapshot.file)
        restoreFileState(*snapshot.file);
    selected = snapshot.selection;
    showSplice(snapshot.first, snapshot.replaced, put);
    reSetCode(snapshot.first);
    if (hasSelection())
        view.scrollToRow(selected);
    // An undo or redo leaves the list unlike the saved file, so the reminder is set.
    setSaveReminder(true);
}

void KvActionListEditor::addAction()
{
    store.insertFromPanel(store.actionCount());
    actionWasAppended();
    warnWhenOverLimit();
    setSaveReminder(true);
}

void KvActionListEditor::actionWasAppended()
{
    // The first action of an empty list becomes the selected one, so that
    // -1 keeps meaning an empty list.
    if (selected == -1)
        setSelectIndex(-1);
    // Renumbering starts at the new last row, the only one added.
    reSetCode(store.actionCount() - 1);
    view.scrollToRow(selected);
}

void KvActionListEditor::deleteAction()
{
    if (!hasSelection())
        return;
    const qsizetype index = selected;
    store.removeActionAt(index);
    // Deleting the last row moves the selection to the new last one: with 3 rows, deleting row 2
    // leaves a count of 2 and selects row 1; emptying the list gives -1.
    if (index == store.actionCount())
        setSelectIndex(-1);
    reSetCode(index);
    setSaveReminder(true);
}

void KvActionListEditor::updateAction()
{
    if (!hasSelection())
        return;
    const qsizetype index = selected;
    store.insertFromPanel(index);
    // The panel's record goes in at index and pushes the old one to index + 1, which is removed.
    store.removeActionAt(index + 1);
    reSetCode(index);
    setSaveReminder(true);
}

void KvActionListEditor::insertAction()
{
    if (selected == -1)
        setSelectIndex(0);
    // A selection past the end inserts at the end instead.
    const qsizetype index = qMin(qint64(selected), qint64(store.actionCount()));
    store.insertFromPanel(index);
    reSetCode(index);
    setSaveReminder(true);
    warnWhenOverLimit();
}

void KvActionListEditor::reSetCode(qsizetype first)
{
    store.renumberFrom(first);
    // After deleting the last row first equals the count, and no row is left to redraw.
    if (first < store.actionCount())
        view.actionsChanged(first, store.actionCount() - 1);
    showListState();
}

// The rows both had in common changed in place, and reSetCode tells them.
void KvActionListEditor::showSplice(qsizetype first, qsizetype count, qsizetype put)
{
    // Replacing 2 rows with 5 inserts 3 rows at first + 2; replacing 5 with 2 removes 3 rows at
    // first + 2.
    if (put > count)
        view.actionsInserted(first + count, put - count);
    else if (put < count)
        view.actionsRemoved(first + put, count - put);
}

void KvActionListEditor::showListState()
{
    if (hasSelection())
        view.selectRow(selected);
    showSelectedButtonPlay();
    // The total time is refreshed only while runFlags.stop is set.
    if (runFlags.stop)
        setActionTime();
}

void KvActionListEditor::showSelectedButtonPlay()
{
    // An empty list shows a zero total and no play button (-1).
    if (store.actionCount() == 0) {
        view.setTotalTimeText(QStringLiteral("0s"));
        view.showPlayButton(-1);
        return;
    }
    view.showPlayButton(selected);
}

void KvActionListEditor::followRow(qsizetype index, const QString &actionText)
{
    setSelectIndex(index);
    view.selectRow(index);
    view.scrollToRow(index);
    showSelectedButtonPlay();
    view.showActionInRows(actionText);
}

void KvActionListEditor::listWasLoaded(bool merged)
{
    setSelectIndex(-1);
    store.renumberFrom(0);
    view.reloadTable();
    showListState();
    view.scrollToRow(selected);
    // A replacing file matches what is on disk, so no reminder; an appended one leaves the list
    // unsaved.
    setSaveReminder(merged);
}

bool KvActionListEditor::hasUnsavedActions() const
{
    // A reminder over an empty list has nothing to save.
    return reminderSet && store.actionCount() > 0;
}

void KvActionListEditor::setSaveReminder(bool due)
{
    reminderSet = due;
    view.setSaveReminder(store.actionCount(), due);
}

void KvActionListEditor::warnWhenOverLimit()
{
    if (store.actionCount() > config.actionLimit)
        KvTools::showTipForKey(config.actionsMaxKey);
}

QString KvActionListEditor::actionTimeTextDidChange(const QString &text)
{
    QString result = NumberText::digitsUpTo(text, KvActionRecord::kMaxTime);
    // No digits left falls back to the shortest time.
    if (result.isEmpty())
        result = kShortestTimeText;
    view.setActionTimeText(result);
    return result;
}

void KvActionListEditor::enforceMinimumActionTime()
{
    // A time below the minimum, or one with no leading number, is replaced with the shortest time.
    if (NumberText::leadingInt(view.actionTimeText()) < KvActionRecord::kTimeActionMin)
        view.setActionTimeText(kShortestTimeText);
}

void KvActionListEditor::tableSelectionDidChange(qint64 row)
{
    if (row >= 0)
        setSelectIndex(row);
    if (hasSelection())
        view.selectRow(selected);
    showSelectedButtonPlay();
    if (runFlags.stop)
        setActionTime();
}

void KvActionListEditor::refreshEditedRow()
{
    // Records are values and post without a sender: only the console whose
    // record is being edited is meant.
    if (editedRow < 0 || editedRow >= store.actionCount())
        return;
    view.actionsChanged(editedRow, editedRow);
    setActionTime();
}

void KvActionListEditor::setActionTime()
{
    timeSum = store.sumOfTimes();
    // Times are milliseconds: a sum of 1234 shows as "1.23s".
    view.setTotalTimeText(FloatKeepTwoBitsAndRemoveAllZero(double(timeSum) / 1000.0) + u's');
}

QString KvActionListEditor::FloatKeepTwoBitsAndRemoveAllZero(double value)
{
    // std::round rounds halves away from zero.
    const double rounded = std::round(value * 100.0) / 100.0;
    // Going through two-decimal text and a float lets to_chars write the shortest fixed form, so
    // 1.50 becomes "1.5" and 2.00 becomes "2".
    const float single = QByteArray::number(rounded, 'f', 2).toFloat();
    std::array<char, 64> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), single, std::chars_format::fixed);
    return QString::fromLatin1(text.data(), result.ptr - text.data());
}
