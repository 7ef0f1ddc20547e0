/*
 * Passes both session-end calls to the wrapped QSessionManager.
 */
#include "QtSessionShutdown.h"

#include <QSessionManager>

bool QtSessionShutdown::allowsInteraction()
{
    return manager.allowsInteraction();
}

void QtSessionShutdown::cancel()
{
    manager.cancel();
}
