#include "predict/goalkicks.h"

#include <algorithm>

#include "platform/random.h"
#include "predict/commentary.h"
#include "predict/matchops.h"
#include "predict/passes.h"
#include "predict/placing.h"
#include "predict/predict.h"
#include "predict/watchedstep.h"

namespace {

constexpr int kGoalKickReach = 10;
constexpr int kDistributionReach = 20;
// How far from his own goal line the keeper takes a goal kick, and where the edge of his area is.
constexpr int kGoalKickDepth = 3;
constexpr int kAreaEdgeDepth = 10;
constexpr int kPushUp = 10;
// RestartType.
constexpr int kRestartGoalKick = 2;
constexpr int kRestartMiskick = 3;
constexpr int kRestartInterception = 9;
constexpr int16_t kKindCutOut = 2;
constexpr int16_t kKindMiskick = 3;
constexpr int16_t kKindThrow = 4;
constexpr int16_t kKindAnnounce = 7;

// How far from the side's own goal line the row lies.
int DepthFromOwnLine(int side, int y) {
    return AttackDirection(side) > 0 ? y : kPitchLength - y;
}

// A row at the depth from the side's own goal line.
int RowAtDepth(int side, int depth) {
    return AttackDirection(side) > 0 ? depth : kPitchLength - depth;
}

bool IsOutfieldMan(int side, int slot) {
    return IsOnPitch(side, slot) && slot != SimSide(side).Get(PS::Keeper);
}

// The side's outfield man nearest the goal line it attacks, the lowest slot among equals; -1 none.
int MostAdvanced(int side) {
    int best = -1, bestDepth = 0;
    for (int slot = 0; slot < PlayersPerSide; ++slot) {
        if (!IsOutfieldMan(side, slot)) continue;
        const int depth = DepthFromOwnLine(side, SimSkill(side, slot, PP::PosY));
        if (best < 0 || depth > bestDepth) {
            best = slot;
            bestDepth = depth;
        }
    }
    return best;
}

// The keeper's kicking strength, lowered by tiredness.
int KickPower(int side, int keeper) {
    const int power = SimSkill(side, keeper, PP::Power);
    return power - SimSkill(side, keeper, PP::Tiredness) * power / (power + 100);
}

// The receiver of the keeper's kick; never the keeper himself.
int KickReceiver(int side, int keeper, int length) {
    int receiver = ReceiverChoice(PreferredReceiver(side, keeper), length);
    if (receiver == keeper) {
        PredictPlayer& k = SimPlayer(side, keeper);
        const int marked = k.Get(PP::OutOfMove);
        k.Set(PP::OutOfMove, 1);
        receiver = NearestToBall(side);
        k.Set(PP::OutOfMove, marked);
    }
    return receiver;
}

// The ball lands loose in the square the keeper aimed at, length ahead of him; a square beyond the
// pitch is the edge row.
void LandsLoose(int side, int keeper, int length) {
    const int column = std::max(0, ColumnBand(SimSkill(side, keeper, PP::PosX)));
    const int aim = SimSkill(side, keeper, PP::PosY) + length * AttackDirection(side);
    const int row = std::clamp(aim, 0, kPitchLength) / kZoneBandSize;
    const int dy = GameRandom();
    const int dx = GameRandom();
    MoveBall(column * kZoneBandSize + dx % kZoneBandSize, row * kZoneBandSize + dy % kZoneBandSize, 0);
    BallState = kLooseBallContest;
}

void BallToMan(int side, int slot, int when) {
    MoveBall(SimSkill(side, slot, PP::PosX), SimSkill(side, slot, PP::PosY), when);
}

// Where a goal kick and the keeper's distribution differ: the kick's length, whether a ball that reaches
// its man is put at his feet (MoveBall's when 1) or flies there (0), the restart after a miskick, and
// whether a cut-out is told.
struct KickRules {
    int length;
    int reachedWhen;
    int miskickRestart;
    bool cutOutLine;
};

// The keeper's kick to Receiver: it reaches him, lands loose where it was aimed, is cut out by the
// other side's man nearest him or is miskicked.
void KickOutcome(int side, int keeper, int power, const KickRules& rules) {
    PredictPlayer& k = SimPlayer(side, keeper);
    const int passing = k.Get(PP::Passing);
    const int accurate = GameRandom();
    if (accurate % 100 < passing) {
        if (Receiver >= 0) {
            k.Add(PP::CompletedPasses, 1);
            SetBallHolder(side, Receiver);
            BallToMan(side, Receiver, rules.reachedWhen);
            BallState = kMayBeChallenged;
        } else {
            LandsLoose(side, keeper, rules.length);
            k.Add(PP::PoorPasses, 1);
        }
        RestartType = kRestartGoalKick;
        return;
    }
    const int strong = GameRandom();
    if (strong % 100 < power) {
        if (Receiver < 0) {
            LandsLoose(side, keeper, rules.length);
            k.Add(PP::PoorPasses, 1);
            RestartType = kRestartGoalKick;
            return;
        }
        SetBallHolder(side, Receiver);
        BallToMan(side, Receiver, 0);
        const int other = 1 - side;
        const int cutter = NearestToBall(other);
        BallState = kMayBeChallenged;
        if (cutter < 0) {
            // Nobody there to cut it out: it reaches him after all.
            k.Add(PP::CompletedPasses, 1);
            RestartType = kRestartGoalKick;
            return;
        }
        k.Add(PP::PoorPasses, 1);
        SetBallHolder(other, cutter);
        BallToMan(other, cutter, 0);
        if (rules.cutOutLine) Commentate("0013", kKindCutOut, PlayerNameText(other, cutter));
        RestartType = kRestartInterception;
        return;
    }
    Commentate("0060", kKindMiskick, PlayerNameText(side, keeper));
    LandsLoose(side, keeper, rules.length / 2);
    RestartType = static_cast<uint8_t>(rules.miskickRestart);
    k.Add(PP::PoorPasses, 1);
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

void PushUpForGoalKick() {
    const int own = MatchFlag(MF::PossessionSide);
    const int other = 1 - own;
    ResetToFormation();
    const int ownDir = AttackDirection(own);
    const int otherDir = AttackDirection(other);
    for (int slot = 0; slot < PlayersPerSide; ++slot)
        if (IsOutfieldMan(own, slot))
            MovePlayer(own, slot, SimSkill(own, slot, PP::PosX),
                       SimSkill(own, slot, PP::PosY) + kPushUp * ownDir, 1);
    const int adv = MostAdvanced(own);
    const int theirLast = LastDefender(other);
    if (adv >= 0 && theirLast >= 0) {
        const int gap = std::abs(SimSkill(other, theirLast, PP::PosY) - SimSkill(own, adv, PP::PosY)) - 1;
        for (int slot = 0; slot < PlayersPerSide; ++slot)
            if (IsOutfieldMan(other, slot))
                MovePlayer(other, slot, SimSkill(other, slot, PP::PosX),
                           SimSkill(other, slot, PP::PosY) + gap * otherDir, 1);
    }
    const int ourLast = LastDefender(own);
    if (ourLast < 0) return;
    const int onside = SimSkill(own, ourLast, PP::PosY) - otherDir;
    for (int slot = 0; slot < PlayersPerSide; ++slot)
        if (IsOutfieldMan(other, slot) && IsOffside(other, slot) != 0)
            MovePlayer(other, slot, SimSkill(other, slot, PP::PosX), onside, 1);
}

void TakeGoalKick(int side) {
    const int keeper = SimSide(side).Get(PS::Keeper);
    if (!IsOnPitch(side, keeper)) {
        // Nobody in goal to take it: play goes on with whoever has the ball.
        BallState = kHolderActs;
        return;
    }
    SetBallHolder(side, keeper);
    PredictPlayer& k = SimPlayer(side, keeper);
    k.Add(PP::Touches, 1);
    PushUpForGoalKick();
    if (MatchFlag(MF::PossessionSide) == MatchFlag(MF::DefendingSide)) SimSide(side).Add(PS::Possession, 1);
    SetMatchFlag2(MF2::LiveCommentary, 0);
    SetMatchFlag2(MF2::RecordCommentary, 1);
    SetMatchFlag2(MF2::NoReplayMark, 1);
    Commentate("0054", kKindAnnounce, PlayerNameText(side, keeper), SideNameText(side));
    const int y = RowAtDepth(side, kGoalKickDepth);
    MoveBall(k.Get(PP::PosX), y, 1);
    MovePlayer(side, keeper, k.Get(PP::PosX), y, 1);
    const int power = KickPower(side, keeper);
    const int length = std::max(1, power / 5 + kGoalKickReach);
    Receiver = static_cast<int8_t>(KickReceiver(side, keeper, length));
    KickOutcome(side, keeper, power, {length, 1, kRestartGoalKick, false});
}

void KeeperDistributes(int side) {
    const int keeper = BallHolder;
    PredictPlayer& k = SimPlayer(side, keeper);
    const int power = KickPower(side, keeper);
    const int length = power / 5 + kDistributionReach;
    const int y = RowAtDepth(side, kAreaEdgeDepth);
    MovePlayer(side, keeper, k.Get(PP::PosX), y, 1);
    MoveBall(BallX, y, 1);
    Receiver = static_cast<int8_t>(KickReceiver(side, keeper, length));
    SetMatchFlag2(MF2::LiveCommentary, 0);
    SetMatchFlag2(MF2::RecordCommentary, 1);
    SetMatchFlag2(MF2::MoveStartMark, 1);
    if (Receiver >= 0 && MatchFlag(MF::Shown) != 0) {
        const int coin = ViewRandom();
        Commentate(coin % 2 == 0 ? "0052" : "0053", kKindThrow, PlayerNameText(side, keeper),
                   PlayerNameText(side, Receiver));
    }
    KickOutcome(side, keeper, power, {length, 0, kRestartMiskick, true});
}
