#pragma once

#include "Api/HidBackend.h"
#include "VirtualBoard.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// Attaches a VirtualBoard to the link as if it were a board on USB: it is
// matched by the same rule as a real device, receives every frame written
// and answers with input reports on the main thread. It can be unplugged and
// plugged again, and made to fail writes.
class MainThreadMailbox;
struct VirtualBoardScenario;

class VirtualHidBackend : public HidBackend
{
    Q_OBJECT
public:
    static inline const QString kDevicePath = QStringLiteral("virtual:board-1");

    explicit VirtualHidBackend(std::shared_ptr<VirtualBoard> board = std::make_shared<VirtualBoard>(),
                               QObject *parent = nullptr);

    // The backend the environment asks for: CALYXOR_VIRTUAL_BOARD=1 attaches
    // a virtual board, CALYXOR_VIRTUAL_BOARD_SCENARIO=FILE attaches one set
    // up from the scenario file, CALYXOR_VIRTUAL_BOARD_LOG=FILE logs its
    // frames there. nullptr when no virtual board is asked for, and when
    // the scenario cannot be used: then with the message in error.
    static std::unique_ptr<VirtualHidBackend> fromEnvironment(QString &error);
    static bool environmentAsksForBoard();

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
    // Every write hangs while set, as in a wedged device: the frame neither
    // arrives nor fails.
    void setWritesHang(bool hang) { writesHang = hang; }
    // The writes of the frames the rule picks fail; an empty rule fails none.
    using FrameRule = std::function<bool(const QByteArray &frame)>;
    void failWritesOf(FrameRule rule);

    // --- faults on a schedule, counted in frames written to the plugged
    // board (from any thread) or in time on the main thread.
    // Every write after the first `frames` fails.
    void failWritesAfterFrames(int frames);
    // Unplugged once the board has taken `frames` frames; those written
    // after them do not reach it.
    void unplugAfterFrames(int frames);
    // Unplugged this long after the board is next plugged in, or after now
    // when it is plugged. Main thread.
    void unplugAfterMs(int ms);
    // A board unplugged by either of the above is plugged in again this long
    // after. Main thread.
    void replugAfterMs(int ms);

    // The scenario's servos and board faults on the board, and its link
    // faults on this schedule. Main thread.
    void applyScenario(const VirtualBoardScenario &scenario);

private:
    // What becomes of one write.
    enum class Fate
    {
        Unreachable, // no board there, as far as the writer can tell
        Fails,
        Hangs,
        Taken,
        TakenLast, // taken, and the board is unplugged after it
    };

    // A reply reaches the link only while the board that made it is still
    // attached: one unplugged and plugged in again has forgotten it.
    void deliver(const VirtualBoard::Reply &reply, quint64 attachment);
    bool matched() const;
    Fate fateOf(const QString &devicePath, const QByteArray &frame);
    void armUnplugTimer();
    void unplugAfterLastFrame();
    void replugLater();

    MainThreadMailbox *mailbox; // writes come from any thread, their news go to the main thread
    std::shared_ptr<VirtualBoard> boardObject;
    mutable std::mutex deviceLock;
    HidDevice virtualDevice;
    bool startPlugged = true;
    std::atomic<bool> plugged{false};
    std::atomic<quint64> attachments{0}; // counts each plugging in
    std::atomic<bool> writesFail{false};
    std::atomic<bool> writesHang{false};
    std::mutex faultLock;
    FrameRule failingWrites;                // guarded by faultLock
    qint64 framesWritten = 0;               // guarded by faultLock
    std::optional<qint64> failAfterFrames;  // guarded by faultLock
    std::optional<qint64> unplugAfterFrame; // guarded by faultLock
    std::optional<int> unplugDelayMs;       // main thread
    std::optional<int> replugDelayMs;       // main thread
};
