/*
 * Keeps the port names that the consoles show: the library's system ports, followed by ports added
 * by hand with a path. A timer calls refresh, which runs the library's full scan only when the tty
 * directory listing has changed or is empty. takePorts then compares the new list with current and
 * emits the gone names before the new ones. Adding or removing a virtual port reuses the last
 * system list, so only the virtual change is announced.
 */
#include "SerialPortManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QSerialPortInfo>
#include <QTimer>

#include <algorithm>

namespace {

const QString kTtyClassDir = QStringLiteral("/sys/class/tty");

// Read when the shared manager is built; setPollIntervalMs also changes the interval of a manager
// that is already running.
int pollIntervalMs = SerialPortManager::kDefaultPollIntervalMs;
// A QPointer becomes null once the application object deletes the manager, so a later
// sharedManager() call builds a fresh one.
QPointer<SerialPortManager> sharedInstance;

// The kernel's tty devices by name: a serial port can only come or go when
// this listing changes. It costs one directory read, where the library's
// scan reads every device's attributes and takes a few hundred times as
// long, too long for the main thread once a second. Empty where there is no
// such directory; the full scan then runs every time.
QStringList ttyDevices()
{
    return QDir(kTtyClassDir).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

QStringList systemPortNames()
{
    QStringList names;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        names.append(info.portName());
    return names;
}

QStringList missingFrom(const QStringList &names, const QStringList &others)
{
    QStringList missing;
    // Keeps the order of names: names {A, B, C} with others {B} give {A, C}. Each contains() is a
    // linear search over others.
    std::copy_if(names.cbegin(), names.cend(), std::back_inserter(missing),
                 [&others](const QString &name) { return !others.contains(name); });
    return missing;
}

} // namespace

SerialPortManager *SerialPortManager::sharedManager()
{
    Q_ASSERT_X(QCoreApplication::instance(), "SerialPortManager::sharedManager",
               "needs the application object");
    if (!sharedInstance)
        sharedInstance = new SerialPortManager(QCoreApplication::instance());
    return sharedInstance;
}

void SerialPortManager::setPollIntervalMs(int ms)
{
    pollIntervalMs = ms;
    if (sharedInstance)
        sharedInstance->setPollInterval(ms);
}

SerialPortManager::SerialPortManager(QObject *parent)
    : QObject(parent), pollTimer(new QTimer(this)), deviceListing(ttyDevices())
{
    // The first list is taken without any signal, because nothing has been shown before it.
    systemPorts = systemPortNames();
    current = systemPorts;
    connect(pollTimer, &QTimer::timeout, this, &SerialPortManager::refresh);
    pollTimer->start(pollIntervalMs);
}

void SerialPortManager::setPollInterval(int ms)
{
    pollTimer->setInterval(ms);
}

QString SerialPortManager::systemLocation(const QString &name) const
{
    for (const auto &[portName, path] : virtualPorts)
        if (portName == name)
            return path;
    return name;
}

void SerialPortManager::addVirtualPort(const QString &name, const QString &path)
{
    const auto known = std::find_if(virtualPorts.begin(), virtualPorts.end(),
                                    [&name](const auto &port) { return port.first == name; });
    // A known name keeps its place and takes the new path. takePorts then finds the same names and
    // emits nothing.
    if (known != virtualPorts.end())
        known->second = path;
    else
        virtualPorts.append({name, path});
    takePorts(systemPorts);
}

void SerialPortManager::removeVirtualPort(const QString &name)
{
    virtualPorts.removeIf([&name](const auto &port) { return port.first == name; });
    takePorts(systemPorts);
}

void SerialPortManager::refresh()
{
    const QStringList listing = ttyDevices();
    // An empty listing never counts as unchanged, so without the directory the full scan runs on
    // every tick.
    if (!listing.isEmpty() && listing == deviceListing)
        return;
    deviceListing = listing;
    takePorts(systemPortNames());
}

QStringList SerialPortManager::virtualNames() const
{
    QStringList names;
    for (const auto &port : virtualPorts)
        names.append(port.first);
    return names;
}

void SerialPortManager::takePorts(const QStringList &systemNames)
{
    systemPorts = systemNames;
    const QStringList ports = systemNames + virtualNames();
    // A name in both lists is neither gone nor new. For example, current {ttyS0, ttyUSB0} and
    // ports {ttyS0, ttyACM0} report ttyUSB0 as gone and ttyACM0 as new.
    const QStringList gone = missingFrom(current, ports);
    const QStringList came = missingFrom(ports, current);
    current = ports;
    if (!gone.isEmpty())
        Q_EMIT portsWereDisconnected(gone);
    if (!came.isEmpty())
        Q_EMIT portsWereConnected(came);
}
