#include "predict/keepercross.h"

#include <algorithm>

#include "platform/random.h"
#include "predict/commentary.h"
#include "predict/crossfinish.h"
#include "predict/duels.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/watchedstep.h"

namespace {

constexpr int kInAir = 1;
constexpr int kKeeperEffort = 10;
constexpr int kPunchLength = 100;
constexpr int kRestartClearance = 2;
// The target's square when he beats the keeper to it: neither post.
constexpr int kElsewhere = 4;
constexpr int kKindFoul = 3;
// In the air a foul at the keeper's challenge is of one kind, whichever man commits it.
constexpr int kFoulInAir = kAttackerFoulOnKeeper;
constexpr int kKindPunch = 5;

bool InAir() {
    return DeliveryKind == kInAir;
}

int KeeperOf(int side) {
    return SimSide(side).Get(PS::Keeper);
}

// A race of a skill: the eff value, at least 1.
int Race(int side, int slot, PP::F skill) {
    return std::max(1, Eff(side, slot, SimSkill(side, slot, skill)));
}

// The target runs into the keeper, who has reached the ball first.
void TargetFoulsKeeper(int attacking, int target, int defending, int keeper) {
    const char* targetName = PlayerNameText(attacking, target);
    const char* keeperName = PlayerNameText(defending, keeper);
    Commentate(InAir() ? "0047" : "0045", kKindFoul, targetName, keeperName);
    Commentate(InAir() ? "0048" : "0046", kKindFoul, targetName, keeperName);
    CrossFoul(attacking, target, keeper, InAir() ? kFoulInAir : kDirtyFoul);
    if (MatchFlag(MF::Shown) == 0) return;
    SetMatchFlag2(MF2::LiveCommentary, 0);
    SetMatchFlag2(MF2::RecordCommentary, 1);
    SetMatchFlag2(MF2::MoveStartMark, 1);
    SetMatchFlag2(MF2::NoReplayMark, 1);
}

} // namespace

void KeeperComesForCross(int) {
    const int attacking = MatchFlag(MF::PossessionSide);
    const int defending = MatchFlag(MF::DefendingSide);
    const int target = BallHolder;
    const int keeper = KeeperOf(defending);
    // With nobody in goal the target has the ball to himself.
    if (!IsOnPitch(defending, keeper)) {
        FinishCross(kElsewhere);
        return;
    }
    PredictPlayer& k = SimPlayer(defending, keeper);
    PredictPlayer& a = SimPlayer(attacking, target);
    k.Add(PP::TackleAttempts, 1);
    a.Add(PP::TackleAttempts, 1);
    k.Add(PP::WorkDone, kKeeperEffort);
    const int kv = Race(defending, keeper, PP::Heading);
    const int av = Race(attacking, target, InAir() ? PP::Heading : PP::Pace);
    if (GameRandom() % (kv + av + 1) < kv) {
        k.Add(PP::Touches, 1);
        CountCrossPossession(defending);
        int aggression = a.Get(PP::Aggression);
        // Along the ground a man on a card, or short of men, thinks twice before going through the keeper.
        if (!InAir() && (a.Get(PP::CardState) == 1 || SimSide(attacking).Get(PS::OnPitch) < kStarters)) {
            aggression /= 2;
            if (GameRandom() % 100 < a.Get(PP::Intelligence)) aggression /= 2;
        }
        if (GameRandom() % 100 < aggression)
            TargetFoulsKeeper(attacking, target, defending, keeper);
        else
            KeeperTakesCross(1);
        return;
    }
    if (GameRandom() % 100 < k.Get(PP::Aggression))
        CrossFoul(defending, keeper, target, InAir() ? kFoulInAir : kFoulOnKeeper);
    else
        FinishCross(kElsewhere);
}

void KeeperTakesCross(int contested) {
    const int defending = MatchFlag(MF::DefendingSide);
    const int keeper = KeeperOf(defending);
    if (!IsOnPitch(defending, keeper)) {
        BallState = kLooseBallContest;
        return;
    }
    PredictPlayer& k = SimPlayer(defending, keeper);
    k.Add(PP::WorkDone, kKeeperEffort);
    const int c = GameRandom() % 100;
    const bool holds = GameRandom() % 100 < k.Get(PP::Control);
    if (holds && c < k.Get(PP::Composure)) {
        SetBallHolder(defending, keeper);
        k.Add(PP::CrossesHeld, 1);
        CrossCalls.KeeperDistributes(defending);
        return;
    }
    if (InAir() && contested != 0 && c < k.Get(PP::Composure)) {
        if (GameRandom() % 100 < k.Get(PP::Power)) {
            k.Add(PP::SafeClearances1, 1);
            KeeperPunchesClear();
            return;
        }
    }
    k.Add(PP::ClearanceMistakes, 1);
    k.Add(PP::CrossesFumbled, 1);
    if (keeper == SimSide(defending).Get(PS::Captain)) AddTeamSpirit(defending, -1);
    BallState = kLooseBallContest;
}

void KeeperPunchesClear() {
    const int defending = MatchFlag(MF::DefendingSide);
    const int keeper = KeeperOf(defending);
    const int attacking = MatchFlag(MF::PossessionSide);
    Commentate("0044", kKindPunch, PlayerNameText(defending, keeper), PlayerNameText(attacking, BallHolder));
    const int column = GameRandom() % 3 + 1;
    const int row = AttackDirection(defending) > 0 ? 1 : 4;
    // Anywhere in the square; the ball's placement keeps it on the pitch.
    const int y = row * 10 + GameRandom() % 10;
    const int x = column * 10 + GameRandom() % 10;
    MoveBall(x, y, 0);
    SetPassLength(kPunchLength);
    BallState = kLooseBallContest;
    RestartType = kRestartClearance;
}
