/*
 * Tracks at most one plain read and one write check, and turns each reply, timeout or lost link
 * into an Outcome for the caller.
 */
#include "KvServoInfoExchange.h"

void KvServoInfoExchange::readAsked()
{
    reading = true;
}

void KvServoInfoExchange::writeSent(const KvServoSettings &written)
{
    expected = written;
}

KvServoInfoExchange::Outcome KvServoInfoExchange::replyArrived(const BoardReplies::ServoInfo &info)
{
    // A write waiting for its check comes before a plain read: the reply decides the write and
    // clears both.
    if (expected) {
        const bool taken = expected->heldBy(info);
        expected.reset();
        reading = false;
        return taken ? Outcome::WriteTaken : Outcome::WriteNotTaken;
    }
    if (!reading)
        return Outcome::Nothing;
    reading = false;
    return Outcome::Show;
}

KvServoInfoExchange::Outcome KvServoInfoExchange::waitExpired()
{
    // A plain read that times out ends quietly with Nothing; only a write check becomes
    // WriteUnknown.
    reading = false;
    if (!expected)
        return Outcome::Nothing;
    expected.reset();
    return Outcome::WriteUnknown;
}

KvServoInfoExchange::Outcome KvServoInfoExchange::linkLost()
{
    return waitExpired();
}
