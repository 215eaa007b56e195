/*
 * Predicts where a moving ball can be met and prepares the kicks that follow. The predictions copy
 * the live ball into a FlightBall, run FlightStep on the copy and leave their answers in the Reach
 * and Landing fields of MatchState. The kick set-ups store a target in the PassTarget or Aim
 * fields, choose the kicker's state by his speed and put a variant in StateAux; the ball's
 * velocity is written by KickBallTo and the push functions. Directions go through PolarToXY, which
 * answers in the shared VecSin and VecCos, so these must be read before another call replaces
 * them.
 */
#include "mq/sim/kicks.h"

#include <cstdlib>

#include "mq/sim/ball.h"
#include "mq/sim/decisions.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/skills.h"
#include "platform/random.h"

namespace {

constexpr int16_t kNoReach = 10000;
constexpr int16_t kOffPitchAway = 10000;
constexpr int16_t kLeadNear = 140;
constexpr int16_t kLeadFar = 280;
constexpr int16_t kFarFromGoalYards = 45;
constexpr int16_t kBackHeelWithin = 160;
constexpr int16_t kLandingBelow = 16; // one yard
constexpr int16_t kLastFreeState = 16;
constexpr uint16_t kAwaitSpeed = 140;

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

// The variant is stored after SetPlayerState, so it stands whatever that call leaves in StateAux.
void EnterKick(int16_t figure, KickKind kind, int16_t variant) {
    SetPlayerState(figure, KickState(kind, Fig(figure).Speed));
    Fig(figure).StateAux = variant;
}

// A receiver outside the player figures still gets recorded with the target, but no figure's MoveX
// and MoveY are written, which keeps a negative receiver from indexing MatchPlayer.
void SetTarget(int16_t receiver, int32_t x, int32_t y) {
    MatchStateRecord& m = MatchState;
    m.PassReceiver = receiver;
    m.PassTargetX = static_cast<int16_t>(x);
    m.PassTargetY = static_cast<int16_t>(y);
    if (receiver < 0 || receiver >= kPlayerFigures) return;
    Fig(receiver).MoveX = m.PassTargetX;
    Fig(receiver).MoveY = m.PassTargetY;
}

// The target lies lead units from the receiver along the direction AimAtGoal gives for him.
// Directions are 256ths of a circle with 0 towards smaller Y, hence the plus on X and the minus on
// Y: direction 64 and lead 140 put the target 140 to the higher X side.
void PassIntoPathWith(int16_t figure, int16_t receiver, int16_t lead, int16_t variant) {
    const MatchPlayerRecord& r = Fig(receiver);
    const int16_t d = AimAtGoal(receiver, 2, MatchState.CurrentTeam);
    PolarToXY(d, lead, 256);
    SetTarget(receiver, r.X + MatchState.VecSin, r.Y - MatchState.VecCos);
    EnterKick(figure, KickKind::Pass, variant);
    SetPlayerState(receiver, kStateRunToReceive);
}

} // namespace

// The speed grows with the distance: a point 200 away in X at factor 1000 gives a BallVelX of
// 200000. The products are 32-bit, so factor must stay small enough for the longest kick.
void KickBallTo(int16_t x, int16_t y, int32_t vz, int32_t factor) {
    MatchStateRecord& m = MatchState;
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    m.BallVelX = (x - ball.X) * factor;
    m.BallVelY = (y - ball.Y) * factor;
    m.BallVelZ = vz;
}

int16_t KickState(KickKind kind, uint16_t speed) {
    const int band = speed < 100 ? 0 : speed < 140 ? 1 : 2;
    // Rows follow the order of KickKind, whose value is the index, and columns run from slow to
    // fast. The back-heel row starts with its C state, unlike the pass row.
    static constexpr int16_t kStates[3][3] = {
        {kStatePass, kStatePassB, kStatePassC},
        {kStateBackheelPassC, kStateBackheelPassB, kStateBackheelPassA},
        {kStateShoot, kStateShootStrong, kStateShootPower},
    };
    return kStates[static_cast<int>(kind)][band];
}

FlightBall FlightFromBall() {
    const MatchStateRecord& m = MatchState;
    return {m.BallX * kFixedOne, m.BallY * kFixedOne, m.BallHeight * kFixedOne, m.BallVelX,
            m.BallVelY,          m.BallVelZ,          m.BallCurlSteps};
}

// The order of the operations matters, because drag acts on the velocity after curl and wind, and
// gravity enters before the height moves. The curl amounts come from the live ball, while the
// steps left are counted down in the copy.
bool FlightStep(FlightBall& b, bool wind) {
    const MatchStateRecord& m = MatchState;
    if (b.curlSteps != 0) {
        b.vx += m.BallCurlX;
        b.vy += m.BallCurlY;
        b.vz += m.BallCurlZ;
        --b.curlSteps;
    }
    // The height is in 1/65536 units here, so wind acts on a ball barely off the ground, though
    // not while it is held or outside phase 0.
    if (wind && b.z > 2 && m.KeeperHolding == 0 && m.BallInHands == 0 && m.MatchPhase == 0) {
        b.vx += m.WindX;
        b.vy += m.WindY;
    }
    b.vx = BallDragged(b.vx);
    b.vy = BallDragged(b.vy);
    b.vz -= m.BallGravity;
    b.z += b.vz;
    bool bounced = false;
    if (b.z < 0) {
        b.vx = BallRolled(b.vx);
        b.vy = BallRolled(b.vy);
        // The fall is kept before the bounce changes vz. Taking it back returns the ball to its
        // height before this step, so it does not stay below the ground.
        const int32_t fall = b.vz;
        b.vz = BallBounced(b.vz);
        b.z -= fall;
        bounced = true;
    }
    b.x += BallMoved(b.vx);
    b.y += BallMoved(b.vy);
    b.vx = BallRested(b.vx);
    b.vy = BallRested(b.vy);
    return bounced;
}

// Keeps the nearest acceptable moment, measured as the X and Y differences added together.
// ReachSteps counts from 0, so 0 means the place after the first predicted step. With no moment
// found ReachX and ReachY keep their former values, so ReachDistance has to be checked first.
void PredictBallReach(int16_t steps, int16_t x, int16_t y, int16_t figure, int16_t mode) {
    MatchStateRecord& m = MatchState;
    FlightBall b = FlightFromBall();
    if ((m.BallHeight == 0 && m.NoTouchSteps == 0 && m.BallCurlSteps != 0) || m.BallInHands != 0)
        b.curlSteps = 0;
    int32_t best = kNoReach;
    m.ReachSteps = 0;
    m.ReachHeight = 0;
    int32_t highest = 0;
    bool bounced = false;
    // A Heading of 100 gives a reach of 100 / 20 + 16 = 21.
    const int32_t reach = Fig(figure).Heading / 20 + 16;
    // Courses within 23 of 64 or 192 run mainly along X; they select the goalkeeper's test in mode
    // 1.
    const bool acrossPitch =
        (m.BallCourse > 40 && m.BallCourse < 88) || (m.BallCourse > 168 && m.BallCourse < 216);
    for (int16_t step = 0; step < steps; ++step) {
        bounced = FlightStep(b, true) || bounced;
        const int32_t px = BallWhole(b.x);
        const int32_t py = BallWhole(b.y);
        const int32_t h = BallWhole(b.z);
        const int32_t e = std::abs(x - px) + std::abs(y - py);
        bool accept = false;
        if (mode == 0) {
            // An outfield figure takes the ball before its first bounce, and the search ends once
            // the ball is no nearer than at the last accepted moment.
            if (e >= best || bounced) break;
            // A ball below 16 counts if no refused height was above 16, a higher one up to reach
            // if one was, and from 12 up to reach while the refused heights stay below 32. With
            // reach 21, a ball refused at 40 is accepted at 20 but refused again at 14.
            accept = (h < 16 && highest <= 16) || (h >= 16 && h <= reach && highest > 16) ||
                     (h >= 12 && h <= reach && highest < 32);
            if (!accept && h > highest) highest = h;
        } else if (mode == 1) {
            const bool qualifies =
                acrossPitch ? std::abs(px - m.CurrentX) < 100 && h < 22 : std::abs(py - m.CurrentY) < 10;
            // Steps that fail the test are passed over without ending the search; it stops at the
            // first qualifying one that brings no gain.
            if (qualifies && best <= e) break;
            accept = qualifies;
        }
        if (accept) {
            m.ReachSteps = step;
            m.ReachHeight = static_cast<int16_t>(h);
            m.ReachX = static_cast<int16_t>(px);
            m.ReachY = static_cast<int16_t>(py);
            best = e;
        }
    }
    m.ReachDistance = static_cast<int16_t>(best);
}

// The flight is run without wind, and the first falling step at 16 or lower is the landing point.
// Zero coordinates stand for no landing, so the function then returns before moving anyone.
void PredictLanding(int16_t radius) {
    MatchStateRecord& m = MatchState;
    m.LandingX = m.LandingY = 0;
    m.LandingMarked = 0;
    FlightBall b = FlightFromBall();
    // A ball that is already rolling never comes down through the lowest yard: the flight is bounded.
    for (int step = 0; step < kLandingFlightSteps; ++step) {
        FlightStep(b, false);
        if (b.vz < 0 && BallWhole(b.z) <= kLandingBelow) {
            m.LandingMarked = 1;
            m.LandingX = static_cast<int16_t>(BallWhole(b.x));
            m.LandingY = static_cast<int16_t>(BallWhole(b.y));
            break;
        }
    }
    if (m.LandingX + m.LandingY <= 0) return;
    for (int16_t k = 0; k < kPlayerFigures; ++k) {
        MatchPlayerRecord& f = Fig(k);
        // The distance of 10000 keeps figures off the pitch out for a radius up to that value.
        const int32_t d = OnPitch(k) ? DirectedDistance(f.X, f.Y, m.LandingX, m.LandingY) : kOffPitchAway;
        if (f.State > kLastFreeState || d >= radius) continue;
        SetPlayerState(k, kStateAwaitLanding);
        f.Speed = kAwaitSpeed;
    }
}

void PassIntoPath(int16_t figure, int16_t receiver) {
    PassIntoPathWith(figure, receiver, kLeadNear, 2);
}

void PassIntoPathShort(int16_t figure, int16_t receiver) {
    PassIntoPathWith(figure, receiver, kLeadNear, 1);
}

void PassIntoPathLong(int16_t figure, int16_t receiver) {
    const MatchPlayerRecord& r = Fig(receiver);
    // Measured along Y from the receiver, not the kicker. If Yard is 16, the longer lead starts
    // beyond 720 units.
    const int32_t fromGoal = std::abs(r.Y - AttackedGoalLine(SideOf(receiver)));
    const int16_t lead = fromGoal > kFarFromGoalYards * PitchGeometry.Yard ? kLeadFar : kLeadNear;
    PassIntoPathWith(figure, receiver, lead, 3);
}

void PassToFeet(int16_t figure, int16_t receiver) {
    const MatchPlayerRecord& r = Fig(receiver);
    SetTarget(receiver, r.X, r.Y);
    EnterKick(figure, KickKind::Pass, 2);
}

// Direction and distance start from CurrentX and CurrentY, so these must hold the kicker's place.
// The receiver gets a move target but his state is not changed.
void PassToPoint(int16_t figure, int16_t receiver, int16_t x, int16_t y) {
    const MatchStateRecord& m = MatchState;
    SetTarget(receiver, x, y);
    const int16_t d = DirectionTo(m.CurrentX, m.CurrentY, x, y);
    const int32_t distance = DirectedDistance(m.CurrentX, m.CurrentY, x, y);
    const int turn = std::abs(d - Fig(figure).Facing);
    // The window is centred on 128, half a circle, so the plain difference needs no wrapping:
    // facing 250 with the target at 120 gives 130, as does facing 10 with the target at 140.
    const bool behind = turn > 112 && turn < 144 && distance < kBackHeelWithin;
    EnterKick(figure, behind ? KickKind::BackHeel : KickKind::Pass, 0);
}

// The target must be settled before the direction is taken, since the side of the kick is judged
// from PassTargetX and PassTargetY. The kicker's distance from the goal line then limits the
// variant.
void PlayCross(int16_t figure, int16_t receiver, int16_t x, int16_t y) {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    MatchPlayerRecord& f = Fig(figure);
    m.PassReceiver = receiver;
    int32_t fromLine = 0;
    if (receiver < 0) {
        ChooseShot(figure, 0);
        int32_t r = GameRandom() % 140;
        int32_t ty = 0;
        // Out from the goal line into the goalmouth, never behind it.
        if (m.AimY < g.HalfwayY) {
            if (m.AimY + r < g.GoalLineTopY) r = 0;
            ty = m.AimY + r;
            fromLine = m.CurrentY - g.GoalLineTopY;
        } else {
            if (m.AimY - r > g.GoalLineBottomY) r = 0;
            ty = m.AimY - r;
            fromLine = g.GoalLineBottomY - m.CurrentY;
        }
        m.PassTargetX = m.AimX;
        m.PassTargetY = static_cast<int16_t>(ty);
    } else {
        SetTarget(receiver, x, y);
        fromLine = y < g.HalfwayY ? m.CurrentY - g.GoalLineTopY : g.GoalLineBottomY - m.CurrentY;
        SetPlayerState(receiver, kStateRunToReceive);
    }
    const int16_t d = DirectionToN(m.CurrentX, m.CurrentY, m.PassTargetX, m.PassTargetY, 256);
    const int16_t facing = f.Facing;
    // The target is to the right when the clockwise turn is under half a circle. Facing 240 with
    // the target at 20 differs by 220 the other way round, a right turn of 36.
    const bool right = (d > facing && d - facing < 128) || (d < facing && facing - d > 128);
    SetPlayerState(figure, right ? kStateCrossRight : kStateCrossLeft);
    // The weaker of speed and room decides: speed 150 at 90 from the line gives variant 1.
    f.StateAux = static_cast<int16_t>(f.Speed < 100 || fromLine < 75    ? 0
                                      : f.Speed < 140 || fromLine < 120 ? 1
                                                                        : 2);
}

void StartClearance(int16_t figure, int16_t dir) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    SetPlayerState(figure, KickState(KickKind::FullKick, f.Speed));
    CountUp(f.Stats.Clearances);
    // From the kicker's own place: the contact step starts clearances outside his handler.
    PolarToXY(dir, 1000, 256);
    m.AimX = static_cast<int16_t>(f.X + m.VecSin);
    m.AimY = static_cast<int16_t>(f.Y - m.VecCos);
    f.StateAux = 1;
}

// Strength becomes a 16.16 velocity divided by 16, so strength 30 moves the ball at 1.875 in all,
// with a small lift of 0.3125.
void PushBallAt(int16_t dir, int32_t strength, int16_t figure) {
    MatchStateRecord& m = MatchState;
    PolarToXY(dir, strength, 256);
    m.BallVelX = m.VecSin * 4096;
    m.BallVelY = -m.VecCos * 4096;
    m.BallVelZ = 20480;
    Fig(figure).TouchCooldown = 16;
    Fig(figure).Kicked = 1;
}

// A higher dribble value keeps the ball closer: 60 gives strength 60, and 0 gives 90.
void PushBall(int16_t dir, int16_t dribble, int16_t figure) {
    PushBallAt(dir, 90 - dribble / 2, figure);
}

// A Speed of 64 also puts a kick begun at that pace in the slowest band of KickState.
void PokeBall(int16_t dir, int16_t figure) {
    PushBallAt(dir, 30, figure);
    Fig(figure).Speed = 64;
}
