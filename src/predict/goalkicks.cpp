#include "predict/goalkicks.h"

#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/watchedstep.h"

namespace {

// How far from the side's own goal line the row lies.
int DepthFromOwnLine(int side, int y) {
    return AttackDirection(side) > 0 ? y : kPitchLength - y;
}

} // namespace

void ResetToFormation() {
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < kSlotsPerSide; ++slot) {
            const int x = SimSkill(side, slot, PP::HomeX);
            MovePlayer(side, slot, x, x == -1 ? -1 : SimSkill(side, slot, PP::HomeY), 1);
        }
}

int IsOffside(int side, int player) {
    const int opp = 1 - (side & 1);
    const int last = LastDefender(opp);
    if (last < 0) return 0;
    int second = -1, secondDepth = 0;
    for (int slot = 0; slot < PlayersPerSide; ++slot) {
        if (slot == last || !IsOnPitch(opp, slot)) continue;
        const int depth = DepthFromOwnLine(opp, SimSkill(opp, slot, PP::PosY));
        if (second < 0 || depth < secondDepth) {
            second = slot;
            secondDepth = depth;
        }
    }
    const int d = AttackDirection(side);
    const int y = SimSkill(side, player, PP::PosY);
    if (y * d > SimSkill(opp, last, PP::PosY) * d) return 1;
    return second >= 0 && y * d > SimSkill(opp, second, PP::PosY) * d ? 1 : 0;
}

void TakeGoalKick(int) {
    BallState = kHolderActs;
}
