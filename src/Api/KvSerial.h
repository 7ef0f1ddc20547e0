#pragma once

#include "Base/MainThreadMailbox.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSerialPort>

// The serial sender of a console: writes frames to the port the console
// chose. The serial link only sends; nothing waits for a reply. Lives on
// the main thread, where every write happens.
class KvSerial : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The port written to; not owned. A port that goes away leaves none.
    QSerialPort *serialPort() const { return serialPortObject; }
    void setSerialPort(QSerialPort *port) { serialPortObject = port; }

    // One servo's move over the serial link, written at once (main thread).
    void sendOneSteering(int servoId, int angle);
    // Writes the bytes after the delay, on the main thread; callable from any
    // thread (the online run sends from its own). Written to the port chosen
    // when the write happens; nothing when it is missing or closed.
    void sendData(const QByteArray &bytes, double delaySeconds);

private:
    void write(const QByteArray &bytes);

    MainThreadMailbox *mailbox = new MainThreadMailbox(this); // callers on any thread

    QPointer<QSerialPort> serialPortObject;
};
