#include "KvCommandGate.h"

#include "Base/BundleEx.h"
#include "Classes/Logic/console/KvTags.h"

#include <algorithm>
#include <array>

namespace {

using namespace KvTags;

struct Rule
{
    Tag tag;
    bool whileSerialOpen; // the serial link only moves servos: editing and the run work meanwhile
    bool needsBoard;      // sends a frame that only a board on a link can take
    bool duringRun;       // works while an online run is in progress
};

// A command not listed here (the table's menu, the music, the files, the
// deviation reset) works while the port is closed, needs no board and
// waits for the run's end.
// One command per line, its columns aligned.
// clang-format off
constexpr std::array kRules{
    //   tag                    serial open  needs board  during run
    Rule{kTagResetRows,         true,        false,       true},
    Rule{kTagSelectAll,         true,        false,       false},
    Rule{kTagSerialOpen,        true,        false,       false},
    Rule{kTagAddAction,         true,        false,       false},
    Rule{kTagDeleteAction,      true,        false,       false},
    Rule{kTagUpdateAction,      true,        false,       false},
    Rule{kTagInsertAction,      true,        false,       false},
    Rule{kTagLoop,              true,        false,       true},
    Rule{kTagRunOnline,         true,        true,        true},
    Rule{kTagReadDeviation,     false,       true,        false},
    Rule{kTagDownloadDeviation, false,       true,        false},
    Rule{kTagRunAction,         false,       true,        false},
    Rule{kTagStopActions,       false,       true,        false},
    Rule{kTagSingleErase,       false,       true,        false},
    Rule{kTagAllErase,          false,       true,        false},
    Rule{kTagDownload,          false,       true,        false},
    Rule{kTagMotorOff,          false,       true,        false},
    Rule{kTagReadAngle,         false,       true,        false},
};
// clang-format on

Rule ruleOf(int tag)
{
    const auto found = std::find_if(kRules.begin(), kRules.end(),
                                    [tag](const Rule &rule) { return rule.tag == tag; });
    return found != kRules.end() ? *found : Rule{Tag(tag), false, false, false};
}

} // namespace

std::optional<QString> KvCommandGate::refusal(int tag, const State &state)
{
    const Rule rule = ruleOf(tag);
    if (state.serialOpen && !rule.whileSerialOpen)
        return KV_KEY("operation_fail");
    // With the port open, a command that needs a board has it on the serial link.
    if (!state.serialOpen && rule.needsBoard) {
        if (!state.usbAttached)
            return KV_KEY("connect_robot");
        if (tag == kTagDownload && state.overActionLimit && !state.running)
            return state.actionLimitKey;
    }
    if (state.running && !rule.duringRun)
        return QString();
    if (state.downloading)
        return KV_KEY("progress");
    return std::nullopt;
}
