/*
 * Sits between the link and another HidBackend, which it owns: the inner backend's signals are
 * re-emitted as its own, each frame going to the board is printed as spaced upper-case hex before
 * the inner backend sends it, and each report coming back is printed with "< " in front before
 * listeners get it.
 */
#include "FrameTracingBackend.h"

FrameTracingBackend::FrameTracingBackend(std::unique_ptr<HidBackend> innerBackend, QTextStream &out)
    : inner(std::move(innerBackend)), out(out)
{
    inner->setParent(this);
    connect(inner.get(), &HidBackend::deviceMatched, this, &HidBackend::deviceMatched);
    connect(inner.get(), &HidBackend::deviceRemoved, this, &HidBackend::deviceRemoved);
    connect(inner.get(), &HidBackend::writeFailed, this, &HidBackend::writeFailed);
    connect(inner.get(), &HidBackend::frameWritten, this, &HidBackend::frameWritten);
    connect(inner.get(), &HidBackend::deviceUnusable, this, &HidBackend::deviceUnusable);
    connect(inner.get(), &HidBackend::unusableDeviceGone, this, &HidBackend::unusableDeviceGone);
    // The report is printed before it is re-emitted, so its trace line comes before anything a
    // listener prints in reply.
    connect(inner.get(), &HidBackend::reportReceived, this, [this](const QByteArray &report) {
        printReport(report);
        Q_EMIT reportReceived(report);
    });
}

QString FrameTracingBackend::hexText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

void FrameTracingBackend::write(const QString &devicePath, const QByteArray &frame, WriteNotice notice)
{
    // Printed before the inner write, so the line appears even when that write then fails.
    out << hexText(frame) << Qt::endl;
    inner->write(devicePath, frame, notice);
}

void FrameTracingBackend::printReport(const QByteArray &report)
{
    // Input reports have a fixed size; what follows the frame is filler.
    const int frameSize = report.size() > 2 ? static_cast<quint8>(report[2]) + 2 : 0;
    // Byte 2 counts the bytes after itself, and the two 0x55 bytes are added back. For example,
    // "55 55 05 …" in a 64-byte report prints 7 bytes. A report without the 0x55 0x55 start, or
    // shorter than its count says, is printed whole.
    const bool framed = report.startsWith("\x55\x55") && frameSize <= report.size();
    out << "< " << hexText(framed ? report.left(frameSize) : report) << Qt::endl;
}
