#include "mq/sim/skills.h"

#include "database/bitfield.h"
#include "menus/gfx_gen.h"
#include "menus/livematch.h"
#include "mq/sim/matchstate.h"

namespace {

constexpr int kLeftFlankBelow = 4;
constexpr int kRightFlankAbove = 11;

} // namespace

int16_t FootFactor(int16_t figure, int16_t value) {
    const int side = SideOf(figure);
    const auto& slots = MatchState.SlotFigure[static_cast<size_t>(side)];
    for (int slot = 0; slot < kTacticEntries; ++slot) {
        if (slots[static_cast<size_t>(slot)] != figure) continue;
        const TacticRecord& tactic = MatchTactics[static_cast<size_t>(side)];
        const auto lateral = static_cast<int16_t>(
            LoadU16(tactic.data() + kTacticEntrySize * static_cast<size_t>(slot) + kTacticRow));
        const MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
        const bool offFoot =
            (lateral < kLeftFlankBelow && f.Left != 1) || (lateral > kRightFlankAbove && f.Right != 1);
        return offFoot ? static_cast<int16_t>(value / 2 + 1) : value;
    }
    return value;
}

void VarySkills() {}

void RecordTimeOnPitch(int16_t) {}
