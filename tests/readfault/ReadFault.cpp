// A stand-in for read(2), preloaded into a program under test, that makes
// the reads of chosen files go wrong the ways a disk, a network share or a
// signal make them go wrong. A file is chosen by a marker its path holds;
// every other descriptor reads as it would without the stand-in.
//
// The fault comes from CALYXOR_READFAULT ("MODE:MARKER"), or from
// calyxor_readfault_set() for a test that preloads the stand-in into
// itself. Modes:
//   fail:N   delivers the file's first N bytes, then fails with EIO
//   short:N  hands over at most N bytes per read
//   eintr    fails every other read with EINTR before it reads
// An empty or unknown text reads every file as it is.
//
// Built without sanitizers: it runs inside programs that are built with
// them, and preloaded before their runtime.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <pthread.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

enum class Mode
{
    None,
    Fail,
    Short,
    Eintr,
};

struct Fault
{
    Mode mode = Mode::None;
    long long count = 0;
    char marker[256] = {};
};

using ReadFunction = ssize_t (*)(int, void *, size_t);

pthread_mutex_t faultLock = PTHREAD_MUTEX_INITIALIZER;
Fault fault;
bool faultSet = false;
std::atomic<unsigned> eintrCalls{0};

Fault parsed(const char *text)
{
    Fault parsedFault;
    if (!text)
        return parsedFault;
    const char *rest = nullptr;
    if (std::strncmp(text, "fail:", 5) == 0 || std::strncmp(text, "short:", 6) == 0) {
        parsedFault.mode = text[0] == 'f' ? Mode::Fail : Mode::Short;
        char *end = nullptr;
        parsedFault.count = std::strtoll(std::strchr(text, ':') + 1, &end, 10);
        if (*end != ':')
            return Fault();
        rest = end + 1;
    } else if (std::strncmp(text, "eintr:", 6) == 0) {
        parsedFault.mode = Mode::Eintr;
        rest = text + 6;
    } else {
        return parsedFault;
    }
    if (*rest == '\0' || std::strlen(rest) >= sizeof parsedFault.marker)
        return Fault();
    std::strcpy(parsedFault.marker, rest);
    return parsedFault;
}

Fault currentFault()
{
    pthread_mutex_lock(&faultLock);
    if (!faultSet) {
        fault = parsed(std::getenv("CALYXOR_READFAULT"));
        faultSet = true;
    }
    const Fault now = fault;
    pthread_mutex_unlock(&faultLock);
    return now;
}

bool isMarked(int fd, const char *marker)
{
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, target, sizeof target - 1);
    if (length <= 0)
        return false;
    target[length] = '\0';
    return std::strstr(target, marker) != nullptr;
}

ReadFunction realRead()
{
    static std::atomic<ReadFunction> found{nullptr};
    ReadFunction function = found.load(std::memory_order_acquire);
    if (!function) {
        function = reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
        found.store(function, std::memory_order_release);
    }
    return function;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void calyxor_readfault_set(const char *text)
{
    const Fault next = parsed(text);
    pthread_mutex_lock(&faultLock);
    fault = next;
    faultSet = true;
    pthread_mutex_unlock(&faultLock);
}

__attribute__((visibility("default"))) ssize_t read(int fd, void *buffer, size_t count)
{
    const Fault now = currentFault();
    if (now.mode == Mode::None || count == 0 || !isMarked(fd, now.marker))
        return realRead()(fd, buffer, count);
    switch (now.mode) {
    case Mode::Fail: {
        const off_t delivered = lseek(fd, 0, SEEK_CUR);
        if (delivered >= now.count) {
            errno = EIO;
            return -1;
        }
        if (delivered >= 0)
            count = std::min<size_t>(count, static_cast<size_t>(now.count - delivered));
        break;
    }
    case Mode::Short:
        count = std::min<size_t>(count, static_cast<size_t>(now.count));
        break;
    case Mode::Eintr:
        if (eintrCalls.fetch_add(1) % 2 == 0) {
            errno = EINTR;
            return -1;
        }
        break;
    case Mode::None:
        break;
    }
    return realRead()(fd, buffer, count);
}

// What a program built with _FORTIFY_SOURCE calls in place of read.
__attribute__((visibility("default"))) ssize_t __read_chk(int fd, void *buffer, size_t count,
                                                          size_t bufferSize)
{
    if (count > bufferSize)
        std::abort();
    return read(fd, buffer, count);
}

} // extern "C"
