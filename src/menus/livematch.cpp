#include "menus/livematch.h"

#include <cstring>

#include "database/bitfield.h"
#include "database/handover.h"
#include "menus/gfx_gen.h"
#include "platform/debug.h"

std::array<TacticRecord, 2> MatchTactics{};

namespace {

TacticRecord g_tacticCopy{};

} // namespace

void Football_LoadTeamTactic(int16_t side) {
    const uint8_t* team = GetTeamInfo(GetEnterGameInfo(), side);
    const auto tactic = static_cast<int16_t>(LoadU16(team + kTeamTactic));
    TacticRecord& live = MatchTactics[static_cast<size_t>(side & 1)];
    if (tactic >= 0 && tactic < kStandardTactics) {
        GetComputerTactics(live, tactic);
    } else if (tactic >= kStandardTactics && tactic <= kLastTacticNumber) {
        std::memcpy(live.data(),
                    team + kTeamCustomTactics +
                        kTacticRecordSize * static_cast<size_t>(tactic - kStandardTactics),
                    kTacticRecordSize);
    } else {
        FatalError("Football_LoadTeamTactic(): invalid tactic %d", tactic);
    }
}

TacticRecord* Football_CopyTeamTactic(int16_t side) {
    g_tacticCopy = MatchTactics[static_cast<size_t>(side & 1)];
    return &g_tacticCopy;
}

TacticRecord* Football_GetTeamTactic(int16_t side) {
    return &MatchTactics[static_cast<size_t>(side & 1)];
}
