#pragma once

#include "Base/KvToolsDialogs.h"

#include <QList>
#include <QStringList>

#include <functional>

// Answers the two dialogs from a script, records every text, and installs
// itself from its making to its end (the newest one wins). whileShown runs inside each dialog, where a real
// dialog would spin its modal loop (use it to deliver events meanwhile).
class ScriptedPresenter : public MessagePresenter
{
public:
    ScriptedPresenter();
    ~ScriptedPresenter() override;

    void showTip(const QString &text) override;
    bool askQuestion(const QString &text) override;
    QStringList runOpenPanel(const FilePanelRequest &request) override;
    QString runSavePanel(const FilePanelRequest &request) override;
    SaveChoice askSaveDiscardCancel(const QString &text) override;

    QStringList tips;
    QStringList questions;
    QList<bool> answers;        // consumed front first
    bool defaultAnswer = false; // when answers is empty
    // When set, answers every question in place of answers and defaultAnswer.
    std::function<bool(const QString &question)> answerFrom;
    std::function<void()> whileShown;
    // The three-way questions are recorded in questions too.
    QList<SaveChoice> choices;                     // consumed front first
    SaveChoice defaultChoice = SaveChoice::Cancel; // when choices is empty
    QList<FilePanelRequest> panels;    // every panel shown, in order
    QList<QStringList> openAnswers;    // consumed front first; empty: cancelled
    QStringList saveAnswers;           // consumed front first; empty: cancelled
    int shownNow = 0;     // dialogs open at this moment
    int mostShownAtOnce = 0;

private:
    void enter();
    void leave();
};
