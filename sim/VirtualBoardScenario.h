#pragma once

#include "VirtualBoard.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <map>
#include <optional>

// A virtual board set up from outside the program: which servos answer on
// the bus and in what state, and how the board misbehaves. Read from a JSON
// file (see the README); anything a file leaves out stays as the board has
// it. A file that cannot be used is refused whole, with a message that names
// the file, the line and the field.
struct VirtualBoardScenario
{
    static constexpr qsizetype kLargestFileBytes = 1024 * 1024;
    // Names the file of the virtual board the program attaches.
    static constexpr const char *kEnvironmentVariable = "CALYXOR_VIRTUAL_BOARD_SCENARIO";

    struct ReplyDrop
    {
        int command = 0;
        int after = 0;  // replies that still get through first
        int count = -1; // replies dropped after those; -1: every one
        friend bool operator==(const ReplyDrop &, const ReplyDrop &) = default;
    };

    struct ReplyDelay
    {
        int command = 0;
        int delayMs = 0;
        friend bool operator==(const ReplyDelay &, const ReplyDelay &) = default;
    };

    struct StepRefusal
    {
        int step = 0;
        int count = -1; // -1: every time
        friend bool operator==(const StepRefusal &, const StepRefusal &) = default;
    };

    struct Unplug
    {
        // One of the two.
        std::optional<int> afterMs;
        std::optional<int> afterFrames;
        std::optional<int> replugAfterMs;
        friend bool operator==(const Unplug &, const Unplug &) = default;
    };

    QString description;
    // The servos that answer, by the ID they answer to; the others are not
    // connected. nullopt: the board's own 40.
    std::optional<std::map<int, VirtualBoard::Servo>> servos;
    QList<ReplyDrop> replyDrops;
    QList<ReplyDelay> replyDelays;
    QList<StepRefusal> stepRefusals;
    std::optional<int> failWritesAfterFrames;
    std::optional<Unplug> unplug;

    friend bool operator==(const VirtualBoardScenario &, const VirtualBoardScenario &) = default;

    // nullopt with the message in error when the file cannot be used; a
    // regular file only, read whole. unreadable, when given, tells a file
    // that could not be read from one whose contents are refused.
    static std::optional<VirtualBoardScenario> fromFile(const QString &path, QString &error,
                                                        bool *unreadable = nullptr);
    // fileName only goes into messages.
    static std::optional<VirtualBoardScenario> fromJson(const QByteArray &text,
                                                        const QString &fileName, QString &error);

    // The servos and the board's own faults; the link's faults are for the
    // backend that attaches the board (VirtualHidBackend::applyScenario).
    void applyTo(VirtualBoard &board) const;
};
