/*
 * Logs an editing session: the first user edit logs its start and sets editing, every edit logs
 * the text, and editingFinished logs the end only while a session is open, then closes it.
 */
#include "KvTextField.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTextField, "calyxor.textfield")

KvTextField::KvTextField(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &KvTextField::textDidChange);
    connect(this, &QLineEdit::editingFinished, this, &KvTextField::textDidEndEditing);
}

void KvTextField::textDidChange(const QString &text)
{
    if (!editing) {
        editing = true;
        qCDebug(lcTextField) << "begin editing" << text;
    }
    qCDebug(lcTextField) << "changed" << text;
}

void KvTextField::textDidEndEditing()
{
    if (!editing)
        return;
    editing = false;
    qCDebug(lcTextField) << "end editing" << text();
}
