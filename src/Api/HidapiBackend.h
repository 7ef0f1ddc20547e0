#pragma once

#include "Base/PinnedTarget.h"
#include "HidBackend.h"

#include <QSet>
#include <QTimer>

#include <map>
#include <memory>
#include <mutex>

class HidDeviceIo;
class MainThreadMailbox;

// Real boards through hidapi (hidraw). hidapi 0.13 has no hot-plug events,
// so the attached boards are listed again every half second; a board that
// is pulled is usually seen at once, by its I/O thread's failing read.
class HidapiBackend : public HidBackend
{
    Q_OBJECT
public:
    static constexpr int kRescanMs = 500;

    explicit HidapiBackend(QObject *parent = nullptr);
    ~HidapiBackend() override;

    bool start() override;
    QList<HidDevice> matchingDevices() const override;
    void write(const QString &devicePath, const QByteArray &frame, WriteNotice notice) override;
    void setRunTarget(const QString &devicePath) override;
    bool writeRunFrame(const QByteArray &frame) override;

private:
    struct OpenDevice
    {
        HidDevice device;
        std::unique_ptr<HidDeviceIo> io;
    };

    void rescan();
    QList<HidDevice> attachedBoards() const;
    void open(const HidDevice &device);
    void close(const QString &path);
    // A board that cannot be opened is told once per arrival.
    void refuse(const HidDevice &device, const QString &reason);
    void forgetUnusable(const QSet<QString> &present);

    MainThreadMailbox *mailbox; // the I/O threads' news reach the main thread through it
    QTimer rescanTimer;
    bool initialised = false;
    mutable std::mutex devicesLock; // write() runs on other threads
    std::map<QString, OpenDevice> devices;
    // The run thread reaches its device without devicesLock, which the main thread holds.
    PinnedTarget<HidDeviceIo> runTarget;
    QString runTargetPath;                   // main thread
    std::map<QString, HidDevice> unopenable; // present boards that could not be opened
};
