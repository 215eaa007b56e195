// The 30 match phases: the table of their handlers, one of which runs each step for MatchPhase (open
// play, restarts, the goal, the end of a period, the shoot-out). Slots 0, 16, 21 and 26 do nothing; the
// handlers of the phases not built yet end the match with an Abort that names the phase.
#pragma once

#include <array>
#include <cstdint>

#include "mq/sim/matchstate.h"

using MatchPhaseHandler = void (*)();

extern const std::array<MatchPhaseHandler, kMatchPhases> PhaseTable;

// The handler of MatchPhase; a phase outside 0 .. 29 ends with an Abort.
void RunMatchPhase();

constexpr int16_t kPhaseOpenPlay = 0;
constexpr int16_t kPhaseOffside = 2;
constexpr int16_t kPhaseThrowIn = 3;
constexpr int16_t kPhaseGoalKick = 4;
constexpr int16_t kPhaseCorner = 5;
constexpr int16_t kPhaseGoal = 9;
constexpr int16_t kPhaseKeeperHolds = 12;
constexpr int16_t kPhaseEndOfPeriod = 14;
constexpr int16_t kPhasePenaltyKick = 19;
constexpr int16_t kPhaseShootOut = 20;
constexpr int16_t kPhasePeriodStart = 25;
