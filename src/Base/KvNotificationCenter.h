#pragma once

#include <QObject>

// The process-wide notification centre: one signal per notification name.
// The sender passes itself as the object; listeners take it from anyone.
class KvNotificationCenter : public QObject
{
    Q_OBJECT
public:
    static KvNotificationCenter *defaultCenter();

Q_SIGNALS:
    // A screen changed the language; every text is applied again.
    void KvChangeLanguageNotification(QObject *object);
    // An action record was edited in a table; the consoles reload their tables.
    void KvRefreshTableNotification(QObject *object);
    // The servo rows go back to their home places.
    void KvRefreshSliderTextFieldNotification(QObject *object);

private:
    using QObject::QObject;
};
