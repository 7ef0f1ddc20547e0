/*
 * Loads every core for a benchmark's busy case: the constructor forks one endlessly spinning child
 * per core, and the destructor kills and reaps each child it started.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

// One spinning process per core while it lives.
class MachineLoad
{
public:
    explicit MachineLoad(bool busy)
    {
        if (!busy)
            return;
        // hardware_concurrency may report 0, and then one child is still forked.
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i) {
            const pid_t child = ::fork();
            // The child spins forever, so it never reaches the loop again and forks no children of
            // its own.
            if (child == 0) {
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            // A failed fork is skipped, so fewer children than cores may run, and busy() is false
            // if none started.
            if (child > 0)
                children.push_back(child);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200)); // let the scheduler see them
    }
    ~MachineLoad()
    {
        for (const pid_t child : children) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }
    MachineLoad(const MachineLoad &) = delete;
    MachineLoad &operator=(const MachineLoad &) = delete;

    bool busy() const { return !children.empty(); }

private:
    std::vector<pid_t> children;
};


