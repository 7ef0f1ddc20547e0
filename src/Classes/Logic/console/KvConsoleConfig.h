#pragma once

#include "Api/BoardFrames.h"
#include "Api/BoardLimits.h"
#include "Base/BundleEx.h"
#include "Classes/Model/KvRavikPwmModel.h"

#include <QString>
#include <QtGlobal>

// What tells the robot console from the normal one, for the logic they
// share. Each record type names its configuration (KvConsoleRecordTraits).
struct KvConsoleConfig
{
    int servoCount = BoardLimits::kServoCount;
    // The most actions a download takes; adding beyond it only warns.
    qsizetype actionLimit = BoardLimits::kMostActions;
    QString actionsMaxKey;
    // The robot screen has no serial controls, so the shared serial flag set
    // by the normal console must not close its gate.
    bool usesSerialPort = true;
    // A position read-back that some servos did not answer: the normal
    // console names them after "read_angle_erro"; the robot needs all 16
    // for an action and says "connect_ravik".
    QString positionsMissingKey = KV_KEY("read_angle_erro");
    bool namesMissingServos = true;

    static KvConsoleConfig normal()
    {
        return {BoardLimits::kServoCount,   BoardLimits::kMostActions,
                KV_KEY("actions_max_tips"), true,
                KV_KEY("read_angle_erro"),  true};
    }
    static KvConsoleConfig ravik()
    {
        return {BoardLimits::kRobotServoCount,    BoardLimits::kMostRobotActions,
                KV_KEY("actions_max_ravik_tips"), false,
                KV_KEY("connect_ravik"),          false};
    }
};
