#pragma once

#include "Base/KvToolsDialogs.h"

// Answers every dialog at once without showing it: messages are not what a
// benchmark measures.
struct SilentPresenter : MessagePresenter
{
    void showTip(const QString &) override {}
    bool askQuestion(const QString &) override { return false; }
    QStringList runOpenPanel(const FilePanelRequest &) override { return openAnswer; }
    QString runSavePanel(const FilePanelRequest &) override { return {}; }

    QStringList openAnswer; // what every open panel chooses; nothing: cancelled
};
