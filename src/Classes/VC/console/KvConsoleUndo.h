#pragma once

#include "Classes/Logic/list/KvActionListSnapshot.h"

#include <QObject>
#include <QUndoStack>

class KvConsoleLogic;
class QAction;
class QWidget;

// A console's undo history: every change the user makes to the action list
// is a step, undone with Ctrl+Z and redone with Ctrl+Shift+Z or Ctrl+Y
// anywhere on the console (a text field with focus keeps these keys for its
// own text). Undoing puts the list back; it sends nothing to the board. The
// history lives as long as the console, across tab switches.
class KvConsoleUndo : public QObject
{
    Q_OBJECT
public:
    KvConsoleUndo(KvConsoleLogic &logic, QWidget *screen);

    QUndoStack &stack() { return history; }
    QAction *undoAction() const { return undo; }
    QAction *redoAction() const { return redo; }

private:
    void record(const KvActionListSnapshot &before, const KvActionListSnapshot &after);
    void step(bool back);
    void applyTexts();

    KvConsoleLogic &logic;
    QUndoStack history;
    QAction *undo;
    QAction *redo;
};
