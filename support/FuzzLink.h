#pragma once

#include "Api/BoardFrames.h"
#include "Api/DesktopNotifier.h"
#include "Api/ServoReadingCollector.h"
#include "Api/usbHid.h"
#include "VirtualHidBackend.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>
#include <memory>

// The application and its link over the virtual board, whose own replies
// are all dropped: what the program hears is what the fuzzer makes up.
// Waits are short, so that a reply that never comes costs milliseconds, not
// seconds. One per fuzzer process.
class FuzzLink
{
    int argc = 1;
    char name[7] = "fuzzer";
    char *argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};

public:
    static constexpr int kReplyWaitMs = 5;

    FuzzLink()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("calyxor.*=false\nqt.*=false"));
        DesktopNotifier::setDesktopNotificationsEnabled(false);
        usbHid::setReplyWaitMs(kReplyWaitMs);
        ServoReadingCollector::setQuietGapMs(0);
        auto virtualBackend = std::make_unique<VirtualHidBackend>();
        backend = virtualBackend.get();
        backend->setStartPlugged(false);
        usbHid::useBackend(std::move(virtualBackend));
        link = usbHid::sharedManager();
    }

    // A board plugged in afresh: nothing owed, nothing collecting, no
    // download; the board answers nothing itself.
    void replug()
    {
        backend->unplug();
        backend->plug();
        backend->board().clearFaults();
        for (const int command : {int(BoardFrames::Download), int(BoardFrames::EraseGroup),
                                  int(BoardFrames::ReadPositions), int(BoardFrames::StoreDeviations),
                                  int(BoardFrames::ReadDeviations), int(BoardFrames::ReadServoInfo)})
            backend->board().dropReplies(command);
        backend->board().clearFrames();
    }

    // The input's reports: each is a length byte (0..64) and that many bytes.
    static QList<QByteArray> reportsOf(const uint8_t *data, size_t size)
    {
        QList<QByteArray> reports;
        size_t at = 0;
        while (at < size) {
            const size_t length = std::min<size_t>(data[at] % 65, size - at - 1);
            reports.append(QByteArray(reinterpret_cast<const char *>(data + at + 1),
                                      static_cast<qsizetype>(length)));
            at += 1 + length;
        }
        return reports;
    }

    void deliver(const QList<QByteArray> &reports)
    {
        for (const QByteArray &report : reports) {
            Q_EMIT backend->reportReceived(report);
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    }

    VirtualHidBackend *backend = nullptr;
    usbHid *link = nullptr;
};

// Stops the fuzzer at a broken promise, so that the input is kept.
inline void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}
