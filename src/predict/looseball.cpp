#include "predict/looseball.h"

#include <algorithm>
#include <array>

#include "platform/random.h"
#include "predict/duels.h"
#include "predict/matchops.h"
#include "predict/placing.h"
#include "predict/predict.h"
#include "predict/watchedstep.h"

namespace {

// How long the man takes to reach the ball: the nearer and the quicker, the sooner.
int RaceTime(int side, int slot) {
    const int d = DistanceToBall(SimSkill(side, slot, PP::PosX), SimSkill(side, slot, PP::PosY));
    const int speed = Fresh(side, slot, SimSkill(side, slot, PP::Pace));
    return (d * 1000 + 50000) / (speed + 500);
}

void Wins(int side, const std::array<int, 2>& racers) {
    SetBallHolder(side, racers[static_cast<size_t>(side)]);
    Challenger = static_cast<int8_t>(racers[static_cast<size_t>(1 - side)]);
}

// An equal race: both go in for the ball, and the loser may bring the winner down.
int Challenge(const std::array<int, 2>& racers) {
    std::array<int, 2> tackling{}, aggression{};
    for (int side = 0; side < 2; ++side) {
        const int slot = racers[static_cast<size_t>(side)];
        SimPlayer(side, slot).Add(PP::TackleAttempts, 1);
        tackling[static_cast<size_t>(side)] =
            std::max(1, Eff(side, slot, SimSkill(side, slot, PP::Tackling)));
        aggression[static_cast<size_t>(side)] = SimSkill(side, slot, PP::Aggression);
    }
    const int a = tackling[0] + aggression[0];
    const int b = tackling[1] + aggression[1];
    const int draw = GameRandom();
    const int winner = draw % (a + b + 1) < a ? 0 : 1;
    Wins(winner, racers);
    const auto loser = static_cast<size_t>(1 - winner);
    const int t = tackling[loser];
    const int g = aggression[loser];
    const int foul = GameRandom();
    if (foul % (2 * t + g + 1) >= g) return kNoContest;
    const int bad = GameRandom();
    return bad % (t + g + 1) < g ? kBadFoul : kFoul;
}

} // namespace

int RaceForLooseBall() {
    std::array<int, 2> racers = {NearestToBall(0), NearestToBall(1)};
    if (racers[0] < 0 && racers[1] < 0) {
        // Everybody is out of the move: the move is over for the ball.
        ClearMoveMarks();
        racers = {NearestToBall(0), NearestToBall(1)};
    }
    if (racers[0] < 0 && racers[1] < 0) return kNoContest;
    if (racers[0] < 0 || racers[1] < 0) {
        Wins(racers[0] < 0 ? 1 : 0, racers);
        return kNoContest;
    }
    const int t0 = RaceTime(0, racers[0]);
    const int t1 = RaceTime(1, racers[1]);
    if (t0 != t1) {
        Wins(t0 < t1 ? 0 : 1, racers);
        return kNoContest;
    }
    return Challenge(racers);
}
