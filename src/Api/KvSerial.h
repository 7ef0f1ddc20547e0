#pragma once

#include "Base/MainThreadMailbox.h"
#include "Base/PinnedTarget.h"
#include "BoardLink.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSerialPort>

#include <memory>

class Doorbell;
class SerialFrameWriter;

// The serial sender of a console: writes frames to the port the console
// chose. The serial link only sends; nothing waits for a reply. The port
// is chosen and opened on the main thread; the bytes go out through a
// writer thread of the open port's own, so that an online run's frames
// reach the line without waiting for the main thread.
class KvSerial : public QObject, public BoardLink
{
    Q_OBJECT

public:
    explicit KvSerial(QObject *parent = nullptr);
    ~KvSerial() override;

    // The port written to; not owned. A port that goes away leaves none.
    QSerialPort *serialPort() const { return serialPortObject; }
    void setSerialPort(QSerialPort *port);
    // The chosen port was opened after it was chosen (main thread).
    void portOpened();

    // One servo's move over the serial link (main thread).
    void sendOneSteering(int servoId, int angle);
    // Writes the bytes after the delay; callable from any thread. Written to
    // the port chosen when the write happens; nothing when it is missing or
    // closed.
    void sendData(const QByteArray &bytes, double delaySeconds);
    // One frame of an online run, from the run thread: no lock shared with
    // the main thread, no allocation. False when no open port took it.
    bool sendRunFrame(const QByteArray &frame) override;
    // A frame written to the open port (main thread); true when a port was
    // open to take it.
    bool sendFrame(const QByteArray &frame) override;
    // Frames the open port's writer has dealt with (written, or dropped once
    // the line failed); 0 without one. Nothing else tells when the frames
    // queued for a failed line are done with.
    quint64 framesTaken() const;

Q_SIGNALS:
    // A write to the open port failed (the system's words); the port is
    // probably gone. Told once per opening.
    void writeFailed(const QString &reason);

private:
    void write(const QByteArray &bytes);
    void startWriter();
    void stopWriter();
    void writerFailed();

    MainThreadMailbox *mailbox = new MainThreadMailbox(this); // callers on any thread
    Doorbell *failureBell;
    QPointer<QSerialPort> serialPortObject;
    std::unique_ptr<SerialFrameWriter> writer;
    PinnedTarget<SerialFrameWriter> runTarget; // how the run thread reaches writer
};
