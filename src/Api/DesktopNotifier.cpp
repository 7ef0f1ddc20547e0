/*
 * Shows notices through the freedesktop notification service on the session bus and closes each
 * one again after removalDelayMs. post() always emits posted() first. Then, only when desktop
 * notifications are enabled and the session bus is connected, it sends Notify without waiting. The
 * reply's id goes to closeLater, whose single-shot timer sends CloseNotification and emits
 * removed(). The delay and the enabled flag are file-wide values shared by every instance and set
 * through the static setters.
 */
#include "DesktopNotifier.h"

#include "Base/BundleEx.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QTimer>
#include <QVariantMap>

Q_LOGGING_CATEGORY(lcNotify, "calyxor.notify")

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kPlaceholder = QStringLiteral("%@");

// Read when post() builds its message and when closeLater schedules its timer, so a change affects
// only notices posted or closed after it.
int removalDelayMs = DesktopNotifier::kDefaultRemovalMs;
bool desktopNotificationsEnabled = true;

// Replaces the first "%@" only: the name is an argument, never a format.
QString filled(QString format, const QString &argument)
{
    // Only the first marker is replaced. For example, "Board %@ came" with the name "A %@" gives
    // "Board A %@ came", and the "%@" that came in with the name is left as it is.
    const qsizetype at = format.indexOf(kPlaceholder);
    if (at >= 0)
        format.replace(at, kPlaceholder.size(), argument);
    return format;
}

} // namespace

void DesktopNotifier::setRemovalDelayMs(int ms) { removalDelayMs = ms; }

void DesktopNotifier::setDesktopNotificationsEnabled(bool enabled)
{
    desktopNotificationsEnabled = enabled;
}

QString DesktopNotifier::informativeText(const QString &kindKey, const QString &eventKey,
                                         const QString &name)
{
    // The name is filled in only after the second lookup, so text in a name never takes part in
    // the lookup or the format.
    const QString format = KvLocalized(kindKey) + u' ' + kPlaceholder + u' ' + KvLocalized(eventKey);
    return filled(KvLocalized(format), name);
}

void DesktopNotifier::post(const QString &title, const QString &body)
{
    // Emitted before any check, so listeners also hear of notices that are never shown.
    Q_EMIT posted(title, body);
    if (!desktopNotificationsEnabled)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage notify = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                         QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    // Notify's arguments in the order the specification fixes: app name, replaced id 0 (a new
    // notice), icon, summary, body, no actions, hints, and expiry in ms.
    notify << QStringLiteral("Calyxor") << uint(0) << QStringLiteral("calyxor") << title << body
           << QStringList() << hints << int(removalDelayMs);
    // The watcher is parented to this notifier and deletes itself at the end of the handler.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(notify), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher *call) {
                const QDBusPendingReply<uint> reply = *call;
                // A failed Notify is only logged, and there is then no id to close.
                if (reply.isError())
                    qCInfo(lcNotify) << "notification not shown:" << reply.error().message();
                else
                    closeLater(reply.value());
                call->deleteLater();
            });
}

void DesktopNotifier::closeLater(uint notificationId)
{
    // Bound to this notifier as context: if it is destroyed first, the close is never sent.
    QTimer::singleShot(removalDelayMs, this, [this, notificationId] {
        QDBusMessage close = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                            QStringLiteral("CloseNotification"));
        close << notificationId;
        // The reply is not watched, so removed() follows whether or not the close succeeded.
        QDBusConnection::sessionBus().asyncCall(close);
        Q_EMIT removed(notificationId);
    });
}
