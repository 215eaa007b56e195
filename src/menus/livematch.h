// The live-match calls through which the menus, the screens and the result writers read the players'
// statistics of the running match of either engine: the match simulator's records while TextMatchLive
// is set, the 3D match's figures while it is 0.
#pragma once

#include <cstdint>

// The player's 80-byte PlayerMatchStats block: from the simulator's player record, or built from the 3D
// figure's counters (bytes the figure does not fill keep what the block held).
void Football_FillPlayerMatchStats(uint8_t* block, int16_t side, int16_t slot);
// Non-zero when the player played outfield (simulator: 1) or in goal (simulator: -1).
int16_t Football_HasPlayedOutfield(int16_t side, int16_t slot);
int16_t Football_HasPlayedInGoal(int16_t side, int16_t slot);
