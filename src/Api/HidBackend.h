#pragma once

#include "HidDevice.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <mutex>

// Access to the controller boards over USB HID. The link (usbHid) owns one
// backend for the life of the program: the real one (hidapi) or the virtual
// board. Signals are emitted on the thread the backend lives on (the main
// thread); write() may be called from any thread and never blocks on the device.
class HidBackend : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~HidBackend() override = default;

    // Starts watching for boards. False when HID access cannot be opened at
    // all; the backend then never reports a board.
    virtual bool start() = 0;

    // The controller boards attached now.
    virtual QList<HidDevice> matchingDevices() const = 0;

    // How much of a write's fate the writer hears of.
    enum class WriteNotice
    {
        FailureOnly, // writeFailed when it failed; a frame for no attached device is dropped
        Outcome,     // frameWritten or writeFailed, always exactly one
    };

    // Queues one frame as one output report to the device at devicePath.
    // Thread-safe; the notices arrive on the backend's thread.
    virtual void write(const QString &devicePath, const QByteArray &frame, WriteNotice notice) = 0;

    // The device an online run's frames go to: the link's board (main
    // thread; empty for none).
    virtual void setRunTarget(const QString &devicePath);
    // Queues one frame of an online run for the run target, failures told
    // as for write(). Called from a real-time run thread: a backend whose
    // write() may wait for another thread or allocate overrides it with one
    // that does neither. False when there is no target.
    virtual bool writeRunFrame(const QByteArray &frame);

private:
    std::mutex runTargetLock;
    QString runTargetPath; // guarded by runTargetLock

Q_SIGNALS:
    void deviceMatched(const HidDevice &device);
    void deviceRemoved(const HidDevice &device);
    void reportReceived(const QByteArray &report);
    void writeFailed(const QByteArray &frame);
    // A frame written with WriteNotice::Outcome went out whole.
    void frameWritten(const QByteArray &frame);
    // A board arrived that cannot be opened (reason: the system's words,
    // "Permission denied" without the udev rule); once per arrival.
    void deviceUnusable(const HidDevice &device, const QString &reason);
    // A board that could not be opened went away.
    void unusableDeviceGone(const HidDevice &device);
};
