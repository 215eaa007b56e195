/*
 * Each handler runs one step of a state for one figure, taking his place from CurrentX and
 * CurrentY in MatchState, so these must belong to the figure passed in. A celebration first runs
 * to its point, if its variant has one, then plays a clip that ends in standing. Team-mates run to
 * CelebrationFigure and switch to a celebration beside him. The short states at the end hand over
 * to ResumeState, which must be filled in before they are entered.
 */
#include "mq/sim/celebrations.h"

#include "mq/sim/ball.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "platform/random.h"

namespace {

constexpr int16_t kGroundOnly = 1000;
constexpr int16_t kPhaseGoal = 9;
constexpr int16_t kSprintClip = 13;
constexpr int16_t kRunClip = 12;
constexpr int16_t kJogInClip = 105;
constexpr int16_t kGestureClip = 4;
constexpr int16_t kJoinDistance = 48;
constexpr int16_t kJoinNear = 200;

// There is no range check: a negative figure turns into a huge index, so callers must pass a valid
// one.
MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

struct Point {
    int16_t x;
    int16_t y;
};

// One step of the run to a celebration point; Kicked counts the steps since he arrived.
void RunToPoint(int16_t figure, Point t) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    if (NotArrived(m.CurrentX, m.CurrentY, t.x, t.y, kGroundOnly) != 0) {
        ++m.PlayersMoving;
        f.Facing = DirectionTo(m.CurrentX, m.CurrentY, t.x, t.y);
        LoopClip(figure, kSprintClip, 1, 0);
        MoveForward(figure, 190, 1);
        return;
    }
    // Counted only on steps spent at the point. Once it is above 0 the callers stop calling this,
    // so drifting off the point during the clip does not start the run again.
    f.Speed = 0;
    ++f.Kicked;
}

// He moves half a ring away from Facing, which is left alone: facing 200 gives heading 328 & 255 =
// 72.
void WalkBack(int16_t figure) {
    MoveAtHeading(figure, 64, static_cast<int16_t>((Fig(figure).Facing + 128) & 255), 1);
}

} // namespace

// StateAux chooses the variant: 0 and 1 play on the spot, the others run to a point first. Kicked
// has to be 0 at the start of such a variant, or the run is skipped. The points are worked out
// anew each step from the half he is in.
void PS_Celebrate(int16_t figure) {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    MatchPlayerRecord& f = Fig(figure);
    const bool left = m.CurrentX < g.CentreX;
    const bool low = m.CurrentY < g.HalfwayY;
    // Ten yards to the side of the middle and 20 units behind the goal line, so well inside the
    // touch line.
    const Point corner = {static_cast<int16_t>(left ? g.CentreX - 160 : g.CentreX + 160),
                          static_cast<int16_t>(low ? g.GoalLineTopY - 20 : g.GoalLineBottomY + 20)};
    const int16_t touchLine = left ? g.TouchLineLeftX : g.TouchLineRightX;
    // On the touch line, 200 units (12.5 yards) up the pitch from the goal line; the next point is
    // only one yard up.
    const Point flag = {touchLine,
                        static_cast<int16_t>(low ? g.GoalLineTopY + 200 : g.GoalLineBottomY - 200)};
    const Point line = {touchLine, static_cast<int16_t>(low ? g.GoalLineTopY + 16 : g.GoalLineBottomY - 16)};
    if (m.MatchPhase != kPhaseGoal) m.CameraFigure = m.CelebrationFigure;
    // Read before the run is stepped, so the step that first counts an arrival still ends in the
    // run branch and the clip starts on the next one.
    const bool arrived = f.Kicked != 0;
    switch (f.StateAux) {
        case 0: PlayClipThen(figure, 103, 1, kStateStand); break;
        case 1: PlayClipThen(figure, 104, 1, kStateStand); break;
        case 2:
            if (!arrived) {
                RunToPoint(figure, corner);
                break;
            }
            PlayClipThen(figure, 106, 1, kStateStand);
            // The clip may just have ended and set another state; moves tied to its frames must
            // then not be made.
            if (f.State != kStateCelebrate) break;
            // Forward for frames 0 to 49, on the spot up to 200, backwards from 201.
            if (f.Frame < 50) MoveForward(figure, 64, 1);
            if (f.Frame > 200) WalkBack(figure);
            break;
        case 3:
            if (!arrived) {
                RunToPoint(figure, flag);
                break;
            }
            PlayClipThen(figure, 110, 1, kStateStand);
            if (f.State != kStateCelebrate) break;
            if (f.Frame < 120) MoveForward(figure, 64, 1);
            if (f.Frame > 370) WalkBack(figure);
            break;
        case 4:
            if (!arrived)
                RunToPoint(figure, corner);
            else
                PlayClipThen(figure, 108, 1, kStateStand);
            break;
        case 5:
            if (!arrived) {
                RunToPoint(figure, line);
                // The arrival step seeds the heading of the curve below with the direction he ran
                // in.
                if (f.Kicked != 0) f.DesiredFacing = f.Facing;
                break;
            }
            PlayClipThen(figure, 107, 1, kStateStand);
            if (f.State != kStateCelebrate) break;
            // Three ring units a step bend the path into a curve, a full circle in about 86 steps;
            // the mask wraps 1 to 254.
            for (int k = 0; k < 3; ++k) f.DesiredFacing = static_cast<int16_t>((f.DesiredFacing - 1) & 255);
            MoveAtHeading(figure, 64, f.DesiredFacing, 1);
            break;
        case 6:
            if (!arrived) {
                RunToPoint(figure, flag);
                break;
            }
            PlayClipThen(figure, 109, 1, kStateStand);
            if (f.State == kStateCelebrate && f.Frame > 280) WalkBack(figure);
            break;
        default: break;
    }
    if (f.State != kStateStand || figure != m.CelebrationFigure) return;
    if (NotArrived(m.CurrentX, m.CurrentY, g.CentreX, g.HalfwayY, kGroundOnly) != 0) {
        LoopClip(figure, kRunClip, 1, 0);
        MoveForward(figure, 140, 1);
    } else {
        m.ReplayHold = 0;
    }
}

void PS_JoinCelebration(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const MatchPlayerRecord& scorer = Fig(m.CelebrationFigure);
    // Zero means he is within 48 units, three yards; otherwise the result is used as the distance.
    const int32_t r = NotWithin(m.CurrentX, m.CurrentY, scorer.X, scorer.Y, kJoinDistance, kGroundOnly);
    if (r == 0) {
        SetPlayerState(figure, kStateCelebrate);
        // Only variants 0 and 1 are drawn, the two without a run, so he celebrates where he
        // stopped.
        const int variant = GameRandom() % 2;
        f.StateAux = static_cast<int16_t>(variant);
        return;
    }
    ++m.PlayersMoving;
    f.Facing = DirectionTo(m.CurrentX, m.CurrentY, scorer.X, scorer.Y);
    // At 300 units he gets the run clip, at 100 the jog; the speed passed to MoveForward is the
    // same.
    LoopClip(figure, r > kJoinNear ? kRunClip : kJogInClip, 1, 0);
    MoveForward(figure, 140, 1);
}

void PS_ShootOutReturn(int16_t figure) {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    MatchPlayerRecord& f = Fig(figure);
    // Drawn on every call, even when he is about to leave the state; moving it into the branch
    // would shift the sequence of later random draws.
    const int draw = GameRandom() % 200;
    m.RandomDraw = static_cast<int16_t>(draw);
    const auto tx = static_cast<int16_t>(g.CentreX - 100 + m.RandomDraw);
    const bool nearBox = m.CurrentY < g.BoxTopY + 80 || m.CurrentY > g.BoxBottomY - 80;
    if (nearBox && m.CurrentX < g.TouchLineRightX) {
        f.Facing = DirectionTo(m.CurrentX, m.CurrentY, tx, g.HalfwayY);
        return;
    }
    if (m.Period == kShootOutPeriod) {
        f.State = kStateStandAside;
    } else {
        f.State = kStateStand;
        f.StateCount = 0;
    }
}

void PS_StandAside(int16_t figure) {
    MatchPlayerRecord& f = Fig(figure);
    if (MatchState.CurrentX > PitchGeometry.TunnelX)
        TurnStep(figure, static_cast<int16_t>(f.BallDirection));
    else
        f.Frame = -1;
}

void PS_CallForBall(int16_t figure) {
    MatchPlayerRecord& f = Fig(figure);
    // A saved state equal to this one would make the gesture hand over to itself without end.
    if (f.ResumeState == kStateCallForBall) SetPlayerState(figure, kStateStand);
    PlayClipThen(figure, kGestureClip, 1, f.ResumeState);
}

void PS_ResumeState(int16_t figure) {
    MatchPlayerRecord& f = Fig(figure);
    f.State = f.ResumeState;
}

void PS_PickUpBall(int16_t figure) {
    MatchStateRecord& m = MatchState;
    m.BallHeight = 0;
    // Stored as figure + 1, so that 0 can mean nobody, and figure 0 holds the ball as 1.
    m.BallInHands = static_cast<int16_t>(figure + 1);
    m.BallVelZ = 0;
    Fig(figure).State = Fig(figure).ResumeState;
}

void PS_PutDownBall(int16_t figure) {
    MatchStateRecord& m = MatchState;
    StopBall();
    m.BallHeight = 0;
    m.BallInHands = 0;
    Fig(figure).State = Fig(figure).ResumeState;
}

void PS_ResumeStateTurn(int16_t figure) {
    MatchPlayerRecord& f = Fig(figure);
    f.DesiredFacing = static_cast<int16_t>((f.DesiredFacing - 5) & 15);
    f.Facing = f.DesiredFacing;
    f.State = f.ResumeState;
}
