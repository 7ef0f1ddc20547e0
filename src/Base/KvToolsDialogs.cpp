/*
 * Routes every blocking message, question and file panel through one installed MessagePresenter,
 * after refusing calls made off the main thread. Each entry point checks the thread first, then
 * the presenter, and otherwise falls back to a no, Cancel or empty answer. The message and
 * question fallbacks are logged, while the panel fallbacks are silent. The key variants localize
 * through KvLocalized and reuse the text variants. The file panels fill an empty start folder from
 * LastFolder before asking the presenter, and remember the folder of the answer afterwards.
 */
#include "KvToolsDialogs.h"

#include "BundleEx.h"
#include "LastFolder.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>

Q_LOGGING_CATEGORY(lcDialogs, "calyxor.dialogs")

namespace KvTools {

namespace {

MessagePresenter *installedPresenter = nullptr;

// Dialogs build widgets, which only the main thread may do. A call from a
// worker is a programming error; refusing it beats crashing in a release build.
bool onMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    // With no application object yet, the caller counts as being on the main thread, so calls made
    // before QCoreApplication exists are let through.
    return !app || QThread::currentThread() == app->thread();
}

FilePanelRequest inLastFolder(FilePanelRequest request)
{
    if (request.folder.isEmpty())
        request.folder = LastFolder::start();
    return request;
}

} // namespace

void setMessagePresenter(MessagePresenter *presenter) { installedPresenter = presenter; }

MessagePresenter *messagePresenter() { return installedPresenter; }

void showTipWithMessage(const QString &text)
{
    // The assert stops a debug build at the faulty caller. Q_ASSERT_X compiles away in a release
    // build, so the check below still guards the call there.
    Q_ASSERT_X(onMainThread(), "KvTools::showTipWithMessage", "called off the main thread");
    if (!onMainThread()) {
        qCCritical(lcDialogs) << "message from a worker thread dropped:" << text;
        return;
    }
    if (!installedPresenter) {
        qCInfo(lcDialogs) << "message without a presenter:" << text;
        return;
    }
    installedPresenter->showTip(text);
}

bool showCancelAndOkWithMessage(const QString &text)
{
    Q_ASSERT_X(onMainThread(), "KvTools::showCancelAndOkWithMessage", "called off the main thread");
    if (!onMainThread()) {
        qCCritical(lcDialogs) << "question from a worker thread answered no:" << text;
        return false;
    }
    if (!installedPresenter) {
        qCInfo(lcDialogs) << "question without a presenter, answered no:" << text;
        return false;
    }
    return installedPresenter->askQuestion(text);
}

void showTipForKey(const QString &key)
{
    showTipWithMessage(KvLocalized(key));
}

bool askForKey(const QString &key)
{
    return showCancelAndOkWithMessage(KvLocalized(key));
}

SaveChoice showSaveDiscardCancelWithMessage(const QString &text)
{
    Q_ASSERT_X(onMainThread(), "KvTools::showSaveDiscardCancelWithMessage",
               "called off the main thread");
    if (!onMainThread()) {
        qCCritical(lcDialogs) << "question from a worker thread answered cancel:" << text;
        return SaveChoice::Cancel;
    }
    if (!installedPresenter) {
        qCInfo(lcDialogs) << "question without a presenter, answered cancel:" << text;
        return SaveChoice::Cancel;
    }
    return installedPresenter->askSaveDiscardCancel(text);
}

QStringList runOpenPanel(const FilePanelRequest &request)
{
    // Off the main thread or without a presenter, the panel counts as cancelled, and unlike the
    // messages nothing is logged.
    if (!onMainThread() || !installedPresenter)
        return {};
    const QStringList paths = installedPresenter->runOpenPanel(inLastFolder(request));
    // Only the first chosen path sets the remembered folder.
    if (!paths.isEmpty())
        LastFolder::remember(paths.first());
    return paths;
}

QString runSavePanel(const FilePanelRequest &request)
{
    if (!onMainThread() || !installedPresenter)
        return {};
    const QString path = installedPresenter->runSavePanel(inLastFolder(request));
    // A cancelled panel gives an empty path, which LastFolder::remember ignores, so the stored
    // folder stays as it was.
    LastFolder::remember(path);
    return path;
}

} // namespace KvTools
