#pragma once

#include "VirtualBoard.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

// The times between frames one after the other at the board, in ms: what
// each step of a download costs when the board answers at once.
class FrameGaps
{
public:
    explicit FrameGaps(const QList<VirtualBoard::ReceivedFrame> &frames)
    {
        for (qsizetype i = 1; i < frames.size(); ++i)
            gaps.push_back(
                std::chrono::duration<double, std::milli>(frames[i].at - frames[i - 1].at).count());
        std::sort(gaps.begin(), gaps.end());
    }

    // At least two frames were given.
    bool measured() const { return !gaps.empty(); }
    double mean() const { return std::accumulate(gaps.begin(), gaps.end(), 0.0) / double(gaps.size()); }
    double median() const { return gaps[gaps.size() / 2]; }
    double p99() const { return gaps[size_t(0.99 * double(gaps.size() - 1))]; }
    double max() const { return gaps.back(); }

private:
    std::vector<double> gaps;
};
