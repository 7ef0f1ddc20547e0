/*
 * Sends a console's frames to its chosen serial port through a SerialFrameWriter that owns a
 * duplicate of the port's descriptor. The writer starts once the port is open and stops when the
 * port closes, is destroyed or replaced, or this object goes. Run frames reach it only through
 * runTarget, and its failures come back to the main thread by ringing failureBell.
 */
#include "KvSerial.h"

#include "Base/Doorbell.h"
#include "Base/MainThreadMailbox.h"

#include "BoardFrames.h"
#include "SerialFrameWriter.h"

#include <QSerialPort>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fcntl.h>

KvSerial::KvSerial(QObject *parent) : QObject(parent), failureBell(new Doorbell(this))
{
    connect(failureBell, &Doorbell::rung, this, &KvSerial::writerFailed);
}

KvSerial::~KvSerial()
{
    stopWriter();
}

void KvSerial::setSerialPort(QSerialPort *port)
{
    // Drops every connection from the old port to this object, so the old port's closing can no
    // longer stop the new port's writer.
    if (serialPortObject)
        serialPortObject->disconnect(this);
    stopWriter();
    serialPortObject = port;
    if (!port)
        return;
    // The writer's duplicate must be gone before the port's descriptor closes.
    connect(port, &QIODevice::aboutToClose, this, &KvSerial::stopWriter);
    connect(port, &QObject::destroyed, this, &KvSerial::stopWriter);
    portOpened();
}

void KvSerial::portOpened()
{
    if (!writer && serialPortObject && serialPortObject->isOpen())
        startWriter();
}

void KvSerial::startWriter()
{
    const int duplicate = ::fcntl(int(serialPortObject->handle()), F_DUPFD_CLOEXEC, 0);
    // On failure no writer is made, so write() sends nothing until a later portOpened() succeeds;
    // errno is read before any other call can change it.
    if (duplicate < 0) {
        Q_EMIT writeFailed(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    writer = std::make_unique<SerialFrameWriter>(duplicate, failureBell);
    runTarget.replace(writer.get());
}

void KvSerial::stopWriter()
{
    // Cleared before the reset, so that the run thread is no longer handed the writer that reset
    // is about to destroy.
    runTarget.replace(nullptr);
    writer.reset(); // writes what is queued, then closes the duplicate
}

void KvSerial::writerFailed()
{
    // The bell can ring for a writer that has since been replaced; a writer with no recorded
    // failure, or no writer at all, reports nothing.
    if (writer && writer->failure() != 0)
        Q_EMIT writeFailed(QString::fromLocal8Bit(std::strerror(writer->failure())));
}

void KvSerial::sendOneSteering(int servoId, int angle)
{
    write(BoardFrames::serialMoveOne(servoId, angle));
}

void KvSerial::sendData(const QByteArray &bytes, double delaySeconds)
{
    // Negative delays count as zero, and the rest rounds to whole milliseconds: 0.0125 s becomes
    // 13 ms.
    const int delayMs = static_cast<int>(std::lround(std::max(delaySeconds, 0.0) * 1000.0));
    // The timer is started on the main thread: the caller's thread may have
    // no event loop to run one.
    mailbox->post([this, bytes, delayMs] {
        if (delayMs == 0)
            write(bytes);
        else
            QTimer::singleShot(delayMs, this, [this, bytes] { write(bytes); });
    });
}

bool KvSerial::sendFrame(const QByteArray &frame)
{
    write(frame);
    // True only means that a writer existed; the writer can still have dropped the frame when its
    // lane was full or the frame was too long.
    return writer != nullptr;
}

bool KvSerial::sendRunFrame(const QByteArray &frame)
{
    return runTarget.withTarget(
        [&](SerialFrameWriter &target) { return target.writeRunFrame(frame); });
}

quint64 KvSerial::framesTaken() const
{
    return writer ? writer->framesTaken() : 0;
}

void KvSerial::write(const QByteArray &bytes)
{
    portOpened(); // a port opened behind our back is still written to
    if (writer && serialPortObject && serialPortObject->isOpen())
        writer->writeFrame(bytes);
}
