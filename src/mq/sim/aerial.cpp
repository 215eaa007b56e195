/*
 * Decides how a figure meets a ball in the air. ReactToHighBall first rejects balls that are low
 * and slow, not coming at him or out of reach, then tests windows of predicted height, steps until
 * arrival and distance; the first window that fits decides. The prediction is left in the Reach
 * fields of MatchState, which the helpers read, so PredictBallReach has to run before them. High
 * balls go on to a pass, a touch chosen by the angle to goal, or a control.
 */
#include "mq/sim/aerial.h"

#include <algorithm>

#include "mq/sim/decisions.h"
#include "mq/sim/kicks.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/receivers.h"
#include "mq/sim/skills.h"
#include "platform/random.h"

namespace {

constexpr int16_t kNoReach = 10000;
constexpr int kOffPitchOpponent = 10000;

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

bool Within(int v, int low, int high) {
    return v >= low && v <= high;
}

void Enter(int16_t figure, int16_t state) {
    SetPlayerState(figure, state);
    // Written after the state change, so the step count stands whatever SetPlayerState does to the
    // field.
    Fig(figure).StateAux = MatchState.ReachSteps;
}

void SetMeetingPoint(int16_t figure) {
    MatchPlayerRecord& f = Fig(figure);
    f.MoveX = MatchState.ReachX;
    f.MoveY = MatchState.ReachY;
}

// Closely marked or near goal he plays the ball himself; otherwise he brings it down.
void HeaderOrControl(int16_t figure, int16_t goalDir, int nearest, int16_t kind) {
    // The goal distance matters here just for kind 0, because both kind 1 calls come from beyond
    // 200 already.
    if (nearest < 160 || MatchState.GoalDistance < 200)
        ChooseAerialTouch(figure, goalDir, kind);
    else
        Enter(figure, kStateJumpControl);
}

// Directions run 0 to 255 and wrap. True when the shorter way from facing to b goes upwards:
// facing 250 and b 10 differ by 240, so the way leads up through 255 and the answer is true. Equal
// directions give false.
bool Clockwise(int b, int facing) {
    return (b > facing && b - facing < 128) || (b < facing && facing - b >= 128);
}

} // namespace

int NearestOpponent(int16_t figure) {
    const MatchStateRecord& m = MatchState;
    const int other = SideOf(figure) ^ 1;
    int nearest = kOffPitchOpponent;
    for (int index = 0; index < kSquadFigures; ++index) {
        const auto o = static_cast<int16_t>(FigureOf(other, index));
        if (!OnPitch(o)) continue;
        const MatchPlayerRecord& of = Fig(o);
        nearest = std::min(nearest, DistanceAlong(of.BallDirection, of.X - m.CurrentX, of.Y - m.CurrentY));
    }
    return nearest;
}

void ReactToHighBall(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    if (m.BallSpeed < 5 && m.BallHeight < 16) return;
    // Adding 128 turns his direction to the ball into the ball's direction to him. With
    // BallDirection 200 that is 72, and courses from 40 to 104 pass.
    if (RingDistance((f.BallDirection + 128) & 255, m.BallCourse) > 32) return;
    PredictBallReach(f.Heading, m.CurrentX, m.CurrentY, figure, 0);
    if (m.ReachDistance == kNoReach || m.ReachHeight < 6) return;
    const int16_t g = AimAtGoal(figure, 1, m.CurrentTeam);
    const int b = DirectionTo(m.ReachX, m.ReachY, m.CurrentX, m.CurrentY);
    const int nearest = NearestOpponent(figure);
    const int h = m.ReachHeight;
    const int n = m.ReachSteps;
    const int e = m.ReachDistance;
    // Better headers reach higher: Heading 80 gives a top of 20. The distance limits below shrink
    // as the ball gets faster, so at speed 10 the first window asks for less than 60.
    const int top = f.Heading / 20 + 16;
    const int speed = m.BallSpeed;
    if (Within(h, 12, 16) && n > 20 && n <= 41 && e < 80 - 2 * speed) {
        SetMeetingPoint(figure);
        // Within 256 of goal he keeps the meeting point but no state is entered, and the later
        // windows are not tried.
        if (m.GoalDistance <= 256) return;
        const int16_t q = FindReceiverClose(figure);
        if (q >= 0) {
            MatchPlayerRecord& r = Fig(q);
            m.PassTargetX = r.X;
            m.PassTargetY = r.Y;
            // The receiver's target becomes his own position, which is also the pass target.
            r.MoveX = r.X;
            r.MoveY = r.Y;
            m.PassReceiver = q;
            Enter(figure, kStateHeaderPass);
        } else {
            HeaderOrControl(figure, g, nearest, 1);
        }
        return;
    }
    const bool overhead = Within(h, 16, top) && n > 19 && n <= 38 && e < 160 - 2 * speed;
    if (overhead && m.GoalDistance > 400) {
        SetMeetingPoint(figure);
        HeaderOrControl(figure, g, nearest, 1);
        return;
    }
    if (overhead) {
        SetMeetingPoint(figure);
        HeaderOrControl(figure, g, nearest, 0);
        return;
    }
    if (Within(h, 10, 13)) {
        if (n > 14 && n <= 29 && e < 8) {
            SetPlayerState(figure, kStateChestControl);
            return;
        }
        // The number is drawn before the timing is tested, so it is used up even when the handball
        // is then ruled out. Falling through leads on to the lower windows.
        const int draw = GameRandom() % 100;
        if (draw > FootFactor(figure, f.Intelligence) && n > 10 && n <= 20 && e < 12) {
            SetPlayerState(figure, kStateHandball);
            return;
        }
    }
    // Heights 10 to 13 get this far only at n = 30, since the chest window has already taken 15 to
    // 29 at the same distance.
    if (Within(h, 6, 13) && n > 15 && n <= 30 && e < 8) {
        SetMeetingPoint(figure);
        if (m.GoalDistance < 30 * PitchGeometry.Yard && SkillDraw(f.Shooting, 100) < f.Shooting) {
            ChooseShot(figure, 1);
            Enter(figure, f.Speed < 100   ? kStateVolleyLate
                          : f.Speed < 140 ? kStateVolleyMid
                                          : kStateVolleyEarly);
            return;
        }
        const int draw = GameRandom() % 400;
        if (draw > f.Agility)
            SetPlayerState(figure, kStateFirstTouch);
        else
            Enter(figure, kStateStandingHeader);
        return;
    }
    if (Within(h, 6, 9) && n > 13 && n <= 26 && e < 20) {
        SetMeetingPoint(figure);
        SetPlayerState(figure, Clockwise(b, f.Facing) ? kStateControlA : kStateControlB);
    }
}

// The angle t runs from 0, facing goal, to 128, facing away. For kind 0 an angle above 96 gives an
// overhead kick if the draw out of 400 is under Agility, so Agility 60 needs a draw of 0 to 59.
// Kind 1 never calls ChooseShot; the kind 0 shots below do so before entering their state.
void ChooseAerialTouch(int16_t figure, int16_t dir, int16_t kind) {
    MatchPlayerRecord& f = Fig(figure);
    const int t = RingDistance(dir, f.Facing);
    if (kind == 1) {
        Enter(figure, t > 96 ? kStateFlickOnHeader : t < 32 ? kStateJumpHeaderForward : kStateHeaderAtGoal);
        return;
    }
    if (t > 96) {
        const int draw = GameRandom() % 400;
        Enter(figure, draw < f.Agility ? kStateOverheadKick : kStateFlickOnHeader);
        return;
    }
    if (t < 20) {
        if (SkillDraw(f.Heading, 100) < f.Heading) {
            const int near = GameRandom() % 2;
            // The close header needs both the even chance and a distance under 10 yards; otherwise
            // it is the power header.
            const bool close = near != 0 && MatchState.GoalDistance < 10 * PitchGeometry.Yard;
            ChooseShot(figure, 0);
            Enter(figure, close ? kStateHeaderShot : kStatePowerHeaderShot);
        } else {
            Enter(figure, kStateJumpHeaderForward);
        }
        return;
    }
    ChooseShot(figure, 0);
    Enter(figure, kStateHeaderAtGoal);
}
