#include "AppQuit.h"
#include "Classes/Logic/list/KvActionListEditor.h"

#include "AppDelegate.h"
#include "AppStatusIcon.h"
#include "Base/BundleEx.h"
#include "Base/KvAfterInput.h"
#include "Base/KvToolsDialogs.h"
#include "Classes/Logic/console/KvConsoleLogic.h"
#include "Classes/Logic/console/KvTags.h"
#include "Classes/VC/console/KvMainViewController.h"
#include "Classes/VC/robot/KvRavikViewController.h"
#include "Classes/View/window/KvWindow.h"
#include "SessionShutdown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <QTimer>

Q_LOGGING_CATEGORY(lcQuit, "calyxor.quit", QtInfoMsg)

AppQuit::AppQuit(AppDelegate &delegate, QObject *parent)
    : QObject(parent), delegate(delegate), icon(std::make_unique<AppStatusIcon>()),
      statusAreaAvailable(&QSystemTrayIcon::isSystemTrayAvailable)
{
    connect(icon.get(), &AppStatusIcon::openRequested, this,
            [this] { this->delegate.applicationShouldHandleReopen(); });
    connect(icon.get(), &AppStatusIcon::quitRequested, this, &AppQuit::requestQuit);
    // Spelled out: the standard Quit keys are empty where the platform's
    // theme follows no desktop's key scheme.
    quitKeys = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), delegate.window());
    quitKeys->setContext(Qt::ApplicationShortcut);
    connect(quitKeys, &QShortcut::activated, this, &AppQuit::requestQuit);
    // The application's own quit arrives as an event to it, as does the
    // window's close: both are watched from the application.
    qApp->installEventFilter(this);
}

// The window owns the shortcut; it goes with this object all the same, as
// two shortcuts on the same keys would leave both ambiguous.
AppQuit::~AppQuit()
{
    delete quitKeys;
}

void AppQuit::setStatusAreaCheck(std::function<bool()> available)
{
    statusAreaAvailable = std::move(available);
}

void AppQuit::requestQuit()
{
    if (asking)
        return;
    asking = true;
    KvTools::afterInput(this, [this] { askThenQuit(); });
}

void AppQuit::askThenQuit()
{
    const bool mayEnd = settleUnsavedActions();
    asking = false;
    if (!mayEnd)
        return;
    ending = true;
    Q_EMIT quitConfirmed();
}

void AppQuit::commitData(SessionShutdown &session)
{
    if (unsavedConsoles().isEmpty())
        return;
    // Without leave to ask, the work is neither saved nor dropped unasked:
    // the session is asked to wait, which its manager may grant. A question
    // already open answers for the session as well.
    if (!session.allowsInteraction() || asking) {
        qCInfo(lcQuit) << "the session ends with unsaved actions: asked to wait";
        session.cancel();
        return;
    }
    asking = true;
    const bool mayEnd = settleUnsavedActions();
    asking = false;
    // Otherwise the session manager ends the program when it is ready.
    if (!mayEnd)
        session.cancel();
}

QList<KvConsoleScreen *> AppQuit::unsavedConsoles() const
{
    QList<KvConsoleScreen *> unsaved;
    for (KvConsoleScreen *console : {static_cast<KvConsoleScreen *>(delegate.vc()),
                                     static_cast<KvConsoleScreen *>(delegate.vc1())}) {
        if (console && console->consoleLogic().listEditor().hasUnsavedActions())
            unsaved.append(console);
    }
    return unsaved;
}

bool AppQuit::settleUnsavedActions()
{
    const QList<KvConsoleScreen *> unsaved = unsavedConsoles();
    if (unsaved.isEmpty())
        return true;
    switch (KvTools::showSaveDiscardCancelWithMessage(questionFor(unsaved))) {
    case SaveChoice::Save:
        return saveEach(unsaved);
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

bool AppQuit::saveEach(const QList<KvConsoleScreen *> &consoles)
{
    for (KvConsoleScreen *console : consoles) {
        KvConsoleLogic &logic = console->consoleLogic();
        // The save button's gate refuses a running list without a word.
        if (!logic.runStopped()) {
            KvTools::showTipWithMessage(
                KvLocalized(KV_KEY("quit_save_during_run")).arg(nameOf(console)));
            return false;
        }
        // A cancelled panel or a failed write (told by the save itself)
        // leaves the reminder set, and the program running.
        logic.buttonClick(KvTags::kTagSaveAction);
        if (logic.listEditor().hasUnsavedActions())
            return false;
    }
    return true;
}

QString AppQuit::questionFor(const QList<KvConsoleScreen *> &consoles) const
{
    if (consoles.size() == 1)
        return KvLocalized(KV_KEY("quit_unsaved_one")).arg(nameOf(consoles.first()));
    return KvLocalized(KV_KEY("quit_unsaved_both")).arg(nameOf(consoles[0]), nameOf(consoles[1]));
}

QString AppQuit::nameOf(const KvConsoleScreen *console) const
{
    return console == delegate.vc() ? KvLocalized(KV_KEY("normal_mode"))
                                    : KvLocalized(KV_KEY("Ravik"));
}

bool AppQuit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qApp && event->type() == QEvent::Quit) {
        applicationIsQuitting();
    } else if (watched == delegate.window()) {
        if (event->type() == QEvent::Close && !windowMayClose()) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::Show)
            icon->hide();
    }
    return QObject::eventFilter(watched, event);
}

bool AppQuit::windowMayClose()
{
    if (ending)
        return true;
    if (statusAreaAvailable()) {
        icon->show();
        return true;
    }
    // Nowhere to come back from but a new start: closing is quitting.
    requestQuit();
    return false;
}

void AppQuit::applicationIsQuitting()
{
    // The application closes its windows as it quits (the session manager
    // ends it so once the session's question was answered). Should a window
    // refuse, the program runs on, and a later close is a close again.
    ending = true;
    QTimer::singleShot(0, this, [this] { ending = false; });
}
