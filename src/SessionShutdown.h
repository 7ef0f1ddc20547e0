#pragma once

// The desktop session as the quitting sees it while the session ends: may
// the user be asked now, and a way to call the end off. The session manager
// is adapted to it (QtSessionShutdown); tests answer it from a script.
class SessionShutdown
{
public:
    virtual ~SessionShutdown() = default;
    // May block while the session manager decides whose turn it is to ask.
    virtual bool allowsInteraction() = 0;
    // Asks the session manager to call the end off; it is honoured when the
    // manager allows it.
    virtual void cancel() = 0;
};
