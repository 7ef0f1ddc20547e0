/*
 * Reaches the boards through hidapi. A timer-driven rescan lists devices by vendor and product id
 * and opens a HidDeviceIo with two handles for each new controller board. It closes the boards
 * that are no longer listed and keeps the refused ones, so that deviceUnusable and
 * unusableDeviceGone are each emitted once per arrival. The devices map is guarded by devicesLock
 * because write() and matchingDevices() may run on other threads. I/O-thread callbacks are posted
 * through the mailbox, so signals come on the backend's thread. runTarget gives run threads a
 * device's writer without taking the map's lock.
 */
#include "HidapiBackend.h"

#include "Base/MainThreadMailbox.h"
#include "HidDeviceIo.h"

#include <QLoggingCategory>

#include <algorithm>

#include <hidapi/hidapi.h>

Q_LOGGING_CATEGORY(lcHidapi, "calyxor.hidapi", QtInfoMsg)

namespace {

// hidapi may give null for a missing string; it becomes a null QString.
QString fromWide(const wchar_t *text) { return text ? QString::fromWCharArray(text) : QString(); }

HidDevice deviceFrom(const hid_device_info &info)
{
    HidDevice device;
    // Kept in local 8-bit form; open() converts it back the same way for hid_open_path.
    device.path = QString::fromLocal8Bit(info.path);
    device.vendorId = info.vendor_id;
    device.productId = info.product_id;
    device.product = fromWide(info.product_string);
    device.manufacturer = fromWide(info.manufacturer_string);
    device.serialNumber = fromWide(info.serial_number);
    return device;
}

} // namespace

HidapiBackend::HidapiBackend(QObject *parent)
    : HidBackend(parent), mailbox(new MainThreadMailbox(this))
{
    // Boards are found by polling every kRescanMs rather than by hotplug events.
    rescanTimer.setInterval(kRescanMs);
    connect(&rescanTimer, &QTimer::timeout, this, &HidapiBackend::rescan);
}

HidapiBackend::~HidapiBackend()
{
    rescanTimer.stop();
    // Cleared first, so no run thread still holds a device that is about to be destroyed.
    runTarget.replace(nullptr);
    std::map<QString, OpenDevice> closing;
    {
        std::lock_guard guard(devicesLock);
        // Taken out under the lock and destroyed outside it, so callers of write() are not held
        // while the I/O threads join.
        closing.swap(devices);
    }
    closing.clear(); // joins the I/O threads, closes the handles
    // hid_exit runs only after every handle is closed, and only if hid_init succeeded.
    if (initialised)
        hid_exit();
}

bool HidapiBackend::start()
{
    // On failure the timer never starts, so no board is ever reported.
    if (hid_init() != 0)
        return false;
    initialised = true;
    rescanTimer.start();
    // Boards plugged in before the start are reported once the event loop runs.
    QTimer::singleShot(0, this, &HidapiBackend::rescan);
    return true;
}

QList<HidDevice> HidapiBackend::matchingDevices() const
{
    std::lock_guard guard(devicesLock);
    QList<HidDevice> list;
    // Copied under the lock: the caller gets a snapshot.
    for (const auto &[path, open] : devices)
        list.append(open.device);
    return list;
}

void HidapiBackend::write(const QString &devicePath, const QByteArray &frame, WriteNotice notice)
{
    const bool reportWritten = notice == WriteNotice::Outcome;
    {
        std::lock_guard guard(devicesLock);
        const auto found = devices.find(devicePath);
        if (found != devices.end()) {
            // HidDeviceIo::write only queues, so holding devicesLock here never waits on the
            // device.
            found->second.io->write(frame, reportWritten);
            return;
        }
    }
    // With FailureOnly the frame is dropped silently. With Outcome the failure is posted, so it
    // arrives later on the backend's thread like every other notice.
    if (reportWritten) // the device went away before the frame could go out
        mailbox->post([this, frame] { Q_EMIT writeFailed(frame); });
}

void HidapiBackend::setRunTarget(const QString &devicePath)
{
    // Kept even when no device is open at that path, so open() can attach the board when it comes
    // back.
    runTargetPath = devicePath;
    HidDeviceIo *target = nullptr;
    {
        const std::lock_guard guard(devicesLock);
        const auto found = devices.find(devicePath);
        if (found != devices.end())
            target = found->second.io.get();
    }
    runTarget.replace(target);
}

bool HidapiBackend::writeRunFrame(const QByteArray &frame)
{
    return runTarget.withTarget([&](HidDeviceIo &io) { return io.writeRunFrame(frame); });
}

QList<HidDevice> HidapiBackend::attachedBoards() const
{
    QList<HidDevice> boards;
    // Filtered by ids here; isControllerBoard also checks the product string. A path listed twice
    // is kept once.
    hid_device_info *list = hid_enumerate(HidDevice::kBoardVendorId, HidDevice::kBoardProductId);
    for (const hid_device_info *info = list; info; info = info->next) {
        HidDevice device = deviceFrom(*info);
        const bool seen = std::any_of(boards.cbegin(), boards.cend(), [&](const HidDevice &d) {
            return d.path == device.path;
        });
        if (device.isControllerBoard() && !seen)
            boards.append(device);
    }
    hid_free_enumeration(list);
    return boards;
}

void HidapiBackend::rescan()
{
    const QList<HidDevice> boards = attachedBoards();
    QSet<QString> present;
    for (const HidDevice &board : boards) {
        present.insert(board.path);
        bool known = false;
        {
            std::lock_guard guard(devicesLock);
            known = devices.count(board.path) > 0;
        }
        // The map is changed only on this thread, so nothing can insert between the lookup above
        // and this open.
        if (!known)
            open(board);
    }
    QStringList gone;
    {
        std::lock_guard guard(devicesLock);
        for (const auto &[path, open] : devices)
            if (!present.contains(path))
                gone.append(path);
    }
    // Closed after the lock is released: close() takes the lock itself and joins threads.
    for (const QString &path : gone)
        close(path);
    // Boards refused before but no longer listed are dropped, and unusableDeviceGone is emitted
    // for each.
    forgetUnusable(present);
}

void HidapiBackend::refuse(const HidDevice &device, const QString &reason)
{
    // Repeated rescans of a board that still cannot be opened stay quiet until it is unplugged.
    if (unopenable.count(device.path))
        return;
    unopenable[device.path] = device;
    qCWarning(lcHidapi).noquote()
        << "cannot open" << device.path << "(" << reason
        << "); install packaging/70-calyxor.rules to reach the board without root";
    Q_EMIT deviceUnusable(device, reason);
}

void HidapiBackend::forgetUnusable(const QSet<QString> &present)
{
    // unopenable has no lock: only this thread touches it.
    for (auto it = unopenable.begin(); it != unopenable.end();) {
        if (present.contains(it->first)) {
            ++it;
            continue;
        }
        const HidDevice gone = it->second;
        it = unopenable.erase(it);
        Q_EMIT unusableDeviceGone(gone);
    }
}

void HidapiBackend::open(const HidDevice &device)
{
    const QByteArray nodePath = device.path.toLocal8Bit();
    hid_device *reader = hid_open_path(nodePath.constData());
    // The second handle is opened only when the first one succeeded.
    hid_device *writer = reader ? hid_open_path(nodePath.constData()) : nullptr;
    if (!writer) {
        // The global error of the failed open, read before hid_close can touch anything.
        const QString reason = fromWide(hid_error(nullptr));
        if (reader)
            hid_close(reader);
        refuse(device, reason);
        return;
    }
    const QString path = device.path;
    // A board that was refused but now opens emits unusableDeviceGone before deviceMatched.
    if (unopenable.erase(path)) // opened after all (the rule arrived meanwhile)
        Q_EMIT unusableDeviceGone(device);
    HidDeviceIo::Callbacks callbacks;
    // Each callback runs on an I/O thread and only posts a copy of its data to the backend's
    // thread.
    callbacks.reportReceived = [this](const QByteArray &report) {
        mailbox->post([this, report] { Q_EMIT reportReceived(report); });
    };
    callbacks.writeFailed = [this](const QByteArray &frame) {
        mailbox->post([this, frame] { Q_EMIT writeFailed(frame); });
    };
    callbacks.frameWritten = [this](const QByteArray &frame) {
        mailbox->post([this, frame] { Q_EMIT frameWritten(frame); });
    };
    callbacks.deviceGone = [this, path] {
        // A failed read closes the device on the backend's thread. If a rescan closed it first,
        // close() finds nothing and returns.
        mailbox->post([this, path] { close(path); });
    };
    HidDeviceIo *opened = nullptr;
    {
        std::lock_guard guard(devicesLock);
        // Entered under the lock before deviceMatched, so by then write() from any thread can find
        // it.
        OpenDevice &entry = devices[path];
        entry =
            OpenDevice{device, std::make_unique<HidDeviceIo>(reader, writer, std::move(callbacks))};
        opened = entry.io.get();
    }
    if (path == runTargetPath) // the link's board came back before the link heard it went
        runTarget.replace(opened);
    Q_EMIT deviceMatched(device);
}

void HidapiBackend::close(const QString &path)
{
    OpenDevice closing;
    {
        std::lock_guard guard(devicesLock);
        const auto found = devices.find(path);
        if (found == devices.end())
            return;
        closing = std::move(found->second);
        devices.erase(found);
    }
    // The target is cleared before the I/O object is destroyed below.
    if (runTarget.get() == closing.io.get())
        runTarget.replace(nullptr); // no run thread holds it once this returns
    // Destroyed outside the lock. deviceRemoved follows only after both threads are finished.
    closing.io.reset(); // joins the thread before the handle is closed
    Q_EMIT deviceRemoved(closing.device);
}
