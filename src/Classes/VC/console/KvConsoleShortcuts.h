#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QAbstractButton;
class QShortcut;
class QWidget;

// The keys of a console's list and run commands: add (Ctrl+Return), insert
// (Insert), update (Ctrl+U), delete (Delete), run or stop online (F5) and
// save (Ctrl+S). A key clicks its button, so it does exactly what a click
// does, gate included; none fires while a text field has the focus, where
// these keys belong to the text. Each button's tool tip names its key.
class KvConsoleShortcuts : public QObject
{
    Q_OBJECT
public:
    // buttonWithTag: the screen's button of a command tag, or none.
    KvConsoleShortcuts(QWidget *screen,
                       const std::function<QAbstractButton *(int tag)> &buttonWithTag);

    // The command tags that have a key, in the order they are listed.
    static QList<int> boundTags();
    // The key of a command tag; empty for a tag without one.
    static QKeySequence keyOf(int tag);
    // Whether the focus is in a field that takes typed text.
    static bool textFieldHasFocus();

private:
    struct Binding
    {
        QAbstractButton *button;
        QShortcut *shortcut;
    };
    void applyToolTips();

    QList<Binding> bindings;
};
