/*
 * Builds the status-area icon with a two-item menu and turns clicks on the icon or its items into
 * openRequested or quitRequested. The menu texts and tooltip are set once at construction and
 * again on each language-change notification, so they follow the chosen language.
 */
#include "AppStatusIcon.h"

#include "Base/BundleEx.h"
#include "Base/KvNotificationCenter.h"
#include "Classes/View/image/KvToolsImages.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

namespace {

const QSize kIconSize(256, 256);

} // namespace

AppStatusIcon::AppStatusIcon(QObject *parent)
    : QObject(parent), contextMenu(std::make_unique<QMenu>())
{
    // The actions start without text because showTexts fills in every text in one place.
    open = contextMenu->addAction(QString());
    quit = contextMenu->addAction(QString());
    icon.setIcon(QIcon(KvTools::pixmapNamed(QStringLiteral("calyxor"), kIconSize)));
    icon.setContextMenu(contextMenu.get());
    showTexts();
    connect(open, &QAction::triggered, this, &AppStatusIcon::openRequested);
    connect(quit, &QAction::triggered, this, &AppStatusIcon::quitRequested);
    // Every kind of click arrives here; activate picks which kinds open the window.
    connect(&icon, &QSystemTrayIcon::activated, this, &AppStatusIcon::activate);
    // The lambda's context is this object, so the connection ends when the icon does.
    connect(KvNotificationCenter::defaultCenter(),
            &KvNotificationCenter::KvChangeLanguageNotification, this,
            [this](QObject *) { showTexts(); });
}

AppStatusIcon::~AppStatusIcon() = default;

void AppStatusIcon::show()
{
    icon.show();
}

void AppStatusIcon::hide()
{
    icon.hide();
}

void AppStatusIcon::activate(QSystemTrayIcon::ActivationReason reason)
{
    // The menu answers the context click itself; a middle click means
    // nothing in most status areas.
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
        Q_EMIT openRequested();
}

void AppStatusIcon::showTexts()
{
    open->setText(KvLocalized(KV_KEY("status_icon_open")));
    quit->setText(KvLocalized(KV_KEY("status_icon_quit")));
    icon.setToolTip(KvLocalized(KV_KEY("status_icon_running")));
}
