#pragma once

#include "Base/KvToolsDialogs.h"

// Shows the two dialogs as ModeWindows and the file panels as Qt file
// dialogs. Each call builds its own window and lets it go on return, so
// nested dialogs never share state.
class ModeWindowPresenter : public MessagePresenter
{
public:
    void showTip(const QString &text) override;
    bool askQuestion(const QString &text) override;
    SaveChoice askSaveDiscardCancel(const QString &text) override;
    QStringList runOpenPanel(const FilePanelRequest &request) override;
    QString runSavePanel(const FilePanelRequest &request) override;
};
