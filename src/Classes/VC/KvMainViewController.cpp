#include "KvMainViewController.h"

#include "Tools/BundleEx.h"

KvMainViewController::KvMainViewController(QWidget *parent)
    : KvScreen(KV_KEY("normal_mode"), true, parent)
{
}
