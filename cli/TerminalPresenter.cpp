#include "TerminalPresenter.h"

#include "Base/OutsideText.h"

#include <QTextStream>

#include <cstdio>
#include <unistd.h>

TerminalPresenter::TerminalPresenter(bool assumeYes, std::function<void(const QString &)> onMessage)
    : assumeYes(assumeYes), onMessage(std::move(onMessage))
{
}

// A tip's outside parts are escaped where it is made; on a terminal nothing
// in it may still steer the terminal or break the line.
void TerminalPresenter::showTip(const QString &text) { onMessage(OutsideText::oneLine(text)); }

bool TerminalPresenter::askQuestion(const QString &text)
{
    answered = assumeYes;
    if (!assumeYes && isatty(STDIN_FILENO)) {
        QTextStream prompt(stderr);
        prompt << OutsideText::oneLine(text) << " [y/N] " << Qt::flush;
        const QString answer = QTextStream(stdin).readLine().trimmed().toLower();
        answered = answer == QStringLiteral("y") || answer == QStringLiteral("yes");
    }
    return *answered;
}
