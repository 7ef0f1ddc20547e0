/*
 * Gives a VirtualBoard a serial-port face. The constructor opens a pseudo-terminal, lists its
 * slave path with the shared SerialPortManager and watches the master end with a socket notifier.
 * Each time the master is readable, readMaster drains it into pending, and takeFrames cuts whole
 * frames off the front, handing each one to the board's receive, along with any stray bytes before
 * a header. closeLine, reached from hangUp or the destructor, drops the notifier, hangs up the
 * line and forgets pending bytes; only the destructor also unlists the port.
 */
#include "VirtualSerialPort.h"

#include "Api/SerialPortManager.h"
#include "VirtualHidBackend.h"

#include <QLoggingCategory>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <termios.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcVirtualSerial, "calyxor.virtual.serial", QtInfoMsg)

namespace {

const QByteArray kHeader = QByteArrayLiteral("\x55\x55");
constexpr char kHeaderByte = '\x55';
constexpr int kLengthAt = 2;
constexpr int kUncountedBytes = 2; // the header, which the length byte leaves out
constexpr int kReadChunk = 512;
} // namespace

VirtualSerialPort::VirtualSerialPort(std::shared_ptr<VirtualBoard> board, const QString &portName,
                                     QObject *parent)
    : QObject(parent), boardObject(std::move(board)), name(portName)
{
    // Without a pseudo-terminal the object stays half-built: no notifier and a null manager, so
    // nothing is listed and the destructor has nothing to unlist.
    if (!line.isOpen()) {
        qCWarning(lcVirtualSerial)
            << "no pseudo-terminal for the virtual board:" << qt_error_string(errno);
        return;
    }
    notifier = std::make_unique<QSocketNotifier>(line.master(), QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, &VirtualSerialPort::readMaster);
    manager = SerialPortManager::sharedManager();
    manager->addVirtualPort(name, line.slavePath());
}

VirtualSerialPort::~VirtualSerialPort()
{
    if (manager)
        manager->removeVirtualPort(name);
    closeLine();
}

std::unique_ptr<VirtualSerialPort>
VirtualSerialPort::fromEnvironment(std::shared_ptr<VirtualBoard> board)
{
    if (!VirtualHidBackend::environmentAsksForBoard())
        return nullptr;
    auto port = std::make_unique<VirtualSerialPort>(std::move(board));
    // A port whose pseudo-terminal failed is discarded here, so callers never hold an unlisted
    // port.
    if (!port->isOpen())
        return nullptr;
    qCInfo(lcVirtualSerial) << "virtual board's serial port at" << port->path();
    return port;
}

int VirtualSerialPort::baudRate() const
{
    termios settings{};
    // The slave is the end the program configures, so its output speed is what counts; only 9600
    // and 115200 are recognised, and any other speed reads as 0.
    if (!line.isOpen() || ::tcgetattr(line.slave(), &settings) != 0)
        return 0;
    switch (::cfgetospeed(&settings)) {
    case B9600:
        return 9600;
    case B115200:
        return 115200;
    default:
        return 0;
    }
}

void VirtualSerialPort::hangUp()
{
    closeLine();
}

void VirtualSerialPort::readMaster()
{
    std::array<char, kReadChunk> buffer{};
    for (;;) {
        // Reads repeat until the master has nothing more (EAGAIN, EINTR or 0); any other error
        // disables the notifier so a dead line stops firing.
        const ssize_t count = ::read(line.master(), buffer.data(), buffer.size());
        if (count > 0) {
            pending.append(buffer.data(), count);
            continue;
        }
        if (count < 0 && errno != EAGAIN && errno != EINTR) {
            qCWarning(lcVirtualSerial) << "virtual serial line failed:" << qt_error_string(errno);
            notifier->setEnabled(false);
        }
        break;
    }
    // Runs even after a read error, so bytes already read still reach the board.
    takeFrames();
}

void VirtualSerialPort::takeFrames()
{
    for (;;) {
        const qsizetype start = pending.indexOf(kHeader);
        // Bytes before a header are no frame: the board logs them as refused.
        // A last lone 0x55 may still become a header.
        const qsizetype junk =
            start >= 0 ? start : pending.size() - (pending.endsWith(kHeaderByte) ? 1 : 0);
        if (junk > 0) {
            boardObject->receive(pending.first(junk));
            pending.remove(0, junk);
        }
        // The length byte sits at index 2, so at least three bytes must follow the header's start.
        if (start < 0 || pending.size() <= kLengthAt)
            return;
        // The size is always at least 2, so each pass removes bytes and the loop ends; a length
        // byte of 5 means a 7-byte frame.
        const qsizetype size = quint8(pending.at(kLengthAt)) + kUncountedBytes;
        if (pending.size() < size)
            return;
        // Replies are dropped: the serial link never reads.
        boardObject->receive(pending.first(size));
        pending.remove(0, size);
    }
}

void VirtualSerialPort::closeLine()
{
    // Dropping the notifier first keeps readMaster from firing on a master that is being hung up.
    notifier.reset();
    line.hangUp();
    pending.clear();
}
