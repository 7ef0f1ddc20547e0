#pragma once

#include "Classes/View/editbox/BRNumberField.h"

class KvConsoleLogic;

// The time new actions take, in milliseconds: digits up to the longest time
// an action may have, starting at 1000. Every edit and its end go to the
// console logic, which keeps the text within its rules.
class KvActionTimeField : public BRNumberField
{
    Q_OBJECT
public:
    KvActionTimeField(KvConsoleLogic &logic, QWidget *parent);

    // Shows text without reporting it as the user's edit.
    void showText(const QString &text);
};
