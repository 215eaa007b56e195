#include "predict/crossfinish.h"

#include "platform/random.h"
#include "predict/cards.h"
#include "predict/commentary.h"
#include "predict/crosses.h"
#include "predict/duels.h"
#include "predict/goalkicks.h"
#include "predict/matchops.h"
#include "predict/placing.h"
#include "predict/predict.h"
#include "predict/receivers.h"
#include "predict/shots.h"
#include "predict/watchedstep.h"

CrossHandOffs RealCrossCalls() {
    return {ChooseCrossTarget, TakeShot, KeeperDistributes, FoulCommentary, PunishFoul, HurtPlayerInPlay};
}

CrossHandOffs CrossCalls = RealCrossCalls();

namespace {

// The target's square.
constexpr int kFarPost = 2;
constexpr int kNearPost = 3;
constexpr int kElsewhere = 4;
constexpr int kCentreColumn = 2;
// RestartType.
constexpr int kRestartCorner = 4;
constexpr int kRestartFreeKick = 5;
constexpr int kRestartLayOff = 15;
constexpr int kInAir = 1;
constexpr int kKindLayOff = 3;

bool Shown() {
    return MatchFlag(MF::Shown) != 0;
}

bool InAir() {
    return DeliveryKind == kInAir;
}

// Which of the two ways of striking it the line tells of; only what is shown hangs on it.
int VariantOf3() {
    return ViewRandom() % 3;
}
int VariantOf2() {
    return ViewRandom() % 2 + 1;
}

// 1 when the man's finishing runs to a shot rather than a header: a draw under his Shooting out of
// Shooting + Heading + 1.
bool ShootsRatherThanHeads(int side, int slot) {
    const int shooting = SimSkill(side, slot, PP::Shooting);
    const int heading = SimSkill(side, slot, PP::Heading);
    return GameRandom() % (shooting + heading + 1) < shooting;
}

// A team-mate near goal to lay the ball off to: the first man of the side in each of the squares in
// front of the far post and in the middle, one row out and then on the goal row; a square whose first
// man is the finisher himself counts for nobody. -1 none.
int LayOffMan(int side, int finisher) {
    const int d = AttackDirection(side);
    const int g = d > 0 ? 5 : 0;
    const int w = CrossWing;
    const int squares[4][2] = {
        {g - d, kCentreColumn + w}, {g - d, kCentreColumn}, {g, kCentreColumn + w}, {g, kCentreColumn}};
    for (const auto& square : squares) {
        const int man = FirstPlayerInSquare(side, square[1], square[0]);
        if (man >= 0 && man != finisher) return man;
    }
    return -1;
}

// At the far post: a shot or a header, unless the finisher lays it off.
void FinishAtFarPost(int side, int finisher) {
    const int man = LayOffMan(side, finisher);
    bool shoots = IsOffsidePosition(side, finisher) != 0 || MatchFlag(MF::ReboundChance) != 0;
    if (!shoots) {
        const int u = PassingInstinct(side, finisher);
        const int s = ShotPower(side, finisher);
        const int t = u - (100 - s) * u / 200;
        shoots = GameRandom() % 100 < t;
    }
    if (!shoots && man >= 0) {
        LayOffPass(man);
        return;
    }
    if (!InAir()) {
        CrossCalls.TakeShot(0, kShotAlongGround, VariantOf3());
    } else if (GameRandom() % 100 < SelfishnessValue(side, finisher)) {
        CrossCalls.TakeShot(0, kShotFirstTimeWide, VariantOf2());
    } else if (ShootsRatherThanHeads(side, finisher)) {
        CrossCalls.TakeShot(0, kShotVolley, VariantOf2());
    } else {
        CrossCalls.TakeShot(1, kHeaderInBox, VariantOf2());
    }
}

} // namespace

void MarkLineIfFree() {
    if (MatchFlag2(MF2::LiveCommentary) != 0) return;
    SetMatchFlag2(MF2::RecordCommentary, 1);
    SetMatchFlag2(MF2::ReplayMark, 1);
}

void CountCrossPossession(int side) {
    if (Shown() && MatchFlag(MF::PossessionSide) == MatchFlag(MF::AttackingSide))
        SimSide(side).Add(PS::Possession, 1);
}

void CrossFoul(int foulSide, int fouler, int victim, int kind) {
    Challenger = static_cast<int8_t>(fouler);
    const int zone = ZoneForSide(MatchFlag(MF::PossessionSide), BallX, BallY);
    CrossCalls.FoulCommentary(foulSide, fouler, victim, zone, kind);
    CrossCalls.PunishFoul(zone, kind, foulSide, fouler, victim);
    CrossCalls.HurtPlayerInPlay(1 - foulSide, victim, kind, fouler);
    // Play going on after the cross target's own foul leaves the ball with him: the hand-over to the
    // other side would give it to their man of his slot, who may not even be on the pitch.
    if (BallState == kBallWonInTackle && foulSide == MatchFlag(MF::PossessionSide) && fouler == BallHolder)
        BallState = kHolderActs;
}

void FinishCross(int a) {
    const int side = MatchFlag(MF::PossessionSide);
    const int finisher = BallHolder;
    PredictPlayer& man = SimPlayer(side, finisher);
    man.Add(PP::Touches, 1);
    CountCrossPossession(side);
    const bool setPiece = RestartType == kRestartCorner || RestartType == kRestartFreeKick;
    man.Add(setPiece ? PP::CrossesReceivedSetPieces : PP::CrossesReceivedOpenPlay, 1);
    switch (a) {
        case kFarPost: FinishAtFarPost(side, finisher); break;
        case kNearPost:
            if (InAir())
                CrossCalls.TakeShot(1, kHeaderEdgeOfArea, VariantOf2());
            else
                CrossCalls.TakeShot(0, kShotAlongGround, VariantOf3());
            break;
        case kElsewhere:
            if (!InAir())
                CrossCalls.TakeShot(0, kShotAlongGround, VariantOf3());
            else if (ShootsRatherThanHeads(side, finisher))
                CrossCalls.TakeShot(0, kShotVolley, VariantOf2());
            else
                CrossCalls.TakeShot(1, kHeaderInBox, VariantOf3());
            break;
        default: break;
    }
}

void LayOffPass(int receiver) {
    const int side = MatchFlag(MF::PossessionSide);
    Commentate(InAir() ? "0014" : "0015", kKindLayOff, PlayerNameText(side, BallHolder),
               PlayerNameText(side, receiver));
    PredictPlayer& passer = SimPlayer(side, BallHolder);
    passer.Add(PP::Touches, 1);
    CountCrossPossession(side);
    passer.Add(PP::CompletedPasses, 1);
    SetBallHolder(side, receiver);
    BallState = kMayBeChallenged;
    RestartType = kRestartLayOff;
}
