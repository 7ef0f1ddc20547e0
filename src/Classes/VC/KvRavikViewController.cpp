#include "KvRavikViewController.h"

#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"

KvRavikViewController::KvRavikViewController(QWidget *parent)
    : KvScreen(KV_KEY("Ravik"), true, parent)
{
}

void KvRavikViewController::finishSetUp()
{
    KvScreen::finishSetUp();
    // Once after start-up every listener applies its texts (the robot map's
    // legend among them).
    Q_EMIT KvNotificationCenter::defaultCenter()->KvChangeLanguageNotification(this);
}
