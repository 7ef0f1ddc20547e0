#pragma once

#include "Base/KvAfterInput.h"

#include <QAbstractButton>
#include <QObject>

namespace KvToolPress {

// A press of button does action of the tool's logic (or of one of its
// parts) once the press's handler has returned: a question or message the
// action opens (Set's question, a refusal, the open panel) never opens
// inside the handler.
template <typename Logic>
void takeAfterPress(QAbstractButton *button, Logic &logic, void (Logic::*action)())
{
    QObject::connect(button, &QAbstractButton::clicked, &logic, [&logic, action] {
        KvTools::afterInput(&logic, [&logic, action] { (logic.*action)(); });
    });
}

} // namespace KvToolPress
