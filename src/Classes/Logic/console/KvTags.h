#pragma once

#include "Api/BoardLimits.h"

#include <array>
#include <cstddef>

// Every tag a control or a menu item carries, in one place: the screens'
// dispatchers tell controls apart by them, so no two may share a number. A
// servo's controls carry a base plus the servo ID (1 to 40).
namespace KvTags {

// The single tags, each written once: the enum and the list the check below
// walks are both made from it, so a tag added or renumbered is checked too.
#define KV_SINGLE_TAGS(TAG)                                                                        \
    TAG(kTagDeviationSlider, 101)                                                                  \
    TAG(kTagResetRows, 1002)                                                                       \
    TAG(kTagSelectAll, 1003)                                                                       \
    TAG(kTagResetServo, 1004)                                                                      \
    TAG(kMenuCopy, 1101)                                                                           \
    TAG(kMenuCopyUp, 1102)                                                                         \
    TAG(kMenuCopyDown, 1103)                                                                       \
    TAG(kMenuCopyUpdate, 1104)                                                                     \
    TAG(kTagReadDeviation, 2001)                                                                   \
    TAG(kTagDownloadDeviation, 2002)                                                               \
    TAG(kTagResetDeviation, 2003)                                                                  \
    TAG(kTagSerialOpen, 3000)                                                                      \
    TAG(kTagRunAction, 4001)                                                                       \
    TAG(kTagStopActions, 4002)                                                                     \
    TAG(kTagSingleErase, 4003)                                                                     \
    TAG(kTagAllErase, 4004)                                                                        \
    TAG(kTagDownload, 4005)                                                                        \
    TAG(kTagAddAction, 5002)                                                                       \
    TAG(kTagDeleteAction, 5003)                                                                    \
    TAG(kTagUpdateAction, 5004)                                                                    \
    TAG(kTagInsertAction, 5005)                                                                    \
    TAG(kTagMusicOpen, 6001)                                                                       \
    TAG(kTagMusicPlay, 6002)                                                                       \
    TAG(kTagMusicStop, 6003)                                                                       \
    TAG(kTagMusicSwitch, 6004)                                                                     \
    TAG(kTagLoop, 7001)                                                                            \
    TAG(kTagRunOnline, 7002)                                                                       \
    TAG(kTagMotorOff, 8001)                                                                        \
    TAG(kTagReadAngle, 8002)                                                                       \
    TAG(kTagOpenAction, 9001)                                                                      \
    TAG(kTagSaveAction, 9002)                                                                      \
    TAG(kTagIntegrateAction, 9003)

#define KV_TAG_ENUMERATOR(name, number) name = number,
#define KV_TAG_LISTED(name, number) name,

enum Tag : int
{
    KV_SINGLE_TAGS(KV_TAG_ENUMERATOR) kTagServoFieldBase =
        10000,                  // a servo row's text field: base + servo ID
    kTagServoCheckBase = 11000, // a servo row's check box: base + servo ID
};

inline constexpr int kServoTagSpan = 100; // room above a base for every servo ID

namespace detail {

inline constexpr std::array kSingleTags = {KV_SINGLE_TAGS(KV_TAG_LISTED)};

#undef KV_TAG_LISTED
#undef KV_TAG_ENUMERATOR
#undef KV_SINGLE_TAGS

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
static_assert(kServoTagSpan >= BoardLimits::kServoCount, "a servo ID would leave its range");

} // namespace KvTags
