#pragma once

class KvServoMotion;
class usbHid;

// What the servo tool's buttons and typed numbers pass before they act: a
// board for what goes to it ("connect_robot"), and no download under way
// ("progress"), since the link then sends nothing but the download's frames.
// Motor mode locks Default, Read and the batch download too; their buttons
// are grey meanwhile, so that refusal is told by no message.
class KvServoToolGate
{
public:
    KvServoToolGate(const usbHid &hid, const KvServoMotion &motion);

    bool mayAct(bool needsBoard) const;
    // The same for what motor mode locks.
    bool mayActOutsideMotorMode(bool needsBoard) const;

private:
    const usbHid &hid;
    const KvServoMotion &motion;
};
