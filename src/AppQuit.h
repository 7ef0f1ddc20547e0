#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class AppDelegate;
class AppStatusIcon;
class KvConsoleScreen;
class QShortcut;
class SessionShutdown;

// The one way out of the program. Whatever asks to end it (Ctrl+Q, the
// status icon's Quit, a second start with --quit, closing the window where
// the desktop has no status area, the end of the desktop session) comes
// here, and unsaved actions in either console are asked about first: save
// them through the console's own save, let them go, or stay.
//
// Closing the window otherwise leaves the program running, shown by an
// icon in the desktop's status area until the window is back.
class AppQuit : public QObject
{
    Q_OBJECT
public:
    // Ctrl+Q quits from any of the program's windows.
    explicit AppQuit(AppDelegate &delegate, QObject *parent = nullptr);
    ~AppQuit() override;

    // Whether the desktop has a status area now; asked at each close.
    void setStatusAreaCheck(std::function<bool()> available);

    // Asks once the caller (a shortcut, a menu, the instance channel) has
    // returned; a request while one is on its way or open adds nothing.
    void requestQuit();
    // The session is ending: asked in place, as the session manager waits
    // for the answer, and called off unless the user lets the work go.
    void commitData(SessionShutdown &session);

    // A question about quitting is on its way or open.
    bool isAsking() const { return asking; }
    // The consoles whose lists hold unsaved actions, normal console first.
    QList<KvConsoleScreen *> unsavedConsoles() const;
    AppStatusIcon &statusIcon() const { return *icon; }

Q_SIGNALS:
    // Nothing unsaved is left unasked for: the program may end now.
    void quitConfirmed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void askThenQuit();
    // True when the program may end: nothing unsaved, let go, or all saved.
    bool settleUnsavedActions();
    bool saveEach(const QList<KvConsoleScreen *> &consoles);
    QString questionFor(const QList<KvConsoleScreen *> &consoles) const;
    QString nameOf(const KvConsoleScreen *console) const;
    // The window was asked to close; false when it must stay.
    bool windowMayClose();
    void applicationIsQuitting();

    AppDelegate &delegate;
    std::unique_ptr<AppStatusIcon> icon;
    QPointer<QShortcut> quitKeys;
    std::function<bool()> statusAreaAvailable;
    bool asking = false;
    // The program ends: the window closes without another question.
    bool ending = false;
};
