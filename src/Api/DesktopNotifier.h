#pragma once

#include <QObject>
#include <QString>

// User notifications through the freedesktop notification service on the
// session bus. Each shown notification is closed again after a while by us,
// since several desktops ignore the expiry time. Without a session bus or
// without the service nothing is shown and nothing waits.
class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    static constexpr int kDefaultRemovalMs = 3000;
    static void setRemovalDelayMs(int ms);
    // A program without a desktop session of its own (the command-line
    // tool) shows none; the notices are still announced through posted().
    static void setDesktopNotificationsEnabled(bool enabled);

    void post(const QString &title, const QString &body);

    // The informative text of a "came" or "went" notification: the format
    // "%@ %@ %@" filled with the localized kind, "%@" and the localized
    // event, looked up again as a key, then filled with the name.
    static QString informativeText(const QString &kindKey, const QString &eventKey,
                                   const QString &name);

Q_SIGNALS:
    // Every notification asked for, shown or not (for logs and tests).
    void posted(const QString &title, const QString &body);
    void removed(uint notificationId);

private:
    void closeLater(uint notificationId);
};
