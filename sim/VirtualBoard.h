#pragma once

#include "Api/BoardFrames.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <mutex>
#include <optional>
#include <vector>

// A servo controller board in software: a strict peer of the command
// language with 40 bus servos and 231 action-group slots. It checks every
// frame it receives (header, length byte, command, sizes), keeps a log of
// them with steady-clock timestamps, answers as the board does, and can be
// told to misbehave (drop or delay replies, refuse a download step).
// Thread-safe: frames may arrive from any thread.
class VirtualBoard
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int kServoCount = BoardLimits::kServoCount;
    static constexpr int kGroupCount = BoardLimits::kHighestGroup + 1;
    static constexpr int kReportSize = 64; // every reply is one 64-byte input report

    struct Servo
    {
        bool connected = true;
        int position = 500;
        int deviation = 0;       // live centre offset (command 24)
        int storedDeviation = 0; // kept in the servo by command 22
        bool motorOn = true;     // cleared by command 20, set by any move
        int mode = 0;            // command 26: 1 motor, 0 servo
        int speed = 0;           // command 26, signed
        int angleLimitLow = BoardLimits::kLowestPosition;
        int angleLimitHigh = BoardLimits::kHighestPosition;
        int voltageLimitLow = BoardLimits::kLowestVoltageLimitMv;
        int voltageLimitHigh = BoardLimits::kHighestVoltageLimitMv;
        int temperatureLimit = 85;
        int ledControl = 0;
        int ledAlarmFlags = 7;
        bool ignoresWrites = false; // takes no settings write (command 27)
        int temperature = 32;
        int voltage = 7400; // mV
        friend bool operator==(const Servo &, const Servo &) = default;
    };

    struct Action
    {
        int time = 0;
        QList<BoardFrames::ServoPosition> servos;
        friend bool operator==(const Action &, const Action &) = default;
    };

    struct ReceivedFrame
    {
        Clock::time_point at;
        QByteArray bytes;
        bool accepted = true;
        QString problem; // why a frame was refused, empty when accepted
    };

    struct Reply
    {
        QByteArray report; // kReportSize bytes: the reply frame, zero-filled
        int delayMs = 0;
    };

    VirtualBoard();

    // Takes one frame as the board receives it and returns the reports it
    // answers with, in order. A frame that breaks the language is logged
    // with its problem and otherwise ignored.
    std::vector<Reply> receive(const QByteArray &frame);

    // --- frame log
    // Restarts the clock of the log ("attached" now).
    void markAttached();
    Clock::time_point attachedAt() const;
    QList<ReceivedFrame> frames() const;
    QStringList protocolErrors() const;
    void clearFrames();
    // Appends one line per received frame to the file: milliseconds since
    // attached, a blank, the bytes as upper-case hex separated by blanks.
    bool setLogFile(const QString &path);
    static QString hexLine(const QByteArray &bytes);

    // --- bus servos (IDs 1..40)
    Servo servo(int servoId) const;
    void setServo(int servoId, const Servo &servo);
    void setConnected(int servoId, bool connected);
    // The servo that answers command 28 and takes command 27: the
    // connected servo with the lowest ID, if any.
    std::optional<int> busServoId() const;

    // --- action-group slots (0..230)
    QList<Action> group(int group) const;
    void setGroup(int group, const QList<Action> &actions);
    std::optional<int> runningGroup() const;
    // The step the download expects next (1..5), or 1 when none runs.
    int expectedDownloadStep() const;

    // --- faults
    // Drop count replies to this command (-1: all of them) once the first
    // `after` replies to it got through.
    void dropReplies(int command, int count = -1, int after = 0);
    void delayReplies(int command, int delayMs);
    // Replies to this command claim a length beyond their report, as a
    // board with a broken firmware would send them.
    void malformReplies(int command, bool malformed = true);
    // Every reply to the command comes twice, as from a link that repeats.
    void repeatReplies(int command, bool repeated = true);
    // Refuse the next count frames of this download step: no
    // acknowledgement, the step is not taken.
    void refuseDownloadStep(int step, int count = 1);
    void clearFaults();

private:
    struct ReplyDrop
    {
        int passing = 0;   // replies still to let through
        int dropping = -1; // replies still to drop once they are through (-1 all)
    };

    struct Download
    {
        int step = 1; // the step expected next
        int group = 0;
        int actionCount = 0;
        int blockCount = 0;
        QList<Action> actions;
    };

    std::vector<Reply> handle(const QByteArray &frame, QString &problem);
    std::vector<Reply> handleDownload(const QByteArray &frame, QString &problem);
    std::vector<Reply> withFaults(int command, std::vector<Reply> replies);
    // Whether the next reply to the command is to be dropped; counts it.
    bool takeDrop(int command);
    void log(const ReceivedFrame &frame);

    // One per command; the frame has passed the layout checks.
    void onMoveOne(const QByteArray &frame);
    void onMoveMany(const QByteArray &frame);
    void onRunGroup(const QByteArray &frame);
    void onStopGroup();
    std::vector<Reply> onEraseGroup(const QByteArray &frame);
    void onMotorsOff(const QByteArray &frame);
    // (ID, value) entries of the listed servos that are connected.
    QList<QByteArray> connectedEntries(
        const QByteArray &frame, const std::function<void(QByteArray &, const Servo &)> &appendValue);
    std::vector<Reply> onReadPositions(const QByteArray &frame);
    std::vector<Reply> onStoreDeviations(const QByteArray &frame);
    std::vector<Reply> onReadDeviations(const QByteArray &frame);
    void onSetDeviation(const QByteArray &frame);
    void onMotorSpeed(const QByteArray &frame);
    void onWriteServoInfo(const QByteArray &frame);
    std::vector<Reply> onReadServoInfo();

    // The download steps; each returns its acknowledgement, or nothing with
    // the problem set when the step does not fit the download.
    std::vector<Reply> startDownload(const QByteArray &frame, QString &problem);
    QString downloadProblem(const QByteArray &frame) const;
    void takeDownloadStep(const QByteArray &frame);
    bool takeRefusal(int step);

    // Unlocked helpers: the caller holds the lock.
    Servo &servoAt(int servoId);
    std::optional<int> busServo() const;
    void moveServos(const QList<BoardFrames::ServoPosition> &targets);
    void forgetRunning(int group);

    mutable std::mutex lock;
    Clock::time_point attached;
    QList<ReceivedFrame> received;
    QFile logFile;
    std::array<Servo, kServoCount> servos;
    std::array<QList<Action>, kGroupCount> groups;
    std::optional<int> running;
    Download download;
    std::map<int, ReplyDrop> replyDrops; // by command
    std::map<int, int> replyDelays;     // command -> delay in ms
    std::map<int, int> refusedSteps;    // download step -> frames still to refuse
    std::set<int> malformedReplies;     // commands whose replies lie about their length
    std::set<int> repeatedReplies;      // commands whose replies come twice
};
