/*
 * Stands in as KvTools' message presenter until destroyed, then restores the one it replaced; it
 * records each tip, question and file panel request, answers from queued replies, and tracks how
 * many messages are open at once.
 */
#include "ScriptedPresenter.h"

#include <algorithm>

ScriptedPresenter::ScriptedPresenter() : previous(KvTools::messagePresenter())
{
    KvTools::setMessagePresenter(this);
}

ScriptedPresenter::~ScriptedPresenter() { KvTools::setMessagePresenter(previous); }

void ScriptedPresenter::enter()
{
    ++shownNow;
    // This only exceeds one when whileShown shows another message before leave runs; a showTip
    // call there yields two.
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
    // Queued answers are used in order, then defaultAnswer once they run out.
    const bool answer = answers.isEmpty() ? defaultAnswer : answers.takeFirst();
    enter();
    leave();
    return answer;
}

QStringList ScriptedPresenter::runOpenPanel(const FilePanelRequest &request)
{
    panels.append(request);
    return openAnswers.isEmpty() ? QStringList() : openAnswers.takeFirst();
}

QString ScriptedPresenter::runSavePanel(const FilePanelRequest &request)
{
    panels.append(request);
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}
