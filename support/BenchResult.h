#pragma once

#include <cstdio>

// One figure for the table that scripts/bench prints across every
// benchmark: a line of its own, tab-separated, after the benchmark's own
// human-readable output. goal is text ("< 1 ms", "<= 1.3x") or "reported"
// where a figure has no goal; met is whether the figure reached it.
enum class GoalMet
{
    Yes,
    No,
    NoGoal,
};

inline void benchResult(const char *measure, double min, double median, double max,
                        const char *unit, const char *goal = "reported",
                        GoalMet met = GoalMet::NoGoal)
{
    const char *verdict = met == GoalMet::Yes ? "met" : met == GoalMet::No ? "MISSED" : "-";
    std::printf("@result\t%s\t%.3f\t%.3f\t%.3f\t%s\t%s\t%s\n", measure, min, median, max, unit,
                goal, verdict);
    std::fflush(stdout);
}

inline GoalMet goalMet(bool met)
{
    return met ? GoalMet::Yes : GoalMet::No;
}
