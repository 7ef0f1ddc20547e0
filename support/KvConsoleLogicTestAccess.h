#pragma once

#include "Classes/Logic/KvConsoleLogic.h"

// Puts a console into the state of a run in progress (or out of it) without
// starting one, for tests of what the gate and the replies do meanwhile.
struct KvConsoleLogicTestAccess
{
    static void setRunStopped(KvConsoleLogic &logic, bool stopped) { logic.stop = stopped; }
    static void setRunLoops(KvConsoleLogic &logic, bool loops) { logic.loop = loops; }
    // A position reading is under way for some request of the console.
    static bool readsPositions(const KvConsoleLogic &logic)
    {
        return logic.positionReading != KvConsoleLogic::PositionReading::None;
    }
};
