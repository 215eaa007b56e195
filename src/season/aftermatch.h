// After the match: what a side's MatchResult leaves in the game.
#pragma once

#include <cstdint>

// For one side (0 home, 1 away) of the fixture just played: the players' reports in the fixture and the
// club's season lists of goals, bookings and match counters (not after a friendly or an international).
// A competitive fixture that is not in the table ends the run with "Invalid fixture slot no. %d". The
// players' own records (appearances, goals, fitness, injuries, bookings) are not kept yet.
void UpdatePlayersAfterMatch(int16_t club, int16_t side, int16_t code, int16_t fixture);
