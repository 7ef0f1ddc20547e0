#pragma once

#include "PseudoTerminal.h"
#include "VirtualBoard.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QSocketNotifier;
class SerialPortManager;

// Attaches a VirtualBoard to the program as if it sat behind a serial port:
// a pseudo-terminal whose far end the program opens like any port. The
// bytes written there are cut into frames and handed to the board, so its
// frame log shows serial frames too; the board's replies are dropped, as the
// serial link never reads. The port is listed with the shared port manager
// for as long as this object lives. Main thread.
class VirtualSerialPort : public QObject
{
    Q_OBJECT
public:
    static inline const QString kPortName = QStringLiteral("Calyxor virtual board");

    explicit VirtualSerialPort(std::shared_ptr<VirtualBoard> board,
                               const QString &portName = kPortName, QObject *parent = nullptr);
    ~VirtualSerialPort() override;

    // The port the environment asks for (as for VirtualHidBackend), on the
    // given board; nullptr when none is asked for or none can be made.
    static std::unique_ptr<VirtualSerialPort> fromEnvironment(std::shared_ptr<VirtualBoard> board);

    // False when no pseudo-terminal could be made; nothing is listed then.
    bool isOpen() const { return line.isOpen(); }
    QString portName() const { return name; }
    // The device the program opens.
    QString path() const { return line.slavePath(); }
    VirtualBoard &board() const { return *boardObject; }
    // The line's speed as the program set it, in baud; 0 when unknown.
    int baudRate() const;

    // The line goes dead while staying listed, as an adapter whose device
    // fails: the program's next write to it fails.
    void hangUp();

private:
    void readMaster();
    // Cuts whole frames off the front of the pending bytes.
    void takeFrames();
    void closeLine();

    std::shared_ptr<VirtualBoard> boardObject;
    QString name;
    PseudoTerminal line;
    std::unique_ptr<QSocketNotifier> notifier;
    QPointer<SerialPortManager> manager; // where the port is listed
    QByteArray pending;
};
