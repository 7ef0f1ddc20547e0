#pragma once

#include "Api/BoardFrames.h"

#include <QByteArray>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Where an online run's move frames were due and how late each came: the
// first at the run's start, the next after the first step's time as it was
// sent (the soft start stretches it so that no servo moves faster than its
// speed from where it stands), then one step apart. Other frames (the soft
// start's position read) are left out.
struct RunSchedule
{
    using Clock = std::chrono::steady_clock;

    struct Sent
    {
        Clock::time_point at;
        QByteArray frame;
    };

    static int moveTimeOf(const QByteArray &frame)
    {
        const auto *bytes = reinterpret_cast<const quint8 *>(frame.constData());
        const int at = BoardFrames::MoveLayout::kTimeAt;
        return frame.size() > at + 1 ? bytes[at] | (bytes[at + 1] << 8) : 0;
    }

    // Ends the benchmark when the run did not send every move.
    RunSchedule(const std::vector<Sent> &sent, Clock::time_point start, int stepMs, int moves)
    {
        std::vector<Sent> moveFrames;
        for (const Sent &frame : sent)
            if (BoardFrames::commandOf(frame.frame) == BoardFrames::MoveMany)
                moveFrames.push_back(frame);
        if (int(moveFrames.size()) != moves) {
            std::fprintf(stderr, "benchmark: the run sent %zu moves of %d\n", moveFrames.size(),
                         moves);
            std::exit(1);
        }
        firstStepMs = moveTimeOf(moveFrames.front().frame);
        for (size_t i = 0; i < moveFrames.size(); ++i) {
            const double dueMs = i == 0 ? 0.0 : double(firstStepMs) + double(i - 1) * stepMs;
            lateMs.push_back(
                std::chrono::duration<double, std::milli>(moveFrames[i].at - start).count() -
                dueMs);
        }
    }

    int firstStepMs = 0;
    std::vector<double> lateMs; // per move, in order
};
