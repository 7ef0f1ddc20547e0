#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSerialPort>
#include <QString>
#include <QStringList>

#include <atomic>

class DesktopNotifier;
class KvSerial;
class SerialPanelView;
class SerialPortManager;
class usbHid;

// A console's serial link: the chosen port and its baud rate, opening and
// closing it, its events, the ports that come and go with their user
// notifications. The two links exclude each other: a USB board closes the
// port, and no port opens while one is attached. Which link a frame takes
// is the console's route's to decide (KvBoardRoute).
//
// Without a view (the robot console, which has no serial controls) no port
// is ever chosen or opened; ports coming and going are still logged and
// notified. Main thread, except where an operation says otherwise.
class SerialLinkController : public QObject
{
    Q_OBJECT
public:
    static inline const QList<qint32> kAvailableBaudRates{9600, 115200};

    explicit SerialLinkController(SerialPanelView *view, QObject *parent = nullptr);
    ~SerialLinkController() override;

    // Set-up during the console's start: the shared port manager, its
    // announcements, the USB link's state, and the panel's first contents.
    void initPortManager();

    SerialPortManager *serialPortManager() const { return portManager; }
    const QList<qint32> &availableBaudRates() const { return kAvailableBaudRates; }
    KvSerial *serialApi() const { return sender; }
    DesktopNotifier *notifier() const { return notifierObject; }

    // The chosen port, or none.
    QSerialPort *serialPort() const { return port; }
    QString serialPortName() const { return portName; }
    // Chooses a port by name (from the port box); an empty name chooses none.
    // Leaving a port closes it.
    void setSerialPort(const QString &name);
    qint32 baudRate() const { return chosenBaudRate; }
    // One of availableBaudRates(); others are ignored.
    void setBaudRate(qint32 rate);

    // The chosen port exists and is open. Any thread.
    bool isSerialPortOpen() const { return portOpen; }

    // The open button (tag 3000): nothing while the USB link is connected;
    // otherwise closes the chosen port if it is open and opens it if not.
    void openOrCloseSerialPort();

private:
    // Port events.
    void serialPortWasOpened();
    void serialPortWasClosed();
    void serialPortWasRemovedFromSystem();
    void serialPort(QSerialPort *source, QSerialPort::SerialPortError error);
    void serialPortWriteFailed(const QString &reason);
    void logPortError(const QString &reason) const;
    // Announcements of the port manager.
    void serialPortsWereConnected(const QStringList &ports);
    void serialPortsWereDisconnected(const QStringList &ports);
    void postUserNotificationForConnectedPorts(const QStringList &ports);
    void postUserNotificationForDisconnectedPorts(const QStringList &ports);

    void usbConnectionChanged(bool connected);
    void closeSerialPort();
    // Closes the chosen port and forgets it.
    void releaseSerialPort();
    // The panel as the link's state says it should look.
    void showPanel();

    SerialPanelView *view;
    usbHid *hid;
    SerialPortManager *portManager = nullptr;
    KvSerial *sender;
    DesktopNotifier *notifierObject;
    QPointer<QSerialPort> port; // owned as a child
    QString portName;
    qint32 chosenBaudRate = kAvailableBaudRates.first();
    std::atomic<bool> portOpen{false};
};
