#pragma once

#include "BenchResult.h"
#include "Classes/Logic/run/KvSoftStart.h"
#include "RunSchedule.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// Run lateness over several runs: each run's p99 and maximum, and the
// spread of both across the runs for the figures table. The goals hold
// where the run thread is real-time; without it the figures are reported.
class LatenessRuns
{
public:
    struct Figures
    {
        double median = 0, p99 = 0, max = 0;
    };

    static Figures of(std::vector<double> lateMs)
    {
        std::sort(lateMs.begin(), lateMs.end());
        if (lateMs.empty())
            return {};
        return {lateMs[lateMs.size() / 2], lateMs[size_t(0.99 * double(lateMs.size() - 1))],
                lateMs.back()};
    }

    // --busy (every core loaded) and --runs N of a run-lateness benchmark.
    struct Arguments
    {
        bool busy = false;
        int runs = 1;

        static Arguments of(int argc, char **argv)
        {
            Arguments arguments;
            for (int i = 1; i < argc; ++i) {
                arguments.busy = arguments.busy || std::strcmp(argv[i], "--busy") == 0;
                if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
                    arguments.runs = std::max(1, std::atoi(argv[++i]));
            }
            return arguments;
        }
    };

    // One run with the soft start on, shown but not counted (its first step
    // waits for the positions), then runs with it off, whose spread is
    // reported under where.
    static void measure(const std::function<Figures(int softSpeed)> &runOnce, int runs,
                        const std::string &where, bool realtime)
    {
        runOnce(KvSoftStart::kDefaultMaxSpeed);
        LatenessRuns spread;
        for (int run = 0; run < runs; ++run)
            spread.add(runOnce(0));
        spread.report(where, realtime);
    }

    // One run's figures, printed as a line of the benchmark's own output.
    static Figures ofRun(const char *where, bool busy, int softSpeed, const RunSchedule &schedule)
    {
        const Figures figures = of(schedule.lateMs);
        std::printf("run at %s, machine %-5s soft start %-4s frames %zu  first step %d ms"
                    "  median %.3f ms  p99 %.3f ms  max %.3f ms\n",
                    where, busy ? "busy" : "quiet", softSpeed > 0 ? "on" : "off",
                    schedule.lateMs.size(), schedule.firstStepMs, figures.median, figures.p99,
                    figures.max);
        std::fflush(stdout);
        return figures;
    }

    void add(const Figures &run)
    {
        p99s.push_back(run.p99);
        maxima.push_back(run.max);
    }

    // where: e.g. "run lateness at hid_write, busy, real-time (RealtimeKit)".
    void report(const std::string &where, bool realtime) const
    {
        if (p99s.empty())
            return;
        const auto spread = [](std::vector<double> values) {
            std::sort(values.begin(), values.end());
            return std::vector<double>{values.front(), values[values.size() / 2], values.back()};
        };
        const std::vector<double> p = spread(p99s);
        const std::vector<double> m = spread(maxima);
        const std::string runs = " (" + std::to_string(p99s.size()) + " runs)";
        if (realtime) {
            benchResult((where + ": p99" + runs).c_str(), p[0], p[1], p[2], "ms", "< 1 ms",
                        goalMet(p[2] < 1.0));
            benchResult((where + ": max" + runs).c_str(), m[0], m[1], m[2], "ms", "< 3 ms",
                        goalMet(m[2] < 3.0));
        } else {
            benchResult((where + ": p99" + runs).c_str(), p[0], p[1], p[2], "ms");
            benchResult((where + ": max" + runs).c_str(), m[0], m[1], m[2], "ms");
        }
    }

private:
    std::vector<double> p99s;
    std::vector<double> maxima;
};
