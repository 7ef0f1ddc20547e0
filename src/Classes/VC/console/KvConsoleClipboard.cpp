#include "KvConsoleClipboard.h"
#include "Classes/Logic/list/KvActionListEditor.h"

#include "Base/BundleEx.h"
#include "Base/KvAfterInput.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/Logic/console/KvConsoleLogic.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

KvConsoleClipboard::KvConsoleClipboard(KvConsoleLogic &logic, QWidget *table)
    : QObject(table), logic(logic), copySelected(makeAction(QKeySequence::Copy, table)),
      copyAll(makeAction(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), table)),
      paste(makeAction(QKeySequence::Paste, table))
{
    connect(copySelected, &QAction::triggered, this,
            [this] { copyText(this->logic.listEditor().selectedActionText()); });
    connect(copyAll, &QAction::triggered, this,
            [this] { copyText(this->logic.listEditor().allActionsText()); });
    connect(paste, &QAction::triggered, this, &KvConsoleClipboard::pasteText);
    applyTexts();
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this,
            [this](QObject *) { applyTexts(); });
}

QAction *KvConsoleClipboard::makeAction(const QKeySequence &keys, QWidget *table)
{
    auto *action = new QAction(table);
    action->setShortcut(keys);
    // The table's own keys: a cell's editor is a child of the table and
    // keeps Ctrl+C and Ctrl+V for its text.
    action->setShortcutContext(Qt::WidgetShortcut);
    table->addAction(action);
    return action;
}

// Nothing to copy leaves the clipboard as it was.
void KvConsoleClipboard::copyText(const QString &text)
{
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void KvConsoleClipboard::pasteText()
{
    // A refused paste is told: after the key or menu press that asked for it.
    KvTools::afterInput(this, [this, text = QGuiApplication::clipboard()->text()] {
        logic.pasteActionsText(text);
    });
}

void KvConsoleClipboard::applyTexts()
{
    copySelected->setText(KvLocalized(KV_KEY("copy_as_text")));
    copyAll->setText(KvLocalized(KV_KEY("copy_all_as_text")));
    paste->setText(KvLocalized(KV_KEY("paste_text")));
}
