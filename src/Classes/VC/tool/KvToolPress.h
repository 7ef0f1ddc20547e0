#pragma once

#include "Base/KvAfterInput.h"
#include "Classes/Logic/tool/KvServoToolLogic.h"

#include <QAbstractButton>

namespace KvToolPress {

// A press of button does action of the tool's logic once the press's
// handler has returned: a question or message the action opens (Set's
// question, a refusal, the open panel) never opens inside the handler.
inline void takeAfterPress(QAbstractButton *button, KvServoToolLogic &logic,
                           void (KvServoToolLogic::*action)())
{
    QObject::connect(button, &QAbstractButton::clicked, &logic, [&logic, action] {
        KvTools::afterInput(&logic, [&logic, action] { (logic.*action)(); });
    });
}

} // namespace KvToolPress
