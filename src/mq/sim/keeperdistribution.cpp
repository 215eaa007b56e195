/*
 * Brings the ball back into play from a keeper's hands or from the goal-kick spot. A throw or goal
 * kick first picks a team-mate, puts the marker figure on his formation spot, counts the power up
 * and stores a velocity in the ReleaseVel fields; a later state plays the clip and gives the ball
 * that velocity at the release frame. The goal kick passes through placing, aiming, backing off
 * and kicking in that order. Aiming has to come first, since Release only copies what was stored.
 * KeeperHolding names the holder as figure + 1, so 0 means nobody and figure 0 can still hold.
 */
#include "mq/sim/keeperdistribution.h"

#include <algorithm>

#include "mq/sim/ball.h"
#include "mq/sim/contact.h"
#include "mq/sim/keeperdives.h"
#include "mq/sim/kicks.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "platform/random.h"

namespace {

constexpr int16_t kChoosing = 13;  // the marker's Frame while a target is chosen
constexpr int16_t kRunningUp = 12; // and during the goal kick's run-up
constexpr int16_t kGroundOnly = 1000;
constexpr int16_t kThrowClip = 98;
constexpr int16_t kKickClip = 97;
constexpr int16_t kBackOffClip = 7;
constexpr int16_t kThrowRelease = 93;
constexpr int16_t kKickRelease = 80;
constexpr int16_t kNoTouch = 16;
constexpr int16_t kLandingRadius = 120;
constexpr int16_t kCandidates = 10; // the TeamSlots entries a choice looks at
constexpr int16_t kTouchLineMargin = 300;
constexpr int16_t kPowerCap = 100;
constexpr int16_t kBehindTheBall = 64;
constexpr int16_t kRunUpLength = 70;
constexpr int16_t kBackPassYards = 6;
constexpr int16_t kFreeKickGrace = 100;

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

bool IsPlayerFigure(int32_t figure) {
    return figure >= 0 && figure < kPlayerFigures;
}

// The players' look-ahead points at the middle of the pitch while the keeper has the ball.
void LookAtCentre() {
    MatchState.BallAheadX2 = PitchGeometry.CentreX;
    MatchState.BallAheadY2 = PitchGeometry.HalfwayY;
}

void PutMarker(int16_t x, int16_t y) {
    MatchPlayerRecord& marker = Fig(kMarkerFigure);
    marker.X = x;
    marker.Y = y;
    marker.X16 = x * kFixedOne;
    marker.Y16 = y * kFixedOne;
    MatchState.RestartTargetX = x;
    MatchState.RestartTargetY = y;
}

// A team-mate the keeper may send the ball to: in the distance band from the ball, on the pitch and
// clear of the touchlines.
bool FreeTarget(int16_t c, int16_t keeper, int32_t nearYards, int32_t farYards) {
    const PitchGeometryRecord& g = PitchGeometry;
    if (!IsPlayerFigure(c) || c == keeper) return false;
    const MatchPlayerRecord& f = Fig(c);
    return f.BallDistance >= g.Yard * nearYards && f.BallDistance <= g.Yard * farYards &&
           f.Y >= g.GoalLineTopY && f.Y <= g.GoalLineBottomY && f.X >= g.TouchLineLeftX + kTouchLineMargin &&
           f.X <= g.TouchLineRightX - kTouchLineMargin && f.OffPitch == 0;
}

// The choice of a target among a few of the team-mates nearest the ball, the wait before the ball goes
// and the power to count up to for the marker's distance.
void ChooseTarget(int16_t keeper, int16_t& candidate, int16_t& wait, int16_t& powerTarget, int32_t nearYards,
                  int32_t farYards) {
    MatchStateRecord& m = MatchState;
    const auto& slots = m.TeamSlots[static_cast<size_t>(SideOf(keeper))];
    const int looks = GameRandom() % 5 + 2;
    bool lastFree = false;
    for (int k = 0; k < looks; ++k) {
        // The walk goes on from the last slot examined and wraps after the tenth: from -1 with
        // three looks it examines slots 0, 1 and 2. A later free man replaces an earlier one, so
        // the last found is taken.
        candidate = static_cast<int16_t>(candidate + 1 >= kCandidates ? 0 : candidate + 1);
        const int16_t c = slots[static_cast<size_t>(candidate)];
        lastFree = FreeTarget(c, keeper, nearYards, farYards);
        if (lastFree) m.ThrowReceiver = c;
    }
    // A failed final look restarts the next walk at slot 0, but a receiver found by an earlier
    // look still stands.
    if (!lastFree) candidate = -1;
    const int steps = GameRandom() % 50 + 10;
    wait = static_cast<int16_t>(steps);
    // With no valid receiver the marker stays where it was, and the power is counted for that
    // place.
    if (IsPlayerFigure(m.ThrowReceiver)) {
        MatchPlayerRecord& r = Fig(m.ThrowReceiver);
        // ResumeState is saved only on the way into the call, so choosing a man who is already
        // calling does not overwrite it with the call itself.
        if (r.State != kStateCallForBall) {
            r.ResumeState = r.State;
            SetPlayerState(m.ThrowReceiver, kStateCallForBall);
        }
        PutMarker(r.FormationX, r.FormationY);
    }
    // This must follow the placing of the marker. The power comes out in half yards: with a Yard
    // of 16 the divisor is 8, and 640 units give 80.
    DistanceToMarker();
    powerTarget = static_cast<int16_t>(m.PointDistance / (PitchGeometry.Yard * 50 / 100));
}

// The first step of a choice (the marker not yet showing one): no power, nobody examined, no wait.
void StartChoice(int16_t& candidate, int16_t& wait) {
    MatchPlayerRecord& marker = Fig(kMarkerFigure);
    // The marker's Frame shows a choice in progress, so the reset happens once and later steps
    // keep their count. The wait of 0 tells the calling state to pick a target.
    if (marker.Frame == kChoosing) return;
    MatchState.DistributionPower = 0;
    marker.Frame = kChoosing;
    candidate = -1;
    wait = 0;
}

// The power counts up to its target, then the wait runs down; true once the ball is to go.
bool PowerReady(int16_t& wait, int16_t powerTarget) {
    MatchStateRecord& m = MatchState;
    if (powerTarget > m.DistributionPower) ++m.DistributionPower;
    // The equality relies on the count starting no higher than the target, hence the 0 from
    // StartChoice. For a target of 80 and a wait of 10, the 80th call reaches the power and brings
    // the wait to 9, and the 88th returns true. The wait ends at 1, as 0 would make the caller
    // choose again.
    if (powerTarget != m.DistributionPower) return false;
    --wait;
    return wait <= 1;
}

// Every throw and kick out of the hands leaves at one speed, about 10.8 units a step; only its loft
// depends on the distance.
void AimRelease(int16_t dir) {
    MatchStateRecord& m = MatchState;
    const auto speed = static_cast<int32_t>(static_cast<double>(PitchGeometry.ThrowFactor) * 9 * kFixedOne);
    PolarToXY(dir, speed, 256);
    m.ReleaseVelX = m.VecSin;
    // Direction 0 points to smaller Y, hence the minus on the cosine. The vertical part is left to
    // the caller.
    m.ReleaseVelY = -m.VecCos;
    StopBall();
}

int32_t CappedPower() {
    // The count itself is not capped: a target of 140 is counted in full and then cut to 100, so a
    // far target takes longer without gaining loft.
    return std::min<int32_t>(MatchState.DistributionPower, kPowerCap);
}

void ReleaseVelocity() {
    MatchStateRecord& m = MatchState;
    m.BallVelX = m.ReleaseVelX;
    m.BallVelY = m.ReleaseVelY;
    m.BallVelZ = m.ReleaseVelZ;
}

// The ball leaves his hands or his foot: play is on again.
void Release(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    ReleaseVelocity();
    // The clip runs on past the release frame, and Kicked keeps the release to a single step.
    f.Kicked = 1;
    if (m.MatchPhase != kPhaseGoal && m.MatchPhase != kPhaseAwaitCentreKick) m.MatchPhase = kPhaseOpenPlay;
    m.NoTouchSteps = kNoTouch;
    f.TouchCooldown = kNoTouch;
    Presentation().PlayMatchSound(SFX_KICK);
    m.KeeperHolding = 0;
    m.LastToucher = figure;
    m.PhaseSteps = 0;
    PredictLanding(kLandingRadius);
}

void BackPass(int16_t figure, int16_t clip, int16_t step) {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    MatchPlayerRecord& f = Fig(figure);
    PlayClipThen(figure, clip, step, kStateKeeperReady);
    m.KeeperHolding = static_cast<int16_t>(figure + 1);
    BallToKeeper(figure);
    StopBall();
    m.LastToucher = figure;
    m.MatchPhase = kPhaseBackPass;
    m.ClockGrace = kFreeKickGrace;
    m.SetPieceX = m.CurrentX;
    // Never closer to a goal line than six yards.
    const int16_t margin = static_cast<int16_t>(kBackPassYards * g.Yard);
    // With a Yard of 16 the margin is 96, so a keeper 40 from his line gives a set piece 96 from
    // it.
    m.SetPieceY = std::clamp<int16_t>(m.CurrentY, static_cast<int16_t>(g.GoalLineTopY + margin),
                                      static_cast<int16_t>(g.GoalLineBottomY - margin));
    m.PhaseSteps = 0;
    m.OffendingTeam = m.CurrentTeam;
    // PlayClipThen switches him to ready when the clip is over. Until then the ball is brought
    // back to him each step; on the last step he lets go and it lies on the ground.
    if (f.State != kStateKeeperReady) return;
    m.KeeperHolding = 0;
    m.BallHeight = 0;
}

// What a kick out of the keeper's place ends in: the keeper ready in goal, an outfield player who stood
// in for a missing one back to his own place.
int16_t AfterKick(int16_t figure) {
    return IsGoalkeeper(figure) ? kStateKeeperReady : kStateRunToFormationSpot;
}

void ResetToReady(int16_t figure) {
    MatchPlayerRecord& f = Fig(figure);
    f.State = kStateKeeperReady;
    MatchState.CameraFigure = kBallFigure;
    f.StateCount = 0;
}

} // namespace

void PS_KeeperDistribute(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    MatchPlayerRecord& marker = Fig(kMarkerFigure);
    const int side = SideOf(figure);
    m.Possession = m.CurrentTeam;
    StartChoice(m.ThrowCandidate, m.ThrowWait);
    // A wait of 0 means no target yet: this step only chooses and turns, and the counting begins
    // on the next.
    if (m.ThrowWait == 0) {
        ChooseTarget(figure, m.ThrowCandidate, m.ThrowWait, m.ThrowPowerTarget, 20, 70);
        LookAtCentre();
        TurnTowards(figure, DirectionTo(m.CurrentX, m.CurrentY, marker.X, marker.Y));
        return;
    }
    LookAtCentre();
    if (!PowerReady(m.ThrowWait, m.ThrowPowerTarget)) return;
    const MatchPlayerRecord& ball = Fig(kBallFigure);
    AimRelease(DirectionTo(ball.X, ball.Y, marker.X, marker.Y));
    m.DistributionPower = CappedPower();
    SetPlayerState(figure, kStateKeeperThrow);
    // Each point of power adds 1/32 to a base of 1 unit a step: power 64 gives 3, and the cap of
    // 100 gives 4.125.
    m.ReleaseVelZ = m.DistributionPower * 2048 + kFixedOne;
    f.Speed = 0;
    f.TouchCooldown = 0;
    m.LastToucher = figure;
    m.LastTeamToucher[static_cast<size_t>(side)] = figure;
    m.KeeperHolding = static_cast<int16_t>(figure + 1);
    m.PhaseSteps = 0;
    BallToKeeper(figure);
    m.CameraFigure = kBallFigure;
    const int16_t receiver = m.ThrowReceiver;
    if (IsPlayerFigure(receiver)) {
        // He runs to meet it, the side's chaser for as long as the power counted.
        SetPlayerState(receiver, kStateOpenPlay);
        m.Chaser[static_cast<size_t>(side)] = receiver;
        m.ChaserHoldSteps[static_cast<size_t>(side)] = static_cast<int16_t>(m.DistributionPower);
    }
    m.ThrowReceiver = -1;
    m.DistributionPower = -1;
}

void PS_KeeperThrow(int16_t figure) {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    MatchPlayerRecord& f = Fig(figure);
    const MatchPlayerRecord& ball = Fig(kBallFigure);
    LookAtCentre();
    // Facing the way he throws, he carries the ball to the edge of his area first.
    const bool carrying = f.Frame > 10 && f.Frame < kThrowRelease;
    // The sign of the stored velocity tells which way the throw goes. Below zero he faces 0 and
    // carries the ball as far as BoxBottomY; otherwise he faces 128 and carries it as far as
    // BoxTopY.
    if (m.ReleaseVelY < 0) {
        TurnTowards(figure, 0);
        if (carrying && ball.Y > g.BoxBottomY) {
            MoveAtHeading(figure, 64, 0, 1);
            PlaceBallAtFeet(figure);
        }
    } else {
        TurnTowards(figure, 128);
        if (carrying && ball.Y < g.BoxTopY) {
            MoveAtHeading(figure, 64, 128, 1);
            PlaceBallAtFeet(figure);
        }
    }
    PlayClipThen(figure, kThrowClip, 1, kStateKeeperReady);
    // The frame test is a lower bound, with Kicked limiting it to once. The state test bars a
    // release on the step in which the clip has ended.
    if (f.ShownFrame >= kThrowRelease && f.Kicked == 0 && f.BallDistance < 9 && f.State != kStateKeeperReady)
        Release(figure);
    // If the clip ended without a release the phase is still kPhaseKeeperRelease; the hold is then
    // dropped and play opened all the same.
    if (f.State == kStateKeeperReady && m.MatchPhase == kPhaseKeeperRelease) {
        m.KeeperHolding = 0;
        m.MatchPhase = kPhaseOpenPlay;
    }
}

void PS_KeeperKick(int16_t figure) {
    MatchPlayerRecord& f = Fig(figure);
    LookAtCentre();
    const auto toBall = static_cast<int16_t>(f.BallDirection);
    TurnTowards(figure, toBall);
    if (f.Frame > 20 && f.Frame < kKickRelease) MoveAtHeading(figure, 84, toBall, 1);
    // One value serves both as the clip's end state and, below, as the sign that the clip is over;
    // the two uses must agree.
    const int16_t after = AfterKick(figure);
    PlayClipThen(figure, kKickClip, 1, after);
    if (f.ShownFrame >= kKickRelease && f.Kicked == 0 && f.State != after) Release(figure);
}

void PS_KeeperGoalKickAim(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    MatchPlayerRecord& marker = Fig(kMarkerFigure);
    const int side = SideOf(figure);
    m.BallHeight = 0;
    StopBall();
    m.Possession = m.CurrentTeam;
    StartChoice(m.GoalKickCandidate, m.GoalKickWait);
    if (m.GoalKickWait == 0) {
        ChooseTarget(figure, m.GoalKickCandidate, m.GoalKickWait, m.GoalKickPowerTarget, 40, 75);
        LookAtCentre();
        TurnStep(figure, DirectionTo(m.CurrentX, m.CurrentY, marker.X, marker.Y));
        return;
    }
    const int16_t toMarker = DirectionTo(m.CurrentX, m.CurrentY, marker.X, marker.Y);
    TurnStep(figure, toMarker);
    LookAtCentre();
    if (!PowerReady(m.GoalKickWait, m.GoalKickPowerTarget)) return;
    // The aim is taken from where the keeper stands behind the ball, whereas the throw aims from
    // the ball itself.
    AimRelease(toMarker);
    m.DistributionPower = CappedPower();
    SetPlayerState(figure, kStateKeeperGoalKickRunUp);
    // The loft is lower than a throw's, 7/256 for each point of power: 64 gives 2.75 against 3.
    m.ReleaseVelZ = m.DistributionPower * 1792 + kFixedOne;
    m.PhaseSteps = 0;
    // The team-mate he chose calls for it; nobody is sent to meet it.
    m.ThrowReceiver = -1;
    f.TouchCooldown = 0;
    m.LastToucher = figure;
    m.DistributionPower = -1;
    m.LastTeamToucher[static_cast<size_t>(side)] = figure;
}

void PS_KeeperGoalKickPlace(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& ball = Fig(kBallFigure);
    // The ball is put back on its spot in each step of his run, which holds it there until he
    // arrives.
    ball.X = m.GoalKickSpotX;
    ball.Y = m.GoalKickSpotY;
    ball.X16 = ball.X * kFixedOne;
    ball.Y16 = ball.Y * kFixedOne;
    m.BallHeight = 0;
    StopBall();
    // Four yards behind the ball.
    const auto y =
        static_cast<int16_t>(m.GoalKickSpotY < PitchGeometry.HalfwayY ? m.GoalKickSpotY - kBehindTheBall
                                                                      : m.GoalKickSpotY + kBehindTheBall);
    if (NotArrived(m.CurrentX, m.CurrentY, m.GoalKickSpotX, y, kGroundOnly) == 0)
        SetPlayerState(figure, kStateKeeperGoalKickAim);
    else
        RunTo(figure, m.GoalKickSpotX, y);
}

void PS_KeeperGoalKickRunUp(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    MatchPlayerRecord& marker = Fig(kMarkerFigure);
    const MatchPlayerRecord& ball = Fig(kBallFigure);
    m.BallHeight = 0;
    StopBall();
    // This runs once per run-up. Overwriting the marker's Frame also ends the choice, so the next
    // StartChoice resets its fields.
    if (marker.Frame != kRunningUp) {
        m.CameraFigure = kBallFigure;
        m.KeeperHolding = 0;
        marker.Frame = kRunningUp;
    }
    TurnTowards(figure, static_cast<int16_t>(ball.Y < PitchGeometry.HalfwayY ? 128 : 0));
    const int16_t d = DirectionTo(m.CurrentX, m.CurrentY, ball.X, ball.Y);
    // He walks backwards away from the ball, facing up the pitch.
    LoopClip(figure, kBackOffClip, 1, 42);
    // He moves opposite to the ball: with the ball at 128, (128 + 128) & 255 = 0 takes him towards
    // smaller Y. Placing left him about 64 behind it, and he must get more than 70 away before the
    // kick starts.
    MoveAtHeading(figure, 64, static_cast<int16_t>((d + 128) & 255), 1);
    if (DistanceAlong(d, ball.X - m.CurrentX, ball.Y - m.CurrentY) <= kRunUpLength) return;
    SetPlayerState(figure, kStateKeeperKick);
    f.Speed = 64;
}

void PS_KeeperPlayOn(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const auto side = static_cast<size_t>(SideOf(figure));
    m.MatchPhase = kPhaseOpenPlay;
    m.PhaseSteps = 0;
    m.NoTouchSteps = kNoTouch;
    m.KeeperHolding = 0;
    // The ball takes whatever velocity was last stored, so the ReleaseVel fields must be set
    // before this state runs.
    ReleaseVelocity();
    m.LastToucher = figure;
    f.TouchCooldown = kNoTouch;
    f.State = kStateOpenPlay;
    m.ChaserHoldSteps[side] = 12;
    m.Chaser[side] = figure;
}

void PS_KeeperReleaseHigh(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const auto side = static_cast<size_t>(SideOf(figure));
    LookAtCentre();
    m.KeeperHolding = 0;
    m.MatchPhase = kPhaseOpenPlay;
    m.PhaseSteps = 0;
    f.TouchCooldown = kNoTouch;
    m.NoTouchSteps = kNoTouch;
    ReleaseVelocity();
    m.BallHeight = 18;
    m.LastToucher = figure;
    const int16_t receiver = m.ThrowReceiver;
    // Without a valid receiver the side's chaser and his hold steps stay as they were.
    if (!IsPlayerFigure(receiver)) return;
    Fig(receiver).State = kStateOpenPlay;
    Fig(receiver).StateCount = 0;
    m.ThrowReceiver = -1;
    m.ChaserHoldSteps[side] = 20;
    m.Chaser[side] = receiver;
}

void PS_KeeperBackPassA(int16_t figure) {
    BackPass(figure, 113, 2);
}

void PS_KeeperBackPassB(int16_t figure) {
    BackPass(figure, 114, 2);
}

void PS_KeeperBackPassC(int16_t figure) {
    BackPass(figure, 133, 1);
}

void PS_KeeperHoldPose(int16_t figure) {
    MatchPlayerRecord& f = Fig(figure);
    f.Facing = static_cast<int16_t>(Fig(kBallFigure).Y < PitchGeometry.HalfwayY ? 8 : 0);
    BallToKeeper(figure);
    MatchState.KeeperHolding = static_cast<int16_t>(figure + 1);
}

void PS_KeeperLetGo(int16_t) {
    // Only the hold is cleared; his state, the ball and the phase stay as they are.
    MatchState.KeeperHolding = 0;
}

void PS_KeeperResetA(int16_t figure) {
    ResetToReady(figure);
}

void PS_KeeperResetB(int16_t figure) {
    ResetToReady(figure);
}

void PS_KeeperClip101(int16_t figure) {
    // ResumeState must be set before this state is entered, as the end of the clip leads there.
    PlayClipThen(figure, 101, 1, Fig(figure).ResumeState);
}

void PS_KeeperClip102(int16_t figure) {
    PlayClipThen(figure, 102, 1, Fig(figure).ResumeState);
}
