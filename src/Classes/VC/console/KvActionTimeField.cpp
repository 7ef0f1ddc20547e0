/*
 * Number field for action time, capped at the action record's maximum and starting at 1000. Each
 * keystroke goes to the list editor, and finishing the edit asks it to enforce the minimum.
 */
#include "KvActionTimeField.h"
#include "Classes/Logic/list/KvActionListEditor.h"

#include "Classes/Logic/console/KvConsoleLogic.h"
#include "Classes/Model/KvActionRecord.h"

#include <QSignalBlocker>

KvActionTimeField::KvActionTimeField(KvConsoleLogic &logic, QWidget *parent)
    : BRNumberField(parent)
{
    setMax(KvActionRecord::kMaxTime);
    setText(QStringLiteral("1000"));
    connect(this, &QLineEdit::textEdited, this,
            [&logic](const QString &text) { logic.listEditor().actionTimeTextDidChange(text); });
    connect(this, &QLineEdit::editingFinished, this,
            [&logic] { logic.listEditor().enforceMinimumActionTime(); });
}

void KvActionTimeField::showText(const QString &text)
{
    // Equal text returns early, and different text is set with signals blocked, so the logic never
    // hears its own write.
    if (this->text() == text)
        return;
    const QSignalBlocker quiet(this);
    setText(text);
}
