#pragma once

#include <array>
#include <cstddef>

// Every tag a control or a menu item carries, in one place: the screens'
// dispatchers tell controls apart by them, so no two may share a number. A
// servo's controls carry a base plus the servo ID (1 to 40).
namespace KvTags {

enum Tag : int
{
    kTagDeviationSlider = 101,
    kTagResetRows = 1002,
    kTagSelectAll = 1003,
    kTagResetServo = 1004,
    kMenuCopy = 1101,
    kMenuCopyUp = 1102,
    kMenuCopyDown = 1103,
    kMenuCopyUpdate = 1104,
    kTagReadDeviation = 2001,
    kTagDownloadDeviation = 2002,
    kTagResetDeviation = 2003,
    kTagSerialOpen = 3000,
    kTagRunAction = 4001,
    kTagStopActions = 4002,
    kTagSingleErase = 4003,
    kTagAllErase = 4004,
    kTagDownload = 4005,
    kTagAddAction = 5002,
    kTagDeleteAction = 5003,
    kTagUpdateAction = 5004,
    kTagInsertAction = 5005,
    kTagMusicOpen = 6001,
    kTagMusicPlay = 6002,
    kTagMusicStop = 6003,
    kTagMusicSwitch = 6004,
    kTagLoop = 7001,
    kTagRunOnline = 7002,
    kTagMotorOff = 8001,
    kTagReadAngle = 8002,
    kTagOpenAction = 9001,
    kTagSaveAction = 9002,
    kTagIntegrateAction = 9003,
    kTagServoFieldBase = 10000, // a servo row's text field: base + servo ID
    kTagServoCheckBase = 11000, // a servo row's check box: base + servo ID
};

inline constexpr int kServoTagSpan = 100; // room above a base for every servo ID

namespace detail {

inline constexpr std::array kSingleTags = {
    kTagDeviationSlider, kTagResetRows,     kTagSelectAll,        kTagResetServo,
    kMenuCopy,           kMenuCopyUp,       kMenuCopyDown,        kMenuCopyUpdate,
    kTagReadDeviation,   kTagDownloadDeviation, kTagResetDeviation, kTagSerialOpen,
    kTagRunAction,       kTagStopActions,   kTagSingleErase,      kTagAllErase,
    kTagDownload,        kTagAddAction,     kTagDeleteAction,     kTagUpdateAction,
    kTagInsertAction,    kTagMusicOpen,     kTagMusicPlay,        kTagMusicStop,
    kTagMusicSwitch,     kTagLoop,          kTagRunOnline,        kTagMotorOff,
    kTagReadAngle,       kTagOpenAction,    kTagSaveAction,       kTagIntegrateAction,
};
inline constexpr std::array kServoBases = {kTagServoFieldBase, kTagServoCheckBase};

constexpr bool insideServoRange(int tag)
{
    for (const int base : kServoBases)
        if (tag > base && tag <= base + kServoTagSpan)
            return true;
    return false;
}

constexpr bool everyTagDistinct()
{
    for (std::size_t i = 0; i < kSingleTags.size(); ++i) {
        if (insideServoRange(kSingleTags[i]))
            return false;
        for (std::size_t j = i + 1; j < kSingleTags.size(); ++j)
            if (kSingleTags[i] == kSingleTags[j])
                return false;
    }
    return kServoBases[1] - kServoBases[0] > kServoTagSpan;
}

} // namespace detail

static_assert(detail::everyTagDistinct(), "two controls would share a tag");

} // namespace KvTags
