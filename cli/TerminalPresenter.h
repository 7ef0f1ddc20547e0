#pragma once

#include "Base/KvToolsDialogs.h"

#include <functional>
#include <optional>

// The dialogs in a terminal: messages go to the caller (which prints them
// and fails), questions are answered by --yes or at a prompt on a terminal,
// and with no terminal and no --yes they are answered no.
class TerminalPresenter : public MessagePresenter
{
public:
    TerminalPresenter(bool assumeYes, std::function<void(const QString &)> onMessage);

    void showTip(const QString &text) override;
    bool askQuestion(const QString &text) override;
    QStringList runOpenPanel(const FilePanelRequest &) override { return {}; }
    QString runSavePanel(const FilePanelRequest &) override { return {}; }

    // The answer to the last question asked, if any was.
    std::optional<bool> lastAnswer() const { return answered; }

private:
    bool assumeYes;
    std::function<void(const QString &)> onMessage;
    std::optional<bool> answered;
};
