#include "WakeWord.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::uint32_t *address(const std::atomic<std::uint32_t> &word)
{
    // The futex call needs the word's address; a lock-free atomic of this
    // size is the plain word.
    return const_cast<std::uint32_t *>(reinterpret_cast<const volatile std::uint32_t *>(&word));
}

} // namespace

void WakeWord::wakeAll()
{
    word.fetch_add(1, std::memory_order_acq_rel);
    ::syscall(SYS_futex, address(word), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

void WakeWord::waitWhile(std::uint32_t seen, std::optional<Clock::time_point> deadline) const
{
    if (current() != seen)
        return;
    timespec until{};
    if (deadline) {
        // The steady clock is CLOCK_MONOTONIC, which FUTEX_WAIT_BITSET takes
        // as an absolute deadline: no drift from converting to a duration.
        const auto sinceBoot = std::max(deadline->time_since_epoch(), Clock::duration::zero());
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceBoot);
        until.tv_sec = static_cast<time_t>(seconds.count());
        until.tv_nsec = static_cast<long>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(sinceBoot - seconds).count());
    }
    ::syscall(SYS_futex, address(word), FUTEX_WAIT_BITSET_PRIVATE, seen,
              deadline ? &until : nullptr, nullptr, FUTEX_BITSET_MATCH_ANY);
}
