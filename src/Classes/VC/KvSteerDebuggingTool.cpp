/*
 * Adds a mode selector at the top left of the base's placeholder grid and, acting as its delegate,
 * stores whether motor mode (index 1) is chosen in the shared USB HID manager.
 */
#include "KvSteerDebuggingTool.h"

#include "Api/usbHid.h"
#include "Base/BundleEx.h"
#include "Classes/View/segmented/KvSegmentedControl.h"

#include <QGridLayout>

KvSteerDebuggingTool::KvSteerDebuggingTool(QWidget *parent)
    : KvScreen(KV_KEY("servo_adjust"), false, parent), modeSelector(new KvSegmentedControl(this))
{
    modeSelector->setDelegate(this);
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(modeSelector, 0, 0, Qt::AlignLeft | Qt::AlignTop);
}

void KvSteerDebuggingTool::selectTitleIndex(int index)
{
    usbHid::sharedManager()->motorMode = index == 1;
}
