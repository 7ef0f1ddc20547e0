/*
 * Stands in for the program's message presenter with answers set up in advance, and records each
 * tip, question and file panel it is asked for. The constructor installs it, and the destructor
 * removes it only if it is still the installed one. Questions and tips pass through enter and
 * leave. These keep a count of nested dialogs and run whileShown in between. File panels only take
 * queued answers and skip that count.
 */
#include "ScriptedPresenter.h"

#include <algorithm>

// Installing replaces any presenter already set. The earlier one stays alive but is no longer
// consulted.
ScriptedPresenter::ScriptedPresenter() { KvTools::setMessagePresenter(this); }

// Only the presenter installed last uninstalls itself, so fixtures that make
// the next presenter before dropping the last never lose the new one.
ScriptedPresenter::~ScriptedPresenter()
{
    if (KvTools::messagePresenter() == this)
        KvTools::setMessagePresenter(nullptr);
}

void ScriptedPresenter::enter()
{
    // If whileShown opens another dialog, the count reaches 2 inside it. That leaves
    // mostShownAtOnce at 2, which exposes nested dialogs.
    ++shownNow;
    mostShownAtOnce = std::max(mostShownAtOnce, shownNow);
    if (whileShown)
        whileShown();
}

void ScriptedPresenter::leave() { --shownNow; }

void ScriptedPresenter::showTip(const QString &text)
{
    tips.append(text);
    enter();
    leave();
}

bool ScriptedPresenter::askQuestion(const QString &text)
{
    questions.append(text);
    // answerFrom wins whenever it is set and leaves the answers queue untouched. Otherwise the
    // queue is used front first, then defaultAnswer once it is empty.
    const bool answer = answerFrom          ? answerFrom(text)
                        : answers.isEmpty() ? defaultAnswer
                                            : answers.takeFirst();
    enter();
    leave();
    return answer;
}

SaveChoice ScriptedPresenter::askSaveDiscardCancel(const QString &text)
{
    questions.append(text);
    const SaveChoice choice = choices.isEmpty() ? defaultChoice : choices.takeFirst();
    enter();
    leave();
    return choice;
}

QStringList ScriptedPresenter::runOpenPanel(const FilePanelRequest &request)
{
    panels.append(request);
    // Panels call neither enter nor leave, so whileShown does not run for them.
    return openAnswers.isEmpty() ? QStringList() : openAnswers.takeFirst();
}

QString ScriptedPresenter::runSavePanel(const FilePanelRequest &request)
{
    panels.append(request);
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}
