// The tactics of the two sides of the running match, through which both match engines and the in-game
// menus reach them.
#pragma once

#include <array>
#include <cstdint>

#include "menus/screendata.h"

extern std::array<TacticRecord, 2> MatchTactics;

// The side's TeamInfo tactic into its MatchTactics: a standard one from GetComputerTactics, a custom one
// (96 .. 107) copied from the TeamInfo's custom tactics. Another number ends the run with
// "Football_LoadTeamTactic(): invalid tactic %d".
void Football_LoadTeamTactic(int16_t side);
// A copy of the side's tactic in one shared buffer, overwritten by the next call.
TacticRecord* Football_CopyTeamTactic(int16_t side);
// The side's live tactic: changes through it reach the match.
TacticRecord* Football_GetTeamTactic(int16_t side);
