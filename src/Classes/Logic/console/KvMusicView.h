#pragma once

// What the console logic asks of the music panel.
class KvMusicView
{
public:
    virtual ~KvMusicView() = default;

    // Its switch: music along with a run.
    virtual bool isMusicSwitchOn() const = 0;
    // Its commands (tags 6001 open, 6002 play or pause, 6003 stop).
    virtual void musicCommand(int tag) = 0;
};
