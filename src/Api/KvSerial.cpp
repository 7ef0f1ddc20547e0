#include "KvSerial.h"

#include "Base/MainThreadMailbox.h"

#include "BoardFrames.h"

#include <QSerialPort>
#include <QTimer>

#include <algorithm>
#include <cmath>

void KvSerial::sendOneSteering(int servoId, int angle)
{
    write(BoardFrames::serialMoveOne(servoId, angle));
}

void KvSerial::sendData(const QByteArray &bytes, double delaySeconds)
{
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

void KvSerial::write(const QByteArray &bytes)
{
    if (serialPortObject && serialPortObject->isOpen())
        serialPortObject->write(bytes);
}
