#pragma once

#include "SessionShutdown.h"

class QSessionManager;

// The session manager behind the session-end seam, for the length of one
// commit-data request.
class QtSessionShutdown : public SessionShutdown
{
public:
    explicit QtSessionShutdown(QSessionManager &manager) : manager(manager) {}

    bool allowsInteraction() override;
    void cancel() override;

private:
    QSessionManager &manager;
};
