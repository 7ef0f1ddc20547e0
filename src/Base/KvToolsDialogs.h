#pragma once

#include <QString>
#include <QStringList>

// What a file panel is asked to show.
struct FilePanelRequest
{
    QString title;
    QStringList fileTypes;       // extensions without the dot; empty: any file
    bool allowsOtherTypes = false;
    bool allowsMultipleSelection = false;
    QString presetName; // the name field's text, in folder
    QString folder;     // where the panel starts; empty: the folder last used
};

// The answer to a question about work that is not saved yet.
enum class SaveChoice
{
    Save,
    Discard,
    Cancel, // also a close request
};

// The seam between the logic and the two blocking dialogs every part uses.
// The application installs the ModeWindow presenter; tests install a
// scripted one that records the texts and answers from a queue.
class MessagePresenter
{
public:
    virtual ~MessagePresenter() = default;
    // Shows the text with one button and returns once it is acknowledged.
    virtual void showTip(const QString &text) = 0;
    // Asks the question; true for confirm, false for cancel or a close request.
    virtual bool askQuestion(const QString &text) = 0;
    // Modal file panels: the chosen paths, in the panel's order, or nothing
    // when cancelled.
    virtual QStringList runOpenPanel(const FilePanelRequest &request) = 0;
    virtual QString runSavePanel(const FilePanelRequest &request) = 0;
    // Asks whether to save first, let the work go, or stay. A presenter that
    // cannot ask answers Cancel, so that nothing is lost unasked.
    virtual SaveChoice askSaveDiscardCancel(const QString &text)
    {
        Q_UNUSED(text);
        return SaveChoice::Cancel;
    }
};

namespace KvTools {

// Not owned; pass nullptr to remove it. Without a presenter a message is
// only logged and a question is answered with no.
void setMessagePresenter(MessagePresenter *presenter);
MessagePresenter *messagePresenter();

// Both run on the main thread and block until the user has answered.
// Callers pass an already localized text.
void showTipWithMessage(const QString &text);
bool showCancelAndOkWithMessage(const QString &text);
// The same for the text of a message key, in the user's language.
void showTipForKey(const QString &key);
bool askForKey(const QString &key);
// The three-way question: Cancel without a presenter or off the main thread.
SaveChoice showSaveDiscardCancelWithMessage(const QString &text);

// The file panels, through the same presenter; cancelled without one. They
// start in the folder a panel was last answered in (LastFolder), and
// remember the folder of the answer.
QStringList runOpenPanel(const FilePanelRequest &request);
QString runSavePanel(const FilePanelRequest &request);

} // namespace KvTools
