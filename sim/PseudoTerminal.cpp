/*
 * Opens a pseudo-terminal pair and keeps both descriptors and the slave's path, closing them on
 * hangUp or destruction. A failed open leaves no descriptor and an empty path.
 */
#include "PseudoTerminal.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int kPathSize = 128;

void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    // Setting -1 makes a second call close nothing.
    fd = -1;
}

bool makeRaw(int fd)
{
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0)
        return false;
    ::cfmakeraw(&settings);
    return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

} // namespace

PseudoTerminal::PseudoTerminal()
{
    if (!open()) {
        // errno is saved because the closes in hangUp may overwrite the reason the open failed.
        const int why = errno;
        hangUp();
        path.clear();
        errno = why;
    }
}

PseudoTerminal::~PseudoTerminal()
{
    hangUp();
}

void PseudoTerminal::hangUp()
{
    closeFd(slaveFd);
    closeFd(masterFd);
}

bool PseudoTerminal::open()
{
    masterFd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (masterFd < 0 || ::grantpt(masterFd) != 0 || ::unlockpt(masterFd) != 0)
        return false;
    std::array<char, kPathSize> name{};
    if (::ptsname_r(masterFd, name.data(), name.size()) != 0)
        return false;
    path = QString::fromLocal8Bit(name.data());
    slaveFd = ::open(name.data(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Raw, so that every byte passes as it was written.
    return slaveFd >= 0 && makeRaw(slaveFd) &&
           ::fcntl(masterFd, F_SETFL, ::fcntl(masterFd, F_GETFL) | O_NONBLOCK) == 0;
}
