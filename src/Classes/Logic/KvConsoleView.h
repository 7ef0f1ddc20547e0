#pragma once

#include "Classes/Logic/KvActionListView.h"
#include "Classes/Logic/KvBoardView.h"
#include "Classes/Logic/KvFilePanelView.h"
#include "Classes/Logic/KvFilePathView.h"
#include "Classes/Logic/KvLinkView.h"
#include "Classes/Logic/KvListEditView.h"
#include "Classes/Logic/KvMusicView.h"
#include "Classes/Logic/KvRunView.h"
#include "Classes/Logic/KvServoRowsView.h"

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
