/*
 * Picks the team-mate for a pass, header or cross. The finders describe their bounds in a
 * SearchRow and hand it to Search, which walks the side's slots, filters by distance, state and
 * lane, and keeps the candidate lying nearest the direction of goal. Four of the lane tests share
 * OpenLane; the far one compares the receiver with the offside line instead of testing opponents.
 * Each lane test draws one random number, so a change to the filters or to their order also
 * changes the random sequence of the rest of the match.
 */
#include "mq/sim/receivers.h"

#include <algorithm>
#include <cstdlib>

#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/skills.h"
#include "platform/random.h"

namespace {

constexpr int16_t kNone = -1;
constexpr int16_t kLead = 140;

using LaneTest = int16_t (*)(int16_t, int16_t);

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

int Turn(const MatchPlayerRecord& f) {
    return RingDistance(f.BallDirection, f.Facing);
}

int Back(const MatchPlayerRecord& o) {
    // BallDirection points from the figure to the ball; half a turn of the 256-step circle gives
    // the way from the ball to the figure, so 200 becomes 72.
    return (o.BallDirection + 128) & 255;
}

// How keen a figure is to be reached: its distance to the ball and twice its turn to face it.
int Eagerness(const MatchPlayerRecord& f) {
    return f.BallDistance + 2 * Turn(f);
}

int16_t GoalDirection(int16_t passer) {
    return AimAtGoal(passer, 1, MatchState.CurrentTeam);
}

enum class Cone { None, Greedy72, Greedy64, Narrow32, Cross42 };

// The finders fill this by position, so a field moved or inserted here silently changes the
// meaning of their braces.
struct SearchRow {
    int16_t nearest;
    int16_t farthest;
    int16_t lastState;
    LaneTest lane; // nullptr: the plain direction to the candidate
    Cone cone;
    bool feed; // the fed team-mate wins and the passer is left out
    bool onlyFed;
    bool backDirection; // the cross: the direction from the ball to the candidate
};

// dev is the angle between the pass and the goal direction. Greed narrows the two greedy cones:
// with Greed 40 the limit of 72 drops to 62, so a greedier passer has fewer team-mates to choose
// from.
bool ConeMet(Cone cone, int dev, int greed) {
    switch (cone) {
        case Cone::None: return true;
        case Cone::Greedy72: return dev < 72 - greed / 4;
        case Cone::Greedy64: return dev < 64 - greed / 4;
        case Cone::Narrow32: return dev < 32;
        case Cone::Cross42: return dev < 42;
    }
    return false;
}

int16_t Search(int16_t passer, const SearchRow& row) {
    const MatchStateRecord& m = MatchState;
    const MatchPlayerRecord& p = Fig(passer);
    const int side = SideOf(passer);
    const int16_t goalDir = GoalDirection(passer);
    // Without feeding this stays -1, which no candidate equals, since negative slots are skipped
    // below.
    const int16_t fed = row.feed ? FedFigure(passer) : -1;
    // 256 lies above the distance between two directions on the ring, so the first candidate to
    // pass the filters is taken.
    int best = 256;
    int16_t chosen = kNone;
    for (int slot = 1; slot < kSquadFigures; ++slot) {
        const int16_t f = m.TeamSlots[static_cast<size_t>(side)][static_cast<size_t>(slot)];
        if (f < 0 || f >= kPlayerFigures) continue;
        if ((row.feed && f == passer) || IsGoalkeeper(f) || !OnPitch(f)) continue;
        const MatchPlayerRecord& c = Fig(f);
        if (c.BallDistance < row.nearest || c.BallDistance > row.farthest || c.State > row.lastState)
            continue;
        if (row.onlyFed && f != fed) continue;
        int d = 0;
        if (row.backDirection)
            d = Back(c);
        else if (row.lane != nullptr)
            d = row.lane(passer, f);
        else
            d = DirectionTo(m.CurrentX, m.CurrentY, c.X, c.Y);
        // A refused lane comes back as -1. The lane is asked after the cheaper filters, so those
        // dropped earlier cost no random draw.
        if (d < 0) continue;
        const int dev = RingDistance(d, goalDir);
        if (!row.onlyFed && !ConeMet(row.cone, dev, p.Greed)) continue;
        // The fed man sets best to 0, which no later deviation can undercut, and he replaces an
        // earlier choice however straight it was. Between the others a tie keeps the earlier slot.
        if (f == fed) {
            chosen = f;
            best = 0;
        } else if (dev < best) {
            chosen = f;
            best = dev;
        }
    }
    return chosen;
}

// The lane's filter of the opponents tested and its cone's half-width before the 16 added.
enum class Lane { Medium, Long, Short, Near };

// Chooses which opponents can block the lane at all. For a long pass to a receiver at 1200,
// opponents from 1281 to 1679 from the ball are passed over and those nearer or farther are
// tested; for a short one, opponents more than 280 beyond the receiver are passed over.
bool Tested(Lane lane, const MatchPlayerRecord& r, const MatchPlayerRecord& o) {
    switch (lane) {
        case Lane::Medium: return std::abs(Eagerness(r) - Eagerness(o)) >= 200;
        case Lane::Long: return std::abs(r.BallDistance + 280 - o.BallDistance) >= 200;
        case Lane::Short: return o.BallDistance <= r.BallDistance + 280;
        case Lane::Near: return Eagerness(o) - 128 <= Eagerness(r);
    }
    return false;
}

int16_t OpenLane(Lane lane, int16_t passer, int16_t receiver) {
    const MatchStateRecord& m = MatchState;
    const MatchPlayerRecord& p = Fig(passer);
    const MatchPlayerRecord& r = Fig(receiver);
    // The draw is made whether or not the receiver is marked offside, so the random sequence does
    // not depend on the marks. A higher FootFactor makes the passer refuse a marked man more
    // often.
    const int draw = GameRandom() % 100;
    if (draw < FootFactor(passer, p.Composure) && r.OffsideMark != 0) return -1;
    int16_t d = 0;
    if (lane == Lane::Long || lane == Lane::Short) {
        // The long and short passes are led 140 units from the receiver along his own direction to
        // goal. PolarToXY leaves its result in VecSin and VecCos, which the next line must read
        // before another call overwrites them; Y grows down the pitch, hence the minus.
        PolarToXY(AimAtGoal(receiver, 2, m.CurrentTeam), kLead, 256);
        d = DirectionTo(p.X, p.Y, r.X + MatchState.VecSin, r.Y - MatchState.VecCos);
    } else {
        d = DirectionTo(p.X, p.Y, r.X, r.Y);
    }
    const int other = SideOf(passer) ^ 1;
    const int base = lane == Lane::Near ? 24 : 32;
    for (int slot = 0; slot < kSquadFigures; ++slot) {
        const int16_t k = m.TeamSlots[static_cast<size_t>(other)][static_cast<size_t>(slot)];
        if (k < 0 || k >= kPlayerFigures || !OnPitch(k)) continue;
        const MatchPlayerRecord& o = Fig(k);
        if (!Tested(lane, r, o)) continue;
        // An opponent blocks a wider angle the nearer he is to the ball: with base 32, one at 100
        // blocks 38 either side, and one at 320 or more just the 16.
        const int w = std::max(0, base - o.BallDistance / 10) + 16;
        const int diff = std::abs(d - Back(o));
        // diff is a plain difference, so the second test catches pairs on both sides of 0:
        // directions 250 and 5 differ by 245, which is really 11, and 245 > 256 - 38 refuses the
        // lane.
        if (diff < w || diff > 256 - w) return -1;
    }
    return d;
}

} // namespace

int16_t FedFigure(int16_t passer) {
    const MatchPlayerRecord& p = Fig(passer);
    if (p.Feed == 0 || p.Feed >= kSquadFigures) return -1;
    return MatchState.SlotFigure[static_cast<size_t>(SideOf(passer))][p.Feed];
}

int16_t LaneOpenShort(int16_t passer, int16_t receiver) {
    return OpenLane(Lane::Short, passer, receiver);
}
int16_t LaneOpenMedium(int16_t passer, int16_t receiver) {
    return OpenLane(Lane::Medium, passer, receiver);
}
int16_t LaneOpenLong(int16_t passer, int16_t receiver) {
    return OpenLane(Lane::Long, passer, receiver);
}
int16_t LaneOpenNear(int16_t passer, int16_t receiver) {
    return OpenLane(Lane::Near, passer, receiver);
}

// Offers the ball to a man level with the offside line and more than 30 yards short of the goal
// line, where there is room to run on to it. No opponent is tested, and the passer's plain
// Composure decides whether he notices an offside mark.
int16_t LaneOpenFar(int16_t passer, int16_t receiver) {
    const MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    const MatchPlayerRecord& p = Fig(passer);
    const MatchPlayerRecord& r = Fig(receiver);
    const int16_t d = DirectionTo(m.CurrentX, m.CurrentY, r.X, r.Y);
    const int draw = GameRandom() % 100;
    if (draw < p.Composure && r.OffsideMark != 0) return -1;
    const int side = SideOf(passer);
    const int line = m.OffsideLine[static_cast<size_t>(side ^ 1)];
    if (AttackedGoalLine(side) == g.GoalLineBottomY)
        return g.GoalLineBottomY - r.Y > 30 * g.Yard && std::abs(line - r.Y) < 10 * g.Yard ? d : -1;
    return r.Y - g.GoalLineTopY > 30 * g.Yard && std::abs(line - r.Y) < 5 * g.Yard ? d : -1;
}

int16_t FindReceiverShort(int16_t passer) {
    const int16_t v = Fig(passer).Vision;
    return Search(passer, {200, static_cast<int16_t>(3 * v + 600), 16, LaneOpenShort, Cone::Greedy72, true,
                           false, false});
}

// The bands of the short, medium and long searches overlap, because Vision stretches the far end:
// with Vision 80 the short one reaches 840 while this one begins at 600.
int16_t FindReceiverMedium(int16_t passer) {
    const int16_t v = Fig(passer).Vision;
    return Search(passer, {600, static_cast<int16_t>(3 * v + 1000), 16, LaneOpenMedium, Cone::Greedy64, true,
                           false, false});
}

int16_t FindReceiverLong(int16_t passer) {
    const int16_t v = Fig(passer).Vision;
    return Search(passer, {1000, static_cast<int16_t>(3 * v + 1600), 16, LaneOpenLong, Cone::Greedy64, true,
                           false, false});
}

int16_t FindReceiverNear(int16_t passer) {
    const int16_t v = Fig(passer).Vision;
    return Search(passer, {120, static_cast<int16_t>(3 * v + 150), 4, LaneOpenNear, Cone::Narrow32, true,
                           false, false});
}

// With only set, the cone is skipped but distance, state and lane still hold, and a passer without
// a fed team-mate gets -1.
int16_t FindReceiverSupport(int16_t passer, int16_t only) {
    const int16_t v = Fig(passer).Vision;
    return Search(passer, {120, static_cast<int16_t>(3 * v + 150), 4, LaneOpenNear, Cone::Greedy72, true,
                           only != 0, false});
}

int16_t FindReceiverFar(int16_t passer) {
    const int16_t v = Fig(passer).Vision;
    return Search(passer,
                  {120, static_cast<int16_t>(3 * v + 1600), 4, LaneOpenFar, Cone::None, true, false, false});
}

// No lane is tested and no cone applies, so opponents do not matter; Heading 50 gives a reach of
// 250.
int16_t FindHeaderReceiver(int16_t passer) {
    const int16_t h = Fig(passer).Heading;
    return Search(passer,
                  {60, static_cast<int16_t>(2 * h + 150), 4, nullptr, Cone::None, true, false, false});
}

int16_t FindReceiverClose(int16_t passer) {
    return Search(passer, {60, 250, 4, LaneOpenNear, Cone::None, false, false, false});
}

int16_t FindCrossReceiver(int16_t passer) {
    const MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    MatchPlayerRecord& p = Fig(passer);
    const int16_t goalDir = GoalDirection(passer);
    if (RingDistance(p.Facing, goalDir) > 76) return kNoCross;
    if (m.CurrentX > g.TouchLineLeftX + 352 && m.CurrentX < g.TouchLineRightX - 352) return kNoCross;
    const int16_t line = AttackedGoalLine(SideOf(passer));
    // A cleverer passer goes nearer the goal line before he crosses: Intelligence 60 gives 480 -
    // 180 = 300 units.
    const int reach = 480 - 3 * p.Intelligence;
    const int fromLine = std::abs(m.CurrentY - line);
    if (fromLine > reach) return kNoCross;
    const int16_t v = p.Vision;
    const int16_t found = Search(
        passer, {300, static_cast<int16_t>(3 * v + 600), 4, nullptr, Cone::Cross42, true, false, true});
    ++p.Stats.CrossesTried;
    const int16_t s = SkillDraw(p.Passing, 100);
    // A good roll counts as a useful cross even when it finds nobody at 100 units or more from the
    // line, and then returns kNoCross. Nearer than that with nobody found, it falls through to the
    // blind cross.
    if (s <= p.Passing && (fromLine >= 100 || found != kNone)) {
        ++p.Stats.UsefulCrosses;
        return found != kNone ? found : kNoCross;
    }
    ++p.Stats.CrossesBlind;
    return -1;
}
