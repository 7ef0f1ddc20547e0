#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

class QTimer;

// The serial ports of the computer, by name, as the consoles' port boxes
// show them. The serial-port library cannot say when ports come and go, so
// the system's list is watched on a timer; ports of our own (the virtual
// board's pseudo-terminal, which the system's list never shows) are added
// by hand. Main thread only.
class SerialPortManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultPollIntervalMs = 1000;

    // The one manager the consoles share, created on first use (after the
    // application object) and owned by it.
    static SerialPortManager *sharedManager();
    // How often the system's list is looked at; also changes a running manager.
    static void setPollIntervalMs(int ms);

    // Names of the system's ports in the system's order, then the added ports.
    QStringList availablePorts() const { return current; }
    // What to open for a port name: the device path of an added port; a
    // system port's name is opened by the library as it is.
    QString systemLocation(const QString &name) const;

    void addVirtualPort(const QString &name, const QString &path);
    void removeVirtualPort(const QString &name);

    // Looks at the system's list now instead of at the next tick.
    void refresh();

Q_SIGNALS:
    // Emitted after availablePorts() has taken the change.
    void portsWereConnected(const QStringList &names);
    void portsWereDisconnected(const QStringList &names);

private:
    explicit SerialPortManager(QObject *parent);

    void setPollInterval(int ms);
    // Announces the difference between the list shown so far and this one.
    void takePorts(const QStringList &systemNames);
    QStringList virtualNames() const;

    QTimer *pollTimer = nullptr;
    QStringList current;
    QStringList systemPorts;
    QStringList deviceListing;                   // what the full scan last looked at
    QList<QPair<QString, QString>> virtualPorts; // name, path
};
