#pragma once

#include <QList>
#include <QObject>

class KvConsoleLogic;
class QAction;
class QWidget;

// A console's actions on the system clipboard as a spreadsheet's text:
// "Copy as text" (Ctrl+C) the selected action, "Copy all as text"
// (Ctrl+Shift+C) every action, "Paste text" (Ctrl+V) a spreadsheet's rows as
// new actions after the selected one. The keys belong to the table: a text
// field or a cell being edited keeps them for its own text.
class KvConsoleClipboard : public QObject
{
    Q_OBJECT
public:
    KvConsoleClipboard(KvConsoleLogic &logic, QWidget *table);

    QList<QAction *> actions() const { return {copySelected, copyAll, paste}; }
    QAction *copySelectedAction() const { return copySelected; }
    QAction *copyAllAction() const { return copyAll; }
    QAction *pasteAction() const { return paste; }

private:
    QAction *makeAction(const QKeySequence &keys, QWidget *table);
    void copyText(const QString &text);
    void pasteText();
    void applyTexts();

    KvConsoleLogic &logic;
    QAction *copySelected;
    QAction *copyAll;
    QAction *paste;
};
