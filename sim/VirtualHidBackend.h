#pragma once

#include "Api/HidBackend.h"
#include "VirtualBoard.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

// Attaches a VirtualBoard to the link as if it were a board on USB: it is
// matched by the same rule as a real device, receives every frame written
// and answers with input reports on the main thread. It can be unplugged and
// plugged again, and made to fail writes.
class MainThreadMailbox;

class VirtualHidBackend : public HidBackend
{
    Q_OBJECT
public:
    static inline const QString kDevicePath = QStringLiteral("virtual:board-1");

    explicit VirtualHidBackend(std::shared_ptr<VirtualBoard> board = std::make_shared<VirtualBoard>(),
                               QObject *parent = nullptr);

    // The backend the environment asks for: CALYXOR_VIRTUAL_BOARD=1 attaches
    // a virtual board, CALYXOR_VIRTUAL_BOARD_LOG=FILE logs its frames there.
    // nullptr when no virtual board is asked for.
    static std::unique_ptr<VirtualHidBackend> fromEnvironment();

    bool start() override;
    QList<HidDevice> matchingDevices() const override;
    void write(const QString &devicePath, const QByteArray &frame, WriteNotice notice) override;

    VirtualBoard &board() const { return *boardObject; }
    std::shared_ptr<VirtualBoard> sharedBoard() const { return boardObject; }

    HidDevice device() const;
    // Takes effect at the next plug().
    void setProductString(const QString &product);
    // start() plugs the board in unless this was set.
    void setStartPlugged(bool plugged) { startPlugged = plugged; }

    void plug();
    void unplug();
    bool isPlugged() const { return plugged; }

    // Every write fails while set, as with a board that stopped listening.
    void setWritesFail(bool fail) { writesFail = fail; }
    // The writes of the frames the rule picks fail; an empty rule fails none.
    using FrameRule = std::function<bool(const QByteArray &frame)>;
    void failWritesOf(FrameRule rule);

private:
    void deliver(const VirtualBoard::Reply &reply);
    bool matched() const;
    bool writeFails(const QByteArray &frame) const;

    MainThreadMailbox *mailbox; // writes come from any thread, their news go to the main thread
    std::shared_ptr<VirtualBoard> boardObject;
    mutable std::mutex deviceLock;
    HidDevice virtualDevice;
    bool startPlugged = true;
    std::atomic<bool> plugged{false};
    std::atomic<bool> writesFail{false};
    mutable std::mutex faultLock;
    FrameRule failingWrites;
};
