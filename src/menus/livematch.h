// The live-match calls through which the menus, the screens and the result writers read and change the
// running match of either engine: the tactics of the two sides, and the players' ratings and statistics.
// TextMatchLive says which engine plays: the match simulator's records while it is set, the 3D match's
// figures while it is 0.
#pragma once

#include <array>
#include <cstdint>

#include "menus/screendata.h"

extern std::array<TacticRecord, 2> MatchTactics;
extern uint16_t TextMatchLive;

// The side's TeamInfo tactic into its MatchTactics: a standard one from GetComputerTactics, a custom one
// (96 .. 107) copied from the TeamInfo's custom tactics. Another number ends the run with
// "Football_LoadTeamTactic(): invalid tactic %d".
void Football_LoadTeamTactic(int16_t side);
// A copy of the side's tactic in one shared buffer, overwritten by the next call.
TacticRecord* Football_CopyTeamTactic(int16_t side);
// The side's live tactic: changes through it reach the match.
TacticRecord* Football_GetTeamTactic(int16_t side);

// A 3D figure's rating 10 .. 99 from its match counters; 0 when it did not play, -1 when it was not in
// the squad. With the bonus flag the players of the side ahead get 5 more.
int16_t Football_GetMatchRating(int16_t bonusFlag, int16_t figure);
// The player's 80-byte PlayerMatchStats block: from the simulator's player record, or built from the 3D
// figure's counters (bytes the figure does not fill keep what the block held).
void Football_FillPlayerMatchStats(uint8_t* block, int16_t side, int16_t slot);
// Non-zero when the player played outfield (simulator: 1) or in goal (simulator: -1).
int16_t Football_HasPlayedOutfield(int16_t side, int16_t slot);
int16_t Football_HasPlayedInGoal(int16_t side, int16_t slot);
