#pragma once

#include <QString>

#include <optional>

// The gate every console command passes, as a table keyed by the commands'
// tags (KvCommandGate.cpp): whether a command works while the serial port is
// open, whether it needs a board, and whether it works during an online run.
namespace KvCommandGate {

// What the gate looks at, taken at the moment of the command.
struct State
{
    bool serialOpen = false;      // the console's serial port is open
    bool usbAttached = false;     // a board is attached over USB
    bool running = false;         // an online run is in progress
    bool downloading = false;     // a download is in progress
    bool overActionLimit = false; // more actions than a download may hold
    QString actionLimitKey;       // what the console says of its action limit
};

// Whether the command may run now: nothing when it may; else the key of the
// message that tells the user why, empty when the refusal is told by no message.
std::optional<QString> refusal(int tag, const State &state);

} // namespace KvCommandGate
