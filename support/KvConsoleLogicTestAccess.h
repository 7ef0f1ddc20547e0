#pragma once

#include "Classes/Logic/board/KvBoardOperations.h"
#include "Classes/Logic/console/KvConsoleLogic.h"

// Puts a console into the state of a run in progress (or out of it) without
// starting one, for tests of what the gate and the replies do meanwhile.
struct KvConsoleLogicTestAccess
{
    static void setRunStopped(KvConsoleLogic &logic, bool stopped) { logic.flags.stop = stopped; }
    static void setRunLoops(KvConsoleLogic &logic, bool loops) { logic.flags.loop = loops; }
    // A position reading is under way for some request of the console.
    static bool readsPositions(const KvConsoleLogic &logic)
    {
        return logic.board->positionReading != KvBoardOperations::PositionReading::None;
    }
    // As if a deviation was moved before: the next move is sent at once.
    static void skipDeviationOffer(KvConsoleLogic &logic) { logic.board->firstAdjustment = false; }
};
