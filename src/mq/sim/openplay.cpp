/*
 * Steps a figure through trapping the ball, standing with it, turning, running and tackling, one
 * handler call per step. A handler plays its clip, moves the figure and hands over by changing
 * State in the figure's MatchPlayer record: the trap leads to the ball at his feet, and from there
 * he passes, clears, crosses or goes into the dribbling turn. CurrentX, CurrentY and CurrentTeam
 * in MatchState must already describe the figure passed in, since the handlers read them beside
 * his record. After a call that may change State, several handlers test it again and stop, so that
 * a figure is not driven by two states in one step.
 */
#include "mq/sim/openplay.h"

#include <cstdlib>

#include "mq/sim/aerial.h"
#include "mq/sim/contact.h"
#include "mq/sim/decisions.h"
#include "mq/sim/kicks.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/positioning.h"
#include "mq/sim/receivers.h"
#include "mq/sim/skills.h"
#include "mq/sim/tackling.h"

namespace {

// Frame written on going to the ball-at-feet state or the dribbling turn, so that clip 24 is
// joined part way in, near the point where he starts deciding.
constexpr int16_t kHoldFrame = 50;
// The same for a run that ends in open play: he joins the running clip in mid-stride.
constexpr int16_t kRunOnFrame = 31;

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

// Plain difference with no wrap, so callers comparing directions test both ends of the range: 250
// and 4 give 246, which is really 10 apart and passes an off > 240 test.
int Difference(int a, int b) {
    return std::abs(a - b);
}

// The difference folded to the shorter way round.
int Folded(int a, int b) {
    const int d = Difference(a, b);
    // Directions run from 0 to 255, so 250 and 4 differ by 246 and fold to 10, while opposite
    // directions stay at 128.
    return d > 128 ? 256 - d : d;
}

constexpr int16_t kStandClip = 1;
constexpr int16_t kWalkClip = 10;
constexpr int16_t kJogClip = 12;
constexpr int16_t kSprintClip = 13;
constexpr int16_t kBackPedalClip = 14;
constexpr int16_t kWaitFrame = 30;
constexpr int kPressBall = 32;
// One past the largest direction, so it cannot be mistaken for a real course.
constexpr uint16_t kNoCourse = 256;

void TurnSixTimes(int16_t figure, int16_t dir) {
    for (int k = 0; k < 6; ++k) TurnTowards(figure, dir);
}

// The pass he runs onto no longer comes to him: the ball is his, the other side's, or rolls elsewhere.
bool PassIsOver(const MatchPlayerRecord& f) {
    const MatchStateRecord& m = MatchState;
    if (f.HasBall != 0 || m.Possession != m.CurrentTeam) return true;
    // A ball slowed to between 1 and 4 will not reach him, so he gives up the run. A speed of 0
    // fails both speed tests and keeps him running or waiting.
    if (m.BallSpeed >= 1 && m.BallSpeed <= 4) return true;
    if (m.BallSpeed < 5) return false;
    // A ball coming at him travels opposite to the direction in which he sees it, a difference
    // near 128. Seen at 64 with a course of 70 the difference is 6, so it is rolling away and the
    // pass is over; with a course of 192 it is 128 and he carries on.
    const int off = Difference(f.BallDirection, m.BallCourse);
    return off < 32 || off > 224;
}

// A negative q means that no receiver was found. The false result lets the caller's chain go on to
// the next kind of pass; true means a pass has been started and the step is finished.
bool TryPass(int16_t figure, int16_t q, void (*start)(int16_t, int16_t)) {
    if (q < 0) return false;
    start(figure, q);
    return true;
}

// Gives PassToPoint the two-argument form TryPass expects, aimed at where the receiver stands now.
void PassToHim(int16_t figure, int16_t q) {
    PassToPoint(figure, q, Fig(q).X, Fig(q).Y);
}

// Keeping the ball: a long run ends in a clearance; facing the clear way he dribbles on, else he turns.
void KeepBall(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    if (m.DribbleRun > 10) {
        StartClearance(figure, f.DesiredFacing);
        return;
    }
    const int16_t r = ClearestDirection(figure, f.DesiredFacing, 260);
    const int off = Difference(f.Facing, r);
    if (off > 240 || off < 16) {
        if (Difference(f.DesiredFacing, r) < 128) {
            SetPlayerState(figure, kStateDribbleTurn);
            f.Frame = kHoldFrame;
        }
        return;
    }
    TurnTowards(figure, f.DesiredFacing);
}

// What tells one acceleration run from another: the state that follows the clip, the base speed,
// how many single units of speed may be gained in a step, and the extra gained on a successful
// Agility draw.
struct Run {
    int16_t clip;
    int16_t next;
    int16_t speed;
    int increments;
    int bonus;
};

void AccelerationRun(int16_t figure, const Run& r) {
    MatchPlayerRecord& f = Fig(figure);
    PlayClipThen(figure, r.clip, 1, r.next);
    // The clip has ended and the next state has taken over, so he is not moved again in this step.
    if (f.State == r.next) {
        if (r.next == kStateOpenPlay) f.Frame = kRunOnFrame;
        return;
    }
    MoveForward(figure, r.speed, 4);
    // A Pace of 80 adds 20 to the base, so a sprint start tops out at 210.
    const int top = f.Pace / 4 + r.speed;
    for (int k = 0; k < r.increments; ++k)
        if (top > f.Speed) ++f.Speed;
    // Single increments stop at the top by themselves, but the bonus can overshoot: with a top of
    // 210 and a speed of 204, four increments give 208, the bonus of 5 makes 213, and the clamp
    // brings it back to 210.
    if (SkillDraw(f.Agility, 100) < f.Agility) {
        f.Speed = static_cast<uint16_t>(f.Speed + r.bonus);
        if (f.Speed > top) f.Speed = static_cast<uint16_t>(top);
    }
}

void TurnWithBall(int16_t figure, int step) {
    MatchPlayerRecord& f = Fig(figure);
    PlaceBallAtFeet(figure);
    PlayClipThen(figure, 25, 1, kStateBallAtFeet);
    if (f.State == kStateBallAtFeet) f.Frame = kHoldFrame;
    // One unit per step in the fixed sense given by step, even if the other way round is shorter;
    // the mask wraps 0 - 1 to 255.
    if (f.Facing != f.DesiredFacing) f.Facing = static_cast<int16_t>((f.Facing + step) & 255);
}

} // namespace

void PS_OpenPlay(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    // The formation handler is run in place without changing State here, so he can resume open
    // play when the stoppage ends.
    if (m.KeeperHolding != 0 || m.MatchPhase != 0) {
        PS_RunToFormationSpot(figure);
        return;
    }
    // Up to five units a step, stopping exactly at Pace: from 60 with a Pace of 63 he gets 63.
    for (int k = 0; k < 5; ++k)
        if (f.Pace > f.Speed) ++f.Speed;
    CountUp(f.Stats.OpenPlaySteps);
    // Just after his own touch the ball may be out of his control for a few steps. While his side
    // keeps it, the cooldown lets him go on deciding as its owner.
    if (f.HasBall != 0 || (f.TouchCooldown != 0 && m.Possession == m.CurrentTeam)) {
        DecideOnBall(figure);
        return;
    }
    ReactToHighBall(figure);
    // The high-ball reaction has claimed him, and steering him further would work against the new
    // state.
    if (f.State != kStateOpenPlay) return;
    // The chaser of the side in possession stands for the man on the ball. The index may be out of
    // range, so it is checked before his record is read.
    const int16_t c = m.Chaser[static_cast<size_t>(m.Possession & 1)];
    const bool pressed = c >= 0 && c < kPlayerFigures && Fig(c).BallDistance <= kPressBall;
    if (m.Possession != m.CurrentTeam && pressed && m.BallCourse != kNoCourse) {
        ChaseOrMark(figure);
        CountUp(f.Stats.PressingSteps);
        return;
    }
    RunTo(figure, m.BallAheadX1, m.BallAheadY1);
}

void PS_RunToReceive(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    ReactToHighBall(figure);
    // Set before the State test below, so that one test covers both a stoppage and a high-ball
    // reaction.
    if (m.MatchPhase != 0) SetPlayerState(figure, kStateRunToFormationSpot);
    if (f.State != kStateRunToReceive) return;
    if (PassIsOver(f)) {
        SetPlayerState(figure, kStateOpenPlay);
        return;
    }
    const int32_t d = NotArrived(m.CurrentX, m.CurrentY, f.MoveX, f.MoveY, 1000);
    if (d <= 5) {
        // At the point: he faces the ball and waits on the clip's frame until the ball reaches him.
        TurnSixTimes(figure, static_cast<int16_t>(f.BallDirection));
        // StateCount is 1 while he is running. On the step he arrives it restarts the standing
        // clip once and is cleared, so later waiting steps leave the frame alone.
        if (f.StateCount == 1) {
            f.Frame = 0;
            f.StateCount = 0;
        }
        PlayClipThen(figure, kStandClip, 1, kStateOpenPlay);
        if (f.Frame > kWaitFrame) f.Frame = kWaitFrame;
        f.Speed = 100;
        return;
    }
    ++m.PlayersMoving;
    f.StateCount = 1;
    int16_t h = DirectionTo(m.CurrentX, m.CurrentY, f.MoveX, f.MoveY);
    // The direction he would face with his back to the point. Heading for 10 makes it 138, so a
    // man facing 140 with under 125 to go back-pedals and keeps his facing instead of turning
    // round.
    const auto b = static_cast<int16_t>((h + 128) & 255);
    const int away = Difference(f.Facing, b);
    if ((away > 248 || away < 8) && d < 125) {
        f.Facing = b;
        LoopClip(figure, kBackPedalClip, 1, 0);
        MoveAtHeading(figure, 100, h, 1);
        return;
    }
    // Running along the ball's line he makes for where the ball will be.
    if (Folded(m.BallCourse, h) < 32) h = DirectionTo(m.CurrentX, m.CurrentY, m.BallAheadX1, m.BallAheadY1);
    TurnSixTimes(figure, h);
    // Measured after turning, so a man still facing well off his line may not sprint or jog yet.
    const int a = Folded(h, f.Facing);
    if (d > 100 && a < 32) {
        LoopClip(figure, kSprintClip, 1, 0);
        MoveForward(figure, 190, 8);
    } else if (d > 30 && a < 48) {
        LoopClip(figure, kJogClip, 1, 0);
        MoveForward(figure, 140, 4);
    } else {
        TurnSixTimes(figure, h);
        // Close in, speed falls with the distance left: 30 gives 100 and then 64, while 15 gives
        // 50 and then 32.
        const auto slow = static_cast<int16_t>(d * 100 / 30);
        LoopClip(figure, kWalkClip, 1, 31);
        MoveForward(figure, static_cast<int16_t>(slow * 64 / 100), 1);
    }
}

void PS_TrapBall(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    f.DesiredFacing = AimAtGoal(figure, 0, m.CurrentTeam);
    if (f.HasBall == 0) {
        SetPlayerState(figure, kStateRunToFormationSpot);
        return;
    }
    PlayClipThen(figure, 23, 5, kStateBallAtFeet);
    // Until the clip shows frame 26 the ball moves by itself; from then on it is pinned to his
    // feet.
    if (f.ShownFrame > 25) PlaceBallAtFeet(figure);
    if (f.State == kStateBallAtFeet) f.Frame = kHoldFrame;
}

void PS_BallAtFeet(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    // Kicked still at 0 means that no dribble has been counted for this spell on the ball, so the
    // run count starts afresh.
    if (f.Kicked == 0) m.DribbleRun = 0;
    f.DesiredFacing = AimAtGoal(figure, 0, m.CurrentTeam);
    // Counts his steps in this state; past 50 he stops waiting for a clear way further down.
    ++f.StateAux;
    if (f.HasBall == 0) {
        SetPlayerState(figure, kStateRunToFormationSpot);
        return;
    }
    PlayClipThen(figure, 24, 5, kStateOpenPlay);
    if (f.State != kStateBallAtFeet) return;
    if (f.ShownFrame > 30) PlaceBallAtFeet(figure);
    if (f.ShownFrame <= 50) return;
    // The clip holds its frame while he decides.
    f.Frame = static_cast<int16_t>(f.Frame - 5);
    if (NoOpponentNear(figure) != 0) {
        KeepBall(figure);
        return;
    }
    // The order is the preference: support, short, medium, long. The first search to find a man
    // starts its pass, and the later searches are not made.
    if (TryPass(figure, FindReceiverSupport(figure, 1), PassToHim) ||
        TryPass(figure, FindReceiverShort(figure), PassIntoPathShort) ||
        TryPass(figure, FindReceiverMedium(figure), PassToFeet) ||
        TryPass(figure, FindReceiverLong(figure), PassIntoPath))
        return;
    const int16_t r = ClearestDirection(figure, f.DesiredFacing, 260);
    if (r >= 0 && f.StateAux <= 50) {
        KeepBall(figure);
        return;
    }
    // Far from goal, a figure with Position below 5 clears the ball rather than risk it.
    if (m.GoalDistance > 1600 && f.Position < 5) {
        StartClearance(figure, f.Facing);
        return;
    }
    // He goes on dribbling if his draw reaches his foot factor and no dribble is counted yet.
    // Otherwise a second draw chooses between a cross and a clearance.
    if (!(SkillDraw(f.Intelligence, 100) >= FootFactor(figure, f.Intelligence) && m.DribbleRun == 0)) {
        if (SkillDraw(f.Intelligence, 100) < FootFactor(figure, f.Intelligence))
            PlayCross(figure, -1, 0, 0);
        else
            StartClearance(figure, f.DesiredFacing);
        return;
    }
    // Setting Kicked counts the dribble once and also stops the reset at the top of this handler
    // from clearing DribbleRun on the next step.
    if (f.Kicked == 0) {
        f.Kicked = 1;
        ++m.DribbleRun;
        CountUp(f.Stats.Dribbles);
    }
    KeepBall(figure);
}

void PS_DribbleTurn(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    // The first step in this state starts the shared step count, which is tested last below and
    // overrides whatever state was chosen: the 51st step ends the turn.
    if (f.StateAux == 0) {
        m.DribbleTurnSteps = 0;
        f.StateAux = 1;
    }
    ++m.DribbleTurnSteps;
    const int16_t h = AimAtGoal(figure, 0, m.CurrentTeam);
    if (f.ShownFrame < 50) f.ShownFrame = 50;
    // While StateCount is 0 the way is looked for afresh at this point; a running count keeps the
    // chosen way until it passes 30.
    if (f.StateCount == 0) {
        f.DesiredFacing = ClearestDirection(figure, h, 260);
    } else if (++f.StateCount > 30) {
        f.StateCount = 0;
    }
    const int off = Difference(f.Facing, f.DesiredFacing);
    if (off > 240 || off < 16 || f.TouchCooldown != 0) {
        if (f.HasBall != 0 || f.TouchCooldown != 0) {
            PlayClipThen(figure, 24, 5, kStateOpenPlay);
            // The short cooldown after the poke holds him in this branch although the ball has
            // left his feet; without it the next step would send him back to formation.
            if (f.ShownFrame >= 92 && f.Kicked == 0) {
                PokeBall(f.Facing, figure);
                f.TouchCooldown = 2;
            }
        } else {
            SetPlayerState(figure, kStateRunToFormationSpot);
        }
    } else {
        TurnTowards(figure, f.DesiredFacing);
        if (m.Possession != m.CurrentTeam || f.HasBall == 0) SetPlayerState(figure, kStateRunToFormationSpot);
    }
    if (m.DribbleTurnSteps > 50) SetPlayerState(figure, kStateRunToFormationSpot);
}

void PS_TurnWithBallMinus(int16_t figure) {
    TurnWithBall(figure, -1);
}

void PS_TurnWithBallPlus(int16_t figure) {
    TurnWithBall(figure, 1);
}

// First stage of a two-stage run: when its clip ends PS_RunAccelerate takes over with a lower base
// speed, and that one leads to open play.
void PS_SprintStart(int16_t figure) {
    AccelerationRun(figure, {13, kStateRunAccelerate, 190, 4, 5});
}

void PS_RunAccelerate(int16_t figure) {
    AccelerationRun(figure, {12, kStateOpenPlay, 140, 3, 2});
}

void PS_Stagger(int16_t figure) {
    PlayClipThen(figure, 85, 1, kStateOpenPlay);
}

void PS_BurstRun(int16_t figure) {
    MatchPlayerRecord& f = Fig(figure);
    PlayClipThen(figure, 75, 1, kStateOpenPlay);
    if (f.State == kStateOpenPlay) {
        f.Frame = kRunOnFrame;
        return;
    }
    MoveForward(figure, 180, 1);
}

void PS_Brake(int16_t figure) {
    // Remembered because the clip call can change State; he is slowed only while he is still
    // braking.
    const int16_t state = Fig(figure).State;
    PlayClipThen(figure, 86, 1, kStateOpenPlay);
    if (Fig(figure).State == state) MoveForward(figure, 0, 2);
}

void PS_StandingTackle(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    if (f.ShownFrame < 24 && FigureInTheWay(figure) == 0) MoveForward(figure, 96, 2);
    // Read before the clip call, which may change his state. A contact already made keeps the ball
    // from being knocked on a second time.
    const bool touched = f.Kicked != 0;
    PlayClipThen(figure, 76, 2, kStateOpenPlay);
    if (m.KeeperHolding != 0 || f.BallDistance >= 16 || touched || m.BallHeight >= 8) return;
    // The ball is knocked on along his facing.
    PolarToXY(f.Facing, f.Power * 2048, 256);
    // Added to the ball's own movement rather than replacing it, while the upward speed below is
    // replaced. Y takes the minus sign because direction 0 points towards smaller Y.
    m.BallVelX += m.VecSin;
    m.BallVelY -= m.VecCos;
    m.BallVelZ = kFixedOne;
    MarkContact(figure, kStateStandingTackle);
    // Must be read before RecordBallTouch notes the tackler's own touch, or the man who lost the
    // ball could not be found.
    const int16_t owner = m.LastToucher;
    const bool other = owner >= 0 && owner < kPlayerFigures && owner != figure;
    if (m.MatchPhase == 0 && other) {
        CountUp(f.Stats.Tackles);
        CountUp(Fig(owner).Stats.TimesTackled);
        CountOwnBoxTackle(figure);
        SetPlayerState(owner, kStateStumble);
    }
    // Done even when no tackle is counted, so the previous holder does not keep a ball that has
    // been knocked away.
    if (owner >= 0 && owner < kPlayerFigures) Fig(owner).HasBall = 0;
    f.TouchCooldown = 16;
    m.NoTouchSteps = 16;
    RecordBallTouch(figure);
    const auto team = static_cast<size_t>(m.CurrentTeam & 1);
    m.Possession = m.CurrentTeam;
    m.LastTeamToucher[team] = figure;
}
