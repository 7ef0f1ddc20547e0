#pragma once

#include "Api/BoardReplies.h"
#include "Classes/Logic/tool/KvServoSettings.h"

#include <optional>

// The servo tool's exchanges of servo information (command 28), fed with
// what happens and answering what it means; it never talks to the link. A
// plain read shows what came back. A settings write (command 27) is only
// done when the read that follows it shows the settings written: the
// servo's reply to the write itself does not exist.
class KvServoInfoExchange
{
public:
    enum class Outcome
    {
        Show,          // a read's answer: show it
        WriteTaken,    // the read after a write holds what was written
        WriteNotTaken, // it holds something else
        WriteUnknown,  // no answer came to the read after a write
        Nothing,       // nothing was waiting for this
    };

    void readAsked();
    void writeSent(const KvServoSettings &written);
    // The write's own read was asked; its answer decides the write.
    bool verifying() const { return expected.has_value(); }

    Outcome replyArrived(const BoardReplies::ServoInfo &info);
    Outcome waitExpired();
    // The link went: nothing asked is answered any more; a write waiting
    // for its read stays unknown.
    Outcome linkLost();

private:
    bool reading = false;
    std::optional<KvServoSettings> expected;
};
