#pragma once

#include "Api/BoardFrames.h"
#include "Base/BundleEx.h"
#include "Classes/Model/KvRavikPwmModel.h"

#include <QString>
#include <QtGlobal>

// What tells the robot console from the normal one, for the logic they
// share. Each record type names its configuration (KvConsoleRecordTraits).
struct KvConsoleConfig
{
    int servoCount = BoardFrames::kServoCount;
    // The most actions a download takes; adding beyond it only warns.
    qsizetype actionLimit = 510;
    QString actionsMaxKey;
    // The robot screen has no serial controls, so the shared serial flag set
    // by the normal console must not close its gate.
    bool usesSerialPort = true;

    static KvConsoleConfig normal()
    {
        return {BoardFrames::kServoCount, 510, KV_KEY("actions_max_tips"), true};
    }
    static KvConsoleConfig ravik()
    {
        return {KvRavikPwmModel::kServoCount, 1020, KV_KEY("actions_max_ravik_tips"), false};
    }
};
