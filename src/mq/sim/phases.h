// The 30 match phases: the table of their handlers, one of which runs each step for MatchPhase (open
// play, restarts, the goal, the end of a period, the shoot-out), and the steps the restarts share.
// Slots 0, 15, 16, 21 and 26 do nothing.
#pragma once

#include <array>
#include <cstdint>

#include "mq/sim/matchstate.h"

using MatchPhaseHandler = void (*)();

extern const std::array<MatchPhaseHandler, kMatchPhases> PhaseTable;

// The handler of MatchPhase; a phase outside 0 .. 29 ends with an Abort.
void RunMatchPhase();

constexpr int16_t kPhaseOpenPlay = 0;
constexpr int16_t kPhaseFoul = 1;
constexpr int16_t kPhaseOffside = 2;
constexpr int16_t kPhaseThrowIn = 3;
constexpr int16_t kPhaseGoalKick = 4;
constexpr int16_t kPhaseCorner = 5;
constexpr int16_t kPhaseThrowInTaken = 6;
constexpr int16_t kPhaseGoalKickTaken = 7;
constexpr int16_t kPhaseCornerTaken = 8;
constexpr int16_t kPhaseGoal = 9;
constexpr int16_t kPhaseAwaitCentreKick = 10;
constexpr int16_t kPhaseCentreKickReady = 11;
constexpr int16_t kPhaseKeeperHolds = 12;
constexpr int16_t kPhaseKeeperRelease = 13;
constexpr int16_t kPhaseEndOfPeriod = 14;
constexpr int16_t kPhaseIndirectFreeKick = 17;
constexpr int16_t kPhaseDirectFreeKick = 18;
constexpr int16_t kPhasePenaltyKick = 19;
constexpr int16_t kPhaseShootOut = 20;
constexpr int16_t kPhaseWaitReferee = 22;
constexpr int16_t kPhaseBackPass = 23;
constexpr int16_t kPhaseBackPassTaken = 24;
constexpr int16_t kPhasePeriodStart = 25;
constexpr int16_t kPhaseCentreKickAfterGoal = 27;
constexpr int16_t kPhaseAfterGoal = 28;
constexpr int16_t kPhaseCentreKickWalk = 29;

// The shared steps of the restarts.
// The zones and targets again, the marking and the offside return, and every outfield figure on the
// pitch put on his target. The quiet engine has a routine of the same name; this one lives in mq.
namespace mq {
void ResetToFormation();
}
// Free players (states up to 15) lose the ball and run to their places (the goalkeepers get ready);
// how many outfield players are busy in other states, not counting those walking off and the held.
int16_t SettleAll();
void AllToIdle();
void AllToState(int16_t state);
// After a restart's set-up: the changes menus of the sides that asked for them.
void StoppageChanges();
// A pair placed for a throw-in near its spot: the team-mate and, 2 yards further infield, the opponent.
void PlaceThrowInPair(int16_t opponent, int16_t mate);

// The handlers.
void ThrowInPhase();
void GoalKickPhase();
void CornerPhase();
void KeeperHoldPhase();
void JitterPhase();
void CentreKickSetUp();
void CentreKickReady();
void AfterGoalPhase();
void FoulPhase();
void WaitRefereePhase();
void OffsidePhase();
void BackPassPhase();
void GoalPhase();
void PeriodEndPhase();

// The injury kind, a database injury type or -1 a knock, by the injury's length and a draw 0 .. 4.
int8_t InjuryKinds(int16_t injuryTime, int draw);

// What a foul at (SetPieceX, SetPieceY) gives the fouled side s: the phase (17, 18 or 19), the taker
// (failing the ones it looks at, whoever of the side is on the pitch) and the kick spot; the marker is
// left where the kick aims. Draws nothing.
struct FreeKickAward {
    int16_t phase = 0;
    int16_t taker = -1;
    int16_t spotX = 0;
    int16_t spotY = 0;
};
FreeKickAward ChooseFreeKick(int side);
