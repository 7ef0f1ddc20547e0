#include "KvConsoleUndo.h"
#include "Classes/Logic/list/KvActionListEditor.h"

#include "Base/BundleEx.h"
#include "Base/KvAfterInput.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/Logic/console/KvConsoleLogic.h"

#include <QAction>
#include <QUndoCommand>
#include <QWidget>

namespace {

// One change of the list: the list before and after it. Pushed once the
// change is made, so its first redo has nothing to do.
class ListChange : public QUndoCommand
{
public:
    ListChange(KvConsoleLogic &logic, KvActionListSnapshot before, KvActionListSnapshot after)
        : logic(logic), before(std::move(before)), after(std::move(after))
    {
    }

    void undo() override { logic.listEditor().restoreList(before); }
    void redo() override
    {
        if (std::exchange(made, false))
            return;
        logic.listEditor().restoreList(after);
    }

private:
    KvConsoleLogic &logic;
    KvActionListSnapshot before;
    KvActionListSnapshot after;
    bool made = true;
};

} // namespace

KvConsoleUndo::KvConsoleUndo(KvConsoleLogic &logic, QWidget *screen)
    : QObject(screen), logic(logic), undo(new QAction(screen)), redo(new QAction(screen))
{
    undo->setShortcut(QKeySequence::Undo);
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction *action : {undo, redo}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        action->setEnabled(false);
        screen->addAction(action);
    }
    connect(&history, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(&history, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(undo, &QAction::triggered, this, [this] { step(true); });
    connect(redo, &QAction::triggered, this, [this] { step(false); });
    connect(&logic, &KvConsoleLogic::listEdited, this, &KvConsoleUndo::record);
    applyTexts();
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this,
            [this](QObject *) { applyTexts(); });
}

void KvConsoleUndo::record(const KvActionListSnapshot &before, const KvActionListSnapshot &after)
{
    history.push(new ListChange(logic, before, after));
}

// The logic refuses while a run or a download goes on: the history then
// stays where it is.
void KvConsoleUndo::step(bool back)
{
    // During a download the user is told why nothing happens: after the key
    // or menu press.
    KvTools::afterInput(this, [this, back] {
        if (back ? !history.canUndo() : !history.canRedo())
            return;
        if (!logic.mayRestoreList())
            return;
        if (back)
            history.undo();
        else
            history.redo();
    });
}

void KvConsoleUndo::applyTexts()
{
    undo->setText(KvLocalized(KV_KEY("undo")));
    redo->setText(KvLocalized(KV_KEY("redo")));
}
