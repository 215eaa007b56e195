/*
 * Each call refreshes one side's distances to the ball, partly re-sorts its slots by them and
 * makes the first figure its chaser. The key is the distance to a look-ahead point, raised for
 * busy figures and, without possession, for those badly placed to defend. The order carries over
 * between calls, so it settles over several steps. BallDirection of each figure must be up to date
 * beforehand, as the distances are measured along it.
 */
#include "mq/sim/chasers.h"

#include <cstdint>
#include <cstdlib>

#include "mq/sim/contact.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/skills.h"

namespace {

constexpr int16_t kOffPitchDistance = 30000;
constexpr int32_t kBusyPenalty = 1000;
constexpr int16_t kLastFreeState = 16;

bool OfSide(int16_t figure, int side) {
    return figure >= 0 && figure < kPlayerFigures && SideOf(figure) == side;
}

// A slot holding no figure takes a figure of the side that no slot holds (the last one missing).
void RepairSlot(std::array<int16_t, kSquadFigures>& slots, size_t slot, int side) {
    for (int index = 0; index < kSquadFigures; ++index) {
        const auto figure = static_cast<int16_t>(FigureOf(side, index));
        bool held = false;
        for (int16_t s : slots) held = held || s == figure;
        // No break here: with indexes 3 and 7 missing, the first bad slot ends up with 7 and the
        // next bad one gets 3.
        if (!held) slots[slot] = figure;
    }
}

} // namespace

// A deviation of 0 leaves the distance alone, 75 doubles it, and 128, straight behind, turns 100
// into 270.
int32_t WeightedDistance(int32_t distance, int32_t dev) {
    return distance * (2 * dev + 150) / 150;
}

void RankByBallDistance() {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    const int side = m.FrameParity & 1;
    auto& slots = m.TeamSlots[static_cast<size_t>(side)];
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    const int16_t goal = AttackedGoalLine(m.Possession);
    const int16_t a = DirectionToN(ball.X, ball.Y, g.CentreX, goal, 256);
    for (size_t slot = 0; slot < kSquadFigures; ++slot) {
        if (slots[slot] < 0 || slots[slot] >= kPlayerFigures) RepairSlot(slots, slot, side);
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(slots[slot])];
        const int32_t d = f.BallDirection;
        f.BallDistance = static_cast<int16_t>(DistanceAlong(d, f.X - ball.X, f.Y - ball.Y));
        if (f.OffPitch != 0) {
            // Larger than normal keys, so he sinks to the end.
            f.EffectiveDistance = kOffPitchDistance;
            continue;
        }
        int32_t e = DistanceAlong(d, f.X - m.BallAheadX1, f.Y - m.BallAheadY1);
        if (f.State > kLastFreeState) e += kBusyPenalty;
        // d + 128 is the direction from the ball back to the figure, and a runs from the ball to
        // the goal under attack. A figure between the two has a deviation near 0 and keeps his
        // distance.
        if (side != m.Possession) e = WeightedDistance(e, RingDistance((d + 128) & 255, a));
        f.EffectiveDistance = static_cast<int16_t>(e);
    }
    const int16_t keeper = GoalkeeperOf(side);
    // A figure climbs at most one slot a pass, so two a call, but can sink many. Equal keys stay
    // in order.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t j = 0; j + 1 < kSquadFigures; ++j) {
            const int16_t first = slots[j];
            const int16_t second = slots[j + 1];
            if (!OfSide(first, side) || !OfSide(second, side) || second == keeper) continue;
            if (MatchPlayer[static_cast<size_t>(first)].EffectiveDistance >
                MatchPlayer[static_cast<size_t>(second)].EffectiveDistance) {
                slots[j] = second;
                slots[j + 1] = first;
            }
        }
    int16_t& hold = m.ChaserHoldSteps[static_cast<size_t>(side)];
    // Counted only on this side's turns; the sorting above goes on meanwhile.
    if (hold != 0) {
        --hold;
        return;
    }
    const int16_t chaser = slots[0];
    // Stored before the call, so MakeChaser finds the role already his; the earlier chaser is
    // released only if he is in open play.
    m.Chaser[static_cast<size_t>(side)] = chaser;
    MakeChaser(static_cast<int16_t>(side), chaser);
    CountUp(MatchPlayer[static_cast<size_t>(chaser)].Stats.ChaserPicks);
}
