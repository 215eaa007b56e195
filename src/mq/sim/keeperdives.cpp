/*
 * Steps the goalkeeper through a dive, settles whether he fumbles, parries or catches, and ends a
 * catch with the ball in his hands. Each dive state passes a constant description to one shared
 * step, which plays the clip, moves him along KeeperDiveDir, then tries the save or pins the ball
 * to him. A catch rewrites his State to a caught dive, whose clip ends in the take-ball state;
 * that one starts his possession or lets the ball go. His place is read from CurrentX and CurrentY
 * and his side from CurrentTeam, so these must belong to the keeper being stepped.
 */
#include "mq/sim/keeperdives.h"

#include <cstdlib>

#include "mq/sim/ball.h"
#include "mq/sim/clock.h"
#include "mq/sim/contact.h"
#include "mq/sim/goalframe.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mq/sim/skills.h"
#include "platform/random.h"

namespace {

constexpr int16_t kGroundOnly = 1000;
constexpr int16_t kDiveStep = 2;
constexpr int16_t kDiveRunFrames = 60; // he runs towards the ball over the dive's first frames
constexpr int16_t kDiveAcceleration = 8;
constexpr int16_t kFarSpeed = 200;
constexpr int16_t kNearSpeed = 120;
constexpr int16_t kSlowBall = 7; // a ball no faster than this cannot beat his hands
// Width of the strip, on the side of the hands box the ball is travelling towards, where a touch
// counts as fingertips only.
constexpr int16_t kEdge = 3;

// Middle is also the value DiveStep puts back into KeeperDiveClass once a step's attempt is over.
enum : int16_t { kClassMiddle = 0, kClassLow = 1, kClassHigh = 2 };

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

// Catching may end with the ball held, Parrying tries the save but cannot hold it, and Caught has
// the ball already and makes no attempt.
enum class DiveKind { Catching, Parrying, Caught };

// StateAux chooses between the two clips: 0 plays clip, anything else mirroredClip.
struct Dive {
    DiveKind kind;
    int16_t diveClass;
    int16_t clip;
    int16_t mirroredClip;
    int16_t speed;
};

// The heights a dive of the class can reach the ball at.
bool ClassReaches(int16_t diveClass, int16_t height) {
    // The ranges overlap on purpose of play: a ball at height 10 suits all three classes, one at 3
    // only the low dive and one at 17 only the high dive, which has no upper limit.
    switch (diveClass) {
        case kClassMiddle: return height >= 4 && height <= 16;
        case kClassLow: return height <= 12;
        case kClassHigh: return height >= 8;
        default: return false;
    }
}

// The caught dive a catch goes on in: the far dive's of the class, from the same frame.
int16_t CaughtState(int16_t diveClass) {
    // A near dive goes on as the far one too: a middle catch in clip 123 at speed 120 continues in
    // clip 122 at speed 200.
    switch (diveClass) {
        case kClassLow: return kStateKeeperDiveLowFarCaught;
        case kClassHigh: return kStateKeeperDiveHighFarCaught;
        default: return kStateKeeperDiveMidFarCaught;
    }
}

// A ball off the keeper is his and puts an end to the offside marks.
void OffTheKeeper(int16_t keeper) {
    MatchStateRecord& m = MatchState;
    m.LastToucher = keeper;
    m.Possession = m.CurrentTeam;
    ClearOffsideMarks();
}

// The clip is advanced before the save attempt, so that a caught state written by SaveAttempt is
// the one left standing at the end of the step.
void DiveStep(int16_t figure, const Dive& dive) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const bool saving = dive.kind != DiveKind::Caught;
    // SaveAttempt reads the class from MatchState, so it has to be set before the call; it goes
    // back to middle afterwards.
    if (saving) m.KeeperDiveClass = dive.diveClass;
    PlayClipThen(figure, f.StateAux == 0 ? dive.clip : dive.mirroredClip, kDiveStep,
                 saving ? kStateKeeperReady : kStateKeeperTakeBall);
    // He stops running as soon as he reaches his target or the clip reaches frame 60, whichever
    // comes first.
    if (NotArrived(m.CurrentX, m.CurrentY, f.MoveX, f.MoveY, kGroundOnly) != 0 &&
        f.ShownFrame < kDiveRunFrames)
        MoveAtHeading(figure, dive.speed, m.KeeperDiveDir, kDiveAcceleration);
    if (saving) {
        SaveAttempt(figure, dive.kind == DiveKind::Parrying ? 1 : 0);
        m.KeeperDiveClass = kClassMiddle;
        return;
    }
    // The figure is stored plus one, because 0 means that no keeper holds the ball.
    m.KeeperHolding = static_cast<int16_t>(figure + 1);
    BallToKeeper(figure);
    StopBall();
    m.LastToucher = figure;
}

// Each row gives kind, class, clip, mirrored clip and speed. The mirrored clip is the plain one
// plus 20.
constexpr Dive kHighFar{DiveKind::Catching, kClassHigh, 118, 138, kFarSpeed};
constexpr Dive kHighNear{DiveKind::Catching, kClassHigh, 119, 139, kNearSpeed};
constexpr Dive kParryHighFar{DiveKind::Parrying, kClassHigh, 120, 140, kFarSpeed};
constexpr Dive kParryHighNear{DiveKind::Parrying, kClassHigh, 121, 141, kNearSpeed};
constexpr Dive kMidFar{DiveKind::Catching, kClassMiddle, 122, 142, kFarSpeed};
constexpr Dive kMidNear{DiveKind::Catching, kClassMiddle, 123, 143, kNearSpeed};
constexpr Dive kParryMidFar{DiveKind::Parrying, kClassMiddle, 124, 144, kFarSpeed};
constexpr Dive kParryMidNear{DiveKind::Parrying, kClassMiddle, 125, 145, kNearSpeed};
constexpr Dive kLowFar{DiveKind::Catching, kClassLow, 126, 146, kFarSpeed};
constexpr Dive kLowNear{DiveKind::Catching, kClassLow, 127, 147, kNearSpeed};
constexpr Dive kParryLowFar{DiveKind::Parrying, kClassLow, 128, 148, kFarSpeed};
constexpr Dive kParryLowNear{DiveKind::Parrying, kClassLow, 129, 149, kNearSpeed};
// The caught rows reuse the clips of the catching dives, so the frame carried over still fits the
// animation.
constexpr Dive kHighFarCaught{DiveKind::Caught, kClassHigh, 118, 138, kFarSpeed};
constexpr Dive kMidFarCaught{DiveKind::Caught, kClassMiddle, 122, 142, kFarSpeed};
constexpr Dive kLowFarCaught{DiveKind::Caught, kClassLow, 126, 146, kFarSpeed};
constexpr Dive kHighNearCaught{DiveKind::Caught, kClassHigh, 119, 139, kNearSpeed};
constexpr Dive kMidNearCaught{DiveKind::Caught, kClassMiddle, 123, 143, kNearSpeed};
constexpr Dive kLowNearCaught{DiveKind::Caught, kClassLow, 127, 147, kNearSpeed};

} // namespace

void BallToKeeper(int16_t keeper) {
    const MatchPlayerRecord& f = Fig(keeper);
    MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    // The whole and the fixed-point position are written together so that they agree. Height and
    // speed are left alone, which is why the catching code also calls StopBall.
    ball.X = f.X;
    ball.Y = f.Y;
    ball.X16 = ball.X * kFixedOne;
    ball.Y16 = ball.Y * kFixedOne;
}

bool CountShotOnTarget() {
    MatchStateRecord& m = MatchState;
    // Here -1 means no shot is waiting to be judged. Setting it again below keeps one shot from
    // being counted twice.
    if (m.ShotFrom == -1) return false;
    if (m.ShotFrom >= 0 && m.ShotFrom < kPlayerFigures) CountUp(Fig(m.ShotFrom).Stats.ShotsOnTarget);
    m.ShotFrom = -1;
    return true;
}

void ScaleRebound() {
    MatchStateRecord& m = MatchState;
    // Each draw is 10 to 99, and the product is taken in 64 bits because velocity times percentage
    // could overflow 32.
    const int keptX = GameRandom() % 90 + 10;
    m.LastReboundDraw = static_cast<int16_t>(keptX);
    m.BallVelX = static_cast<int32_t>(int64_t{m.BallVelX} * keptX / 100);
    const int keptY = GameRandom() % 90 + 10;
    m.LastReboundDraw = static_cast<int16_t>(keptY);
    m.BallVelY = static_cast<int32_t>(int64_t{m.BallVelY} * keptY / 100);
    // Dividing by 50 to 99 makes the vertical speed larger: a draw of 80 gives 1.25 times, 50
    // gives double. The sign stays, so a falling ball falls faster.
    const int lift = GameRandom() % 50 + 50;
    m.LastReboundDraw = static_cast<int16_t>(lift);
    m.BallVelZ = static_cast<int32_t>(int64_t{m.BallVelZ} * 100 / lift);
}

void EdgeDeflect(int16_t keeper) {
    MatchStateRecord& m = MatchState;
    // This comes on top of ScaleRebound when a save calls both: 1000 cut to 50 % is 500, and a
    // draw of 20 then leaves 100.
    const int r = GameRandom() % 50;
    m.LastReboundDraw = static_cast<int16_t>(r);
    m.BallVelX = static_cast<int32_t>(std::llabs(int64_t{r} * m.BallVelX / 100));
    OffTheKeeper(keeper);
}

void ParryBall(int16_t keeper) {
    MatchStateRecord& m = MatchState;
    Presentation().PlayMatchSound(SFX_NEAR_MISS);
    // The turn survives ScaleRebound, which multiplies by positive percentages only.
    m.BallVelY = -m.BallVelY;
    ScaleRebound();
    OffTheKeeper(keeper);
}

void SaveAttempt(int16_t keeper, int16_t parryOnly) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(keeper);
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    // The hands box, centred half his reach from him along the dive.
    const int32_t reach = f.Keeping / 8 + 20;
    // With Keeping 80 the reach is 30 and half is 15, so the box is 30 wide in X and 14 deep in Y.
    // In a dive straight along X it runs from his own place to 30 units out.
    const int32_t half = reach / 2;
    PolarToXY(m.KeeperDiveDir, half, 256);
    const auto left = static_cast<int16_t>(m.CurrentX + m.VecSin - half);
    const auto right = static_cast<int16_t>(m.CurrentX + m.VecSin + half);
    const auto front = static_cast<int16_t>(m.CurrentY - m.VecCos - reach / 4);
    const auto back = static_cast<int16_t>(m.CurrentY - m.VecCos + reach / 4);
    if (ball.X < left || ball.X > right || ball.Y < front || ball.Y > back) return;
    // Judged before the rebound alters BallVelX, since the ball's incoming direction decides which
    // side is the far edge.
    const bool edge =
        (m.BallVelX < 0 && ball.X <= left + kEdge) || (m.BallVelX > 0 && ball.X >= right - kEdge);
    // A ball in the box at the wrong height does not use up the attempt; a later frame of the dive
    // may still reach it.
    if (m.BallOutState != 0 || f.Kicked != 0 || !ClassReaches(m.KeeperDiveClass, m.BallHeight)) return;
    f.Kicked = 1;
    const int hold = GameRandom() % 100;
    // With Keeping 70, draws of 71 to 99 fumble, 29 in 100. A slow ball is not fumbled.
    if (hold > f.Keeping && m.BallSpeed > kSlowBall) {
        const int agile = GameRandom() % 100;
        // An agile keeper at least knocks the fumbled ball back at half speed; otherwise it keeps
        // its direction along the pitch.
        if (agile < f.Agility) m.BallVelY = -(m.BallVelY / 2);
        ScaleRebound();
        if (edge) EdgeDeflect(keeper);
        OffTheKeeper(keeper);
        CountUp(f.Stats.Fumbles);
    } else {
        const int agile = GameRandom() % 100;
        // parryOnly forces this branch even for a slow ball, so a parrying dive cannot fall
        // through to the catch.
        if ((agile > f.Agility && m.BallSpeed > kSlowBall) || parryOnly != 0) {
            Presentation().PlayMatchSound(SFX_NEAR_MISS);
            m.BallVelY = -m.BallVelY;
            ScaleRebound();
            if (edge) EdgeDeflect(keeper);
            OffTheKeeper(keeper);
            CountUp(f.Stats.Parries);
        } else {
            // Only open play: in a stoppage the attempt is spent and the ball left be.
            if (m.MatchPhase != kPhaseOpenPlay) return;
            CountUp(f.Stats.Catches);
            Presentation().PlayMatchSound(SFX_SAVE);
            // Written directly, so that the frame and the mirror carry on into the caught dive.
            f.State = CaughtState(m.KeeperDiveClass);
            BallToKeeper(keeper);
            StopBall();
        }
    }
    // Fumble, parry and catch all arrive here, so each of them settles the waiting shot.
    Presentation().ActivateHighLight(HL_CHANCE, 200);
    CountShotOnTarget();
}

void KeeperTakeBall(int16_t keeper) {
    MatchStateRecord& m = MatchState;
    BallToKeeper(keeper);
    // The shoot-out test comes first, because the next test would otherwise treat the kick as an
    // ordinary stoppage.
    if (m.Period == kShootOutPeriod && m.MatchPhase < kPhasePenaltyKick) {
        StopBall();
        m.MatchPhase = kPhaseShootOut;
        m.PhaseSteps = 0;
        return;
    }
    // Play already stopped for a foul or an offside stays stopped for it: his possession would end it.
    if (m.BallOutState != 0 || m.Period == kShootOutPeriod || m.MatchPhase != kPhaseOpenPlay) {
        // The catching states set this on their steps, so it must be cleared for him to let go.
        m.KeeperHolding = 0;
        SetPlayerState(keeper, kStateKeeperReady);
        return;
    }
    StopBall();
    m.LastToucher = keeper;
    SetPlayerState(keeper, kStateKeeperHoldHigh);
    m.KeeperHolding = static_cast<int16_t>(keeper + 1);
    StartKeeperPossession();
    m.Possession = m.CurrentTeam;
}

void PS_KeeperTakeBall(int16_t figure) {
    // KeeperTakeBall leaves the height to its caller.
    MatchState.BallHeight = 8;
    KeeperTakeBall(figure);
}

void PS_KeeperHoldHigh(int16_t figure) {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    // He faces up the pitch.
    TurnTowards(figure, static_cast<int16_t>(MatchPlayer[kBallFigure].Y < g.HalfwayY ? 128 : 0));
    PlaceBallAtFeet(figure);
    StopBall();
    m.BallAheadX2 = g.CentreX;
    m.BallAheadY2 = g.HalfwayY;
    m.LastToucher = figure;
}

// The dive states differ only in the row they pass; timing, movement and the save itself are
// shared in DiveStep.
void PS_KeeperDiveHighFar(int16_t figure) {
    DiveStep(figure, kHighFar);
}
void PS_KeeperDiveHighNear(int16_t figure) {
    DiveStep(figure, kHighNear);
}
void PS_KeeperParryHighFar(int16_t figure) {
    DiveStep(figure, kParryHighFar);
}
void PS_KeeperParryHighNear(int16_t figure) {
    DiveStep(figure, kParryHighNear);
}
void PS_KeeperDiveMidFar(int16_t figure) {
    DiveStep(figure, kMidFar);
}
void PS_KeeperDiveMidNear(int16_t figure) {
    DiveStep(figure, kMidNear);
}
void PS_KeeperParryMidFar(int16_t figure) {
    DiveStep(figure, kParryMidFar);
}
void PS_KeeperParryMidNear(int16_t figure) {
    DiveStep(figure, kParryMidNear);
}
void PS_KeeperDiveLowFar(int16_t figure) {
    DiveStep(figure, kLowFar);
}
void PS_KeeperDiveLowNear(int16_t figure) {
    DiveStep(figure, kLowNear);
}
void PS_KeeperParryLowFar(int16_t figure) {
    DiveStep(figure, kParryLowFar);
}
void PS_KeeperParryLowNear(int16_t figure) {
    DiveStep(figure, kParryLowNear);
}
// The caught states pin the ball to him on every step and lead to the take-ball state when the
// clip ends.
void PS_KeeperDiveHighFarCaught(int16_t figure) {
    DiveStep(figure, kHighFarCaught);
}
void PS_KeeperDiveMidFarCaught(int16_t figure) {
    DiveStep(figure, kMidFarCaught);
}
void PS_KeeperDiveLowFarCaught(int16_t figure) {
    DiveStep(figure, kLowFarCaught);
}
void PS_KeeperDiveHighNearCaught(int16_t figure) {
    DiveStep(figure, kHighNearCaught);
}
void PS_KeeperDiveMidNearCaught(int16_t figure) {
    DiveStep(figure, kMidNearCaught);
}
void PS_KeeperDiveLowNearCaught(int16_t figure) {
    DiveStep(figure, kLowNearCaught);
}
