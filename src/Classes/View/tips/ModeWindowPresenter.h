#pragma once

#include "Tools/KvToolsDialogs.h"

// Shows the two dialogs as ModeWindows. Each call builds its own window and
// lets it go on return, so nested dialogs never share state.
class ModeWindowPresenter : public MessagePresenter
{
public:
    void showTip(const QString &text) override;
    bool askQuestion(const QString &text) override;
};
