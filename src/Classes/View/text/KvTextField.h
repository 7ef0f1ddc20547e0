#pragma once

#include <QLineEdit>

// A text field that notes in the log what the user types: when editing
// starts, at each change and when it ends.
class KvTextField : public QLineEdit
{
    Q_OBJECT
public:
    explicit KvTextField(QWidget *parent = nullptr);

private:
    void textDidChange(const QString &text);
    void textDidEndEditing();

    bool editing = false;
};
