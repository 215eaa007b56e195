/*
 * Turns points into directions and distances, and moves single figures over the pitch by them.
 * RunTo joins the parts: it takes a direction from DirectionToN, turns the figure, looks for an
 * obstacle and steps forward through MoveAtHeading. A step moves only the 16.16 place in
 * CurrentX16 and CurrentY16; CurrentX and CurrentY keep the place from the start of the step until
 * ClampToPitch renews them or a loop loads the next figure. PolarToXY leaves its result in the
 * shared VecSin and VecCos, so each call overwrites the last.
 */
#include "mq/sim/movement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "mq/sim/matchstate.h"
#include "mq/sim/playerstates.h"

namespace {

constexpr int32_t kTurn = 256;
constexpr int16_t kClipSetPiece = 10;
constexpr int16_t kClipRun = 12;
constexpr int16_t kClipSprint = 13;
constexpr int16_t kStuckLimit = 20;

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

// One expression for the angle, so the table and the direct computation agree to the bit.
double Angle(int32_t a, int32_t n) {
    return a * (2 * std::numbers::pi) / n;
}

struct Trig {
    std::array<double, kTurn> sin;
    std::array<double, kTurn> cos;
};

Trig MakeTrig() {
    Trig t{};
    for (int32_t a = 0; a < kTurn; ++a) {
        t.sin[static_cast<size_t>(a)] = std::sin(Angle(a, kTurn));
        t.cos[static_cast<size_t>(a)] = std::cos(Angle(a, kTurn));
    }
    return t;
}

// Filled during static initialisation, so a static initialiser in another source file must not
// call DirectionSin or DirectionCos: the table may still hold zeros then.
const Trig kTrig = MakeTrig();

// A direction such as -1 or 256 must not index the table; it is computed directly instead, so
// callers need not wrap it first.
bool InTable(int32_t a, int32_t n) {
    return n == kTurn && a >= 0 && a < kTurn;
}

// trunc(r sin a) and trunc(r cos a) for a direction of 256 a turn, without touching VecSin, VecCos.
int32_t SinPart(int32_t a, int32_t r) {
    return static_cast<int32_t>(DirectionSin(a, kTurn) * r);
}
int32_t CosPart(int32_t a, int32_t r) {
    return static_cast<int32_t>(DirectionCos(a, kTurn) * r);
}

// Figures in these states are no obstacle to FigureInTheWay.
bool Lying(int16_t state) {
    switch (state) {
        case kStateStagger:
        case kStateOverheadKick:
        case kStateStandingHeader:
        case kStateSlideTackleLong:
        case kStateBrake:
        case kStateSlideTackleWin:
        case kStateTackleRecover:
        case kStateSlideTackle: return true;
        default: return false;
    }
}

bool IsPlayerFigure(int16_t figure) {
    return figure >= 0 && figure < kPlayerFigures;
}

} // namespace

int RingDistance(int a, int b) {
    // Past half a turn the other way round is shorter: 250 and 5 differ by 245, which gives 256 -
    // 245 = 11.
    const int d = std::abs(a - b) & 255;
    return d > 128 ? 256 - d : d;
}

int16_t DirectionTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return DirectionToN(x1, y1, x2, y2, kTurn);
}

int16_t DirectionToN(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t n) {
    // X comes first and Y is reversed, so 0 points to smaller Y and the angle grows towards larger
    // X. Two equal points give direction 0.
    const double a = std::atan2(static_cast<double>(x2 - x1), static_cast<double>(y1 - y2));
    // Half a unit is added before truncating toward zero, so a negative angle can come out one higher.
    const auto d = static_cast<int32_t>(a * n / (2 * std::numbers::pi) + 0.5);
    // The mask brings negative results into 0 .. n - 1, which works only for a power of two. Due
    // smaller X is -64, plus a half -63.5, truncated -63, and -63 & 255 is 193.
    return static_cast<int16_t>(d & (n - 1));
}

double DirectionSin(int32_t a, int32_t n) {
    return InTable(a, n) ? kTrig.sin[static_cast<size_t>(a)] : std::sin(Angle(a, n));
}

double DirectionCos(int32_t a, int32_t n) {
    return InTable(a, n) ? kTrig.cos[static_cast<size_t>(a)] : std::cos(Angle(a, n));
}

void PolarToXY(int32_t a, int32_t r, int32_t n) {
    MatchState.VecSin = static_cast<int32_t>(DirectionSin(a, n) * r);
    MatchState.VecCos = static_cast<int32_t>(DirectionCos(a, n) * r);
}

// When d is the direction of (dx, dy) itself, the two parts add up to the straight-line length
// less what truncation takes from each: dx 30 and dy 40 give direction 102 and parts 17 and 32, so
// 49.
int32_t DistanceAlong(int32_t d, int32_t dx, int32_t dy) {
    return std::abs(SinPart(d, std::abs(dx))) + std::abs(CosPart(d, std::abs(dy)));
}

int32_t DirectedDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return DistanceAlong(DirectionTo(x1, y1, x2, y2), x2 - x1, y2 - y1);
}

void DistanceToMarker() {
    const MatchPlayerRecord& marker = MatchPlayer[kMarkerFigure];
    MatchState.PointDistance =
        static_cast<int16_t>(DirectedDistance(MatchState.CurrentX, MatchState.CurrentY, marker.X, marker.Y));
}

int16_t AttackedGoalLine(int side) {
    return side == MatchState.OpeningSide ? PitchGeometry.GoalLineBottomY : PitchGeometry.GoalLineTopY;
}

// Measures from the figure's stored place, not from CurrentX and CurrentY as DistanceToMarker
// does.
void DistanceToGoal(int16_t figure, int16_t team) {
    const MatchPlayerRecord& f = Fig(figure);
    MatchState.GoalDistance =
        static_cast<int16_t>(DirectedDistance(f.X, f.Y, PitchGeometry.CentreX, AttackedGoalLine(team)));
}

int16_t AimAtGoal(int16_t figure, int16_t mode, int16_t team) {
    const PitchGeometryRecord& g = PitchGeometry;
    const MatchPlayerRecord& f = Fig(figure);
    const int16_t goal = AttackedGoalLine(team);
    const bool towardsHighY = goal == g.GoalLineBottomY;
    // The line is the entry of the other side; a figure exactly on it is not yet beyond it.
    const int16_t line = MatchState.OffsideLine[static_cast<size_t>((team & 1) ^ 1)];
    const bool beyondLine = towardsHighY ? f.Y > line : f.Y < line;
    int32_t targetX = g.CentreX;
    // Past the line, or in another mode, the target stays the middle of the goal. Below, a target
    // X equal to the figure's own makes him run straight along Y.
    if (mode == 0 && !beyondLine) {
        // Higher attributes widen the zones: Dribble 60 and Spirit 40 make each wing 200 units
        // wide.
        const int32_t wing = f.Dribble + f.Spirit + 100;
        const int32_t box = f.Dribble + f.Intelligence + f.Shooting;
        // Tested before CrossBall, so a figure already on the wing runs on instead of being
        // steered to the crossing place.
        if (f.X < g.TouchLineLeftX + wing || f.X > g.TouchLineRightX - wing) {
            targetX = f.X;
        } else if (f.CrossBall != 0) {
            // Out to the nearer wing; from the middle band too, which is what the instruction asks.
            targetX = f.X < g.CentreX ? g.TouchLineLeftX + 50 : g.TouchLineRightX - 50;
        } else if (towardsHighY ? f.Y < g.BoxBottomY - box : f.Y > g.BoxTopY + box) {
            targetX = f.X;
        }
    }
    // In mode 2 GoalDistance keeps its earlier value, so it says nothing about this figure.
    if (mode != 2) DistanceToGoal(figure, team);
    return DirectionToN(f.X, f.Y, targetX, goal, kTurn);
}

void TurnTowardsOnce(int16_t figure, int16_t dir) {
    MatchPlayerRecord& f = Fig(figure);
    // Facing 250 and dir 4 differ by 246, at least half a turn, so the count goes up: 251, 252,
    // 253 now and 254, 255, 0 in the next call. dir must lie in 0 .. 255, or Facing can never
    // equal it.
    for (int k = 0; k < 3 && f.Facing != dir; ++k) {
        const bool up = dir > f.Facing ? dir - f.Facing < 128 : f.Facing - dir >= 128;
        f.Facing = static_cast<int16_t>((f.Facing + (up ? 1 : -1)) & 255);
    }
}

void TurnTowards(int16_t figure, int16_t dir) {
    TurnTowardsOnce(figure, dir);
    if (MatchState.BallSpeed <= 2) TurnTowardsOnce(figure, dir);
}

void MoveAtHeading(int16_t figure, int16_t speed, int16_t dir, int16_t accel) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    int32_t wanted = speed;
    if (m.MatchPhase == 0) wanted += f.Pace / 4;
    int32_t now = f.Speed;
    // Speeding up starts from at least 64, then adds accel without passing the wanted speed: from
    // 0 towards 140 with accel 1 the first step gives 65. Slowing down has no such jump.
    if (wanted > now) {
        if (now < 64) now = 64;
        now = std::min(now + accel, wanted);
    } else if (wanted < now) {
        now = std::max(now - accel, wanted);
    }
    f.Speed = static_cast<uint16_t>(now);
    PolarToXY(dir, f.Speed, kTurn);
    const int32_t stride = f.Pace + 300;
    // Pace 100 leaves the stride unscaled: speed 64 along direction 64 adds 64 * 1000 * 400 / 400
    // = 64000, a little under one unit in 16.16. Y is subtracted because direction 0 points to
    // smaller Y.
    m.CurrentX16 += m.VecSin * 1000 * stride / 400;
    m.CurrentY16 -= m.VecCos * 1000 * stride / 400;
}

void MoveForward(int16_t figure, int16_t speed, int16_t accel) {
    MoveAtHeading(figure, speed, Fig(figure).Facing, accel);
}

int32_t NotArrived(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t hmax) {
    const int32_t m = std::abs(x1 - x2) + std::abs(y1 - y2);
    // The + 1 keeps the result from being 0 when the points coincide but the ball is too high.
    return m <= 5 && MatchState.BallHeight < hmax ? 0 : m + 1;
}

int32_t NotWithin(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t d, int32_t hmax) {
    const int32_t m = DirectedDistance(x1, y1, x2, y2);
    return m <= d && MatchState.BallHeight < hmax ? 0 : m + 1;
}

int32_t NotAtFootAhead(int32_t x, int32_t y, int32_t bx, int32_t by, int16_t figure, int32_t d) {
    const int16_t facing = Fig(figure).Facing;
    const int32_t px = x + SinPart(facing, 32);
    const int32_t py = y - CosPart(facing, 32);
    const int32_t m = std::abs(px - bx) + std::abs(py - by);
    return m <= d && MatchState.BallHeight < 12 ? 0 : m + 1;
}

int16_t FigureInTheWay(int16_t figure) {
    const MatchStateRecord& m = MatchState;
    if (m.MatchPhase != 0) return 0;
    const int16_t facing = Fig(figure).Facing;
    // The 7-unit box is centred 7 units ahead, so for a figure facing along an axis it reaches
    // from his own place to 14 units in front.
    const int32_t px = m.CurrentX + SinPart(facing, 7);
    const int32_t py = m.CurrentY - CosPart(facing, 7);
    for (int16_t k = 0; k < kPlayerFigures; ++k) {
        const MatchPlayerRecord& other = Fig(k);
        if (k == figure || Lying(other.State)) continue;
        if (std::abs(other.X - px) <= 7 && std::abs(other.Y - py) <= 7) return static_cast<int16_t>(k + 1);
    }
    return 0;
}

// Facing, Speed and StuckCount carry over. Entering the state a figure is already in restarts it,
// and a caller that needs StateAux must set it after this call.
void SetPlayerState(int16_t figure, int16_t state) {
    MatchPlayerRecord& f = Fig(figure);
    f.State = state;
    f.Frame = 0;
    f.StateCount = 0;
    f.Height = 0;
    f.StateAux = 0;
    f.Kicked = 0;
}

void RunTo(int16_t figure, int16_t x, int16_t y) {
    const MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const int16_t d = DirectionToN(m.CurrentX, m.CurrentY, x, y, kTurn);
    const int off = std::abs(f.Facing - d);
    // Up to 7 units off, he snaps to the direction. The upper bound covers the wrap: Facing 2 and
    // d 252 differ by 250, which is 6 the short way. With Frame -1 he snaps from any angle.
    if (off > 248 || off < 8 || f.Frame == -1) f.Facing = d;
    TurnTowards(figure, d);
    int16_t clip = kClipRun;
    int16_t speed = 140;
    int16_t restart = 0;
    const int side = SideOf(figure);
    const bool defending = side != m.Possession;
    if (m.MatchPhase >= 6) {
        // A figure in the wall keeps the run clip and speed 140 even in these phases.
        if (f.State != kStateWall) {
            clip = kClipSetPiece;
            speed = 64;
            restart = 31;
        }
    } else {
        const int16_t chaser = m.Chaser[static_cast<size_t>(side ^ 1)];
        // The chaser entry may hold no player figure, so it is checked before it indexes
        // MatchPlayer.
        if (defending && IsPlayerFigure(chaser)) {
            const int32_t mine = DirectedDistance(m.CurrentX, m.CurrentY, x, y);
            const MatchPlayerRecord& c = Fig(chaser);
            const int32_t theirs = DirectedDistance(c.X, c.Y, x, y);
            // Arrived: the step ends here, with no movement and no clip, and the new state takes
            // over.
            if (mine < 8) {
                SetPlayerState(figure, kStateJockey);
                return;
            }
            if (theirs < mine && mine > 50) {
                clip = kClipSprint;
                speed = 190;
            }
        }
    }
    // Only a defender in open play is held up; the others step on regardless. While held he keeps
    // his Speed.
    if (FigureInTheWay(figure) != 0 && defending && m.MatchPhase == 0) {
        ++f.StuckCount;
    } else {
        MoveForward(figure, speed, 1);
        f.StuckCount = 0;
    }
    // For the first 19 blocked steps the clip runs on the spot; from the 20th TurnStep takes over.
    // The count is held at the limit, and the first free step returns it to 0.
    if (f.StuckCount < kStuckLimit) {
        LoopClip(figure, clip, 1, restart);
    } else {
        f.StuckCount = kStuckLimit;
        TurnStep(figure, f.Facing);
    }
}

void ClampToPitch() {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    // The test reads the place before the step, so a figure can end a step outside and is set back
    // in the next call, which discards that call's movement on the axis.
    if (m.CurrentX < g.TouchLineLeftX - 2)
        m.CurrentX16 = (g.TouchLineLeftX - 2) * kFixedOne;
    else if (m.CurrentX > g.TouchLineRightX + 10)
        m.CurrentX16 = (g.TouchLineRightX + 10) * kFixedOne;
    if (m.CurrentY < g.GoalLineTopY - 10)
        m.CurrentY16 = (g.GoalLineTopY - 10) * kFixedOne;
    else if (m.CurrentY > g.GoalLineBottomY + 10)
        m.CurrentY16 = (g.GoalLineBottomY + 10) * kFixedOne;
    // From here on, tests in the same step see the new place.
    m.CurrentX = static_cast<int16_t>(m.CurrentX16 / kFixedOne);
    m.CurrentY = static_cast<int16_t>(m.CurrentY16 / kFixedOne);
}

// Works on the stored place, so a loop that later writes the current-figure globals back to this
// figure would undo it. Whole units are compared and the fraction is kept, so an axis at its
// target stays put.
void NudgeTowards(int16_t figure, int16_t x, int16_t y) {
    MatchPlayerRecord& f = Fig(figure);
    if (x > f.X) f.X16 += kFixedOne;
    if (x < f.X) f.X16 -= kFixedOne;
    if (y > f.Y) f.Y16 += kFixedOne;
    if (y < f.Y) f.Y16 -= kFixedOne;
    f.X = static_cast<int16_t>(f.X16 / kFixedOne);
    f.Y = static_cast<int16_t>(f.Y16 / kFixedOne);
}
