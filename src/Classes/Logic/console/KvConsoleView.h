#pragma once

#include "Classes/Logic/console/KvActionListView.h"
#include "Classes/Logic/console/KvBoardView.h"
#include "Classes/Logic/console/KvFilePanelView.h"
#include "Classes/Logic/console/KvFilePathView.h"
#include "Classes/Logic/console/KvLinkView.h"
#include "Classes/Logic/console/KvListEditView.h"
#include "Classes/Logic/console/KvMusicView.h"
#include "Classes/Logic/console/KvRunView.h"
#include "Classes/Logic/console/KvServoRowsView.h"

// What the console logic needs from its screen, one part per panel. The
// screens implement it with their panels; tests with a recorder. Calls come
// on the main thread.
class KvConsoleView : public KvServoRowsView,
                      public KvActionListView,
                      public KvListEditView,
                      public KvFilePanelView,
                      public KvFilePathView,
                      public KvRunView,
                      public KvMusicView,
                      public KvBoardView,
                      public KvLinkView
{
};
