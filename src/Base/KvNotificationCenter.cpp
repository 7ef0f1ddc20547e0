#include "KvNotificationCenter.h"

KvNotificationCenter *KvNotificationCenter::defaultCenter()
{
    // Never destroyed: listeners may disconnect from it during shutdown.
    static auto *center = new KvNotificationCenter;
    return center;
}
