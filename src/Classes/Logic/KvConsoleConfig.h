#pragma once

#include "Base/BundleEx.h"

#include <QString>
#include <QtGlobal>

// What tells the robot console from the normal one, for the logic they
// share. The record type is the other difference; it is the template
// argument of KvConsoleLogicOf.
struct KvConsoleConfig
{
    int servoCount = 40;
    // The most actions a download takes; adding beyond it only warns.
    qsizetype actionLimit = 510;
    QString actionsMaxKey;
    // The robot screen has no serial controls, so the shared serial flag set
    // by the normal console must not close its gate.
    bool usesSerialPort = true;

    static KvConsoleConfig normal() { return {40, 510, KV_KEY("actions_max_tips"), true}; }
    static KvConsoleConfig ravik() { return {16, 1020, KV_KEY("actions_max_ravik_tips"), false}; }
};
