/*
 * Checks what the servo tool asks to do before it acts: first the board, only when the action
 * needs one, then any download under way. Each refusal shows its own tip and returns false.
 */
#include "KvServoToolGate.h"

#include "Api/usbHid.h"
#include "Base/BundleEx.h"
#include "Base/KvToolsDialogs.h"
#include "Classes/Logic/tool/KvServoMotion.h"

KvServoToolGate::KvServoToolGate(const usbHid &hid, const KvServoMotion &motion)
    : hid(hid), motion(motion)
{
}

bool KvServoToolGate::mayAct(bool needsBoard) const
{
    if (needsBoard && !hid.connection()) {
        KvTools::showTipForKey(KV_KEY("connect_robot"));
        return false;
    }
    if (hid.download) {
        KvTools::showTipForKey(KV_KEY("progress"));
        return false;
    }
    return true;
}

bool KvServoToolGate::mayActOutsideMotorMode(bool needsBoard) const
{
    // Motor mode is checked first and refuses without a tip, before mayAct could show one.
    return !motion.inMotorMode() && mayAct(needsBoard);
}
