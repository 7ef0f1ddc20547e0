#pragma once

#include <QString>

// A pseudo-terminal in raw mode: a serial line whose far end (the master)
// this side reads, and whose near end (the slave path) a program opens as
// its serial port. One slave descriptor stays open with it, so that the
// line lives while the program opens and closes its port.
class PseudoTerminal
{
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    bool isOpen() const { return masterFd >= 0; }
    int master() const { return masterFd; }
    int slave() const { return slaveFd; }
    QString slavePath() const { return path; }
    // The far end goes away: writes to the line fail from now on.
    void hangUp();

private:
    bool open();

    int masterFd = -1;
    int slaveFd = -1;
    QString path;
};
