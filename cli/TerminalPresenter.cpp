#include "TerminalPresenter.h"

#include <QTextStream>

#include <cstdio>
#include <unistd.h>

TerminalPresenter::TerminalPresenter(bool assumeYes, std::function<void(const QString &)> onMessage)
    : assumeYes(assumeYes), onMessage(std::move(onMessage))
{
}

void TerminalPresenter::showTip(const QString &text) { onMessage(text); }

bool TerminalPresenter::askQuestion(const QString &text)
{
    answered = assumeYes;
    if (!assumeYes && isatty(STDIN_FILENO)) {
        QTextStream prompt(stderr);
        prompt << text << " [y/N] " << Qt::flush;
        const QString answer = QTextStream(stdin).readLine().trimmed().toLower();
        answered = answer == QStringLiteral("y") || answer == QStringLiteral("yes");
    }
    return *answered;
}
