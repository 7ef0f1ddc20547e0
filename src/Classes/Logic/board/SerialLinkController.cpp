/*
 * Runs a console's serial link on the main thread: choosing a port and baud rate, opening it
 * write-only, reacting to its errors and to ports coming and going, and redrawing the serial
 * panel. Every state change (open, close, release, USB change, port list change) ends in
 * showPanel, which derives the controls from portOpen, the USB link and the port manager's list.
 * The chosen port is created per choice, owned as a child, and handed to the KvSerial sender. The
 * sender's write failures and the port's resource errors both release it. portOpen is atomic so
 * other threads can ask whether moves go over serial.
 */
#include "SerialLinkController.h"

#include "Api/DesktopNotifier.h"
#include "Api/KvSerial.h"
#include "Api/SerialPortManager.h"
#include "Api/usbHid.h"
#include "Base/BundleEx.h"
#include "Base/KvToolsDialogs.h"
#include "Base/OutsideText.h"
#include "SerialPanelView.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSerial, "calyxor.serial", QtInfoMsg)

namespace {

const QString kImageConnect = QStringLiteral("connect");
const QString kImageDisconnect = QStringLiteral("disconnect");

void postPortNotifications(DesktopNotifier &notifier, const QString &titleKey,
                           const QString &eventKey, const QStringList &ports)
{
    for (const QString &name : ports)
        notifier.post(KvLocalized(titleKey),
                      DesktopNotifier::informativeText(KV_KEY("Serial Port"), eventKey,
                                                       OutsideText::escaped(name)));
}

// Port names come from the system and from the devices: one line in a log.
QString shownPorts(const QStringList &ports)
{
    QStringList shown;
    for (const QString &name : ports)
        shown.append(OutsideText::escaped(name));
    return shown.join(QStringLiteral(", "));
}

} // namespace

SerialLinkController::SerialLinkController(SerialPanelView *view, QObject *parent)
    : QObject(parent), view(view), hid(usbHid::sharedManager()), sender(new KvSerial(this)),
      notifierObject(new DesktopNotifier(this))
{
    connect(sender, &KvSerial::writeFailed, this, &SerialLinkController::serialPortWriteFailed);
}

SerialLinkController::~SerialLinkController()
{
    if (!port)
        return;
    // Disconnected first so no error signal reaches a half-destroyed controller; closed directly
    // rather than through closeSerialPort, so nothing touches the view during destruction.
    port->disconnect(this);
    if (portOpen.exchange(false))
        port->close();
}

void SerialLinkController::initPortManager()
{
    // Runs once: a second call would connect every announcement twice.
    if (portManager)
        return;
    portManager = SerialPortManager::sharedManager();
    connect(portManager, &SerialPortManager::portsWereConnected, this,
            &SerialLinkController::serialPortsWereConnected);
    connect(portManager, &SerialPortManager::portsWereDisconnected, this,
            &SerialLinkController::serialPortsWereDisconnected);
    connect(hid, &usbHid::connectionChanged, this, &SerialLinkController::usbConnectionChanged);
    // The box starts on the chosen rate, index 0 (9600) for a new controller.
    if (view)
        view->setBoxBpsEntries(kAvailableBaudRates, kAvailableBaudRates.indexOf(chosenBaudRate));
    showPanel();
}

void SerialLinkController::setSerialPort(const QString &name)
{
    // Choosing the port already chosen does nothing, so it is not closed and recreated.
    if (!view || !portManager || name == portName)
        return;
    releaseSerialPort();
    if (!name.isEmpty()) {
        port = new QSerialPort(this);
        port->setPortName(portManager->systemLocation(name));
        port->setBaudRate(chosenBaudRate);
        connect(port, &QSerialPort::errorOccurred, this,
                [this, source = port.data()](QSerialPort::SerialPortError error) {
                    serialPort(source, error);
                });
        portName = name;
        sender->setSerialPort(port);
    }
    showPanel();
}

void SerialLinkController::setBaudRate(qint32 rate)
{
    // Example: 57600 is ignored; 115200 is kept and, with a port chosen, applied to it at once.
    if (!kAvailableBaudRates.contains(rate))
        return;
    chosenBaudRate = rate;
    if (port)
        port->setBaudRate(rate);
}

void SerialLinkController::openOrCloseSerialPort()
{
    // The two links exclude each other: with a USB board attached the button neither opens nor
    // closes.
    if (!port || hid->connection())
        return;
    if (portOpen) {
        closeSerialPort();
        return;
    }
    // Write-only: the link never reads, and a line that goes dead under a
    // reader floods it with read errors.
    if (!port->open(QIODevice::WriteOnly)) {
        // Left unsaid, a refused or busy port looks like a button that does nothing.
        KvTools::showTipWithMessage(KvLocalized(KV_KEY("serial_open_failed"))
                                        .arg(OutsideText::quoted(portName), port->errorString()));
        return;
    }
    // Set only after a successful open, and before the sender is told, so a move routed from
    // another thread sees the port as open only once it is.
    portOpen = true;
    sender->portOpened();
    serialPortWasOpened();
}

void SerialLinkController::serialPortWasOpened()
{
    showPanel();
}

void SerialLinkController::serialPortWasClosed()
{
    view->showRunStateCaption();
    showPanel();
}

void SerialLinkController::serialPortWasRemovedFromSystem()
{
    releaseSerialPort();
    showPanel();
}

void SerialLinkController::serialPort(QSerialPort *source, QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError)
        return;
    logPortError(source->errorString());
    // The device is gone; a port left open on it repeats the error at every write.
    if (error == QSerialPort::ResourceError && source == port)
        serialPortWasRemovedFromSystem();
}

void SerialLinkController::logPortError(const QString &reason) const
{
    qCWarning(lcSerial).noquote() << QStringLiteral("Serial port %1 encountered an error: %2")
                                         .arg(OutsideText::escaped(portName), reason);
}

void SerialLinkController::serialPortWriteFailed(const QString &reason)
{
    logPortError(reason);
    // As when the port reports its device gone: a port left open on a dead
    // line fails every write.
    if (port && portOpen)
        serialPortWasRemovedFromSystem();
}

void SerialLinkController::serialPortsWereConnected(const QStringList &ports)
{
    qCInfo(lcSerial).noquote() << QStringLiteral("Ports were connected: %1").arg(shownPorts(ports));
    postUserNotificationForConnectedPorts(ports);
    showPanel();
}

void SerialLinkController::serialPortsWereDisconnected(const QStringList &ports)
{
    qCInfo(lcSerial).noquote()
        << QStringLiteral("Ports were disconnected: %1").arg(shownPorts(ports));
    postUserNotificationForDisconnectedPorts(ports);
    // Any of the ports, not only the first: several can go at once.
    if (port && ports.contains(portName)) {
        releaseSerialPort();
        view->enterIdleRunState();
    }
    showPanel();
}

void SerialLinkController::postUserNotificationForConnectedPorts(const QStringList &ports)
{
    postPortNotifications(*notifierObject, KV_KEY("Serial Port Connected"),
                          KV_KEY("was connected to your Mac."), ports);
}

void SerialLinkController::postUserNotificationForDisconnectedPorts(const QStringList &ports)
{
    postPortNotifications(*notifierObject, KV_KEY("Serial Port Disconnected"),
                          KV_KEY("was disconnected from your Mac."), ports);
}

void SerialLinkController::usbConnectionChanged(bool connected)
{
    // A board attached over USB takes over: the open port is closed, and showPanel then disables
    // the port box and button.
    if (connected)
        closeSerialPort();
    showPanel();
}

void SerialLinkController::closeSerialPort()
{
    // Closing a port never opened does nothing, so the run caption and panel are not redrawn
    // needlessly.
    if (!portOpen)
        return;
    // The library may have closed it already after a failure.
    if (port->isOpen())
        port->close();
    portOpen = false;
    serialPortWasClosed();
}

void SerialLinkController::releaseSerialPort()
{
    if (!port)
        return;
    // Closed while the port still exists, then disconnected so none of its later errors arrive,
    // and the sender told last so no write goes to the released port.
    closeSerialPort();
    port->disconnect(this);
    // Not deleted here: this may run inside one of the port's own signals.
    port->deleteLater();
    port = nullptr;
    portName.clear();
    sender->setSerialPort(nullptr);
}

void SerialLinkController::showPanel()
{
    if (!view || !portManager)
        return;
    // Example: with ports ["A", "B"], "B" chosen, closed and no USB: "B" is selected (index 1),
    // both boxes and the button enabled, titled wireless_connect; a chosen name no longer listed
    // gives -1, no selection.
    const bool open = portOpen;
    const bool usbConnected = hid->connection();
    const QStringList names = portManager->availablePorts();
    view->setBoxCOMEntries(names, int(names.indexOf(portName)));
    view->setBoxCOMEnabled(!open && !usbConnected);
    view->setBoxBpsEnabled(!open);
    view->setButtonWirelessTitle(open ? KV_KEY("wireless_disconnect") : KV_KEY("wireless_connect"));
    view->setButtonWirelessEnabled(port && !usbConnected);
    view->setImageWirelessState(open ? kImageConnect : kImageDisconnect);
}
