#pragma once

#include <QString>

// What the console logic asks of the online run's controls.
class KvRunView
{
public:
    virtual ~KvRunView() = default;

    // The loop switch: a run started now plays its passes again and again.
    virtual bool isLoopSwitchOn() const = 0;
    // The run button's caption: "run_online" or "stop_running".
    virtual void setRunButtonTitle(const QString &titleKey) = 0;
};
