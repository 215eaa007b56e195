// How players take their place in a picked team, and the figures of players outside the played leagues.
#pragma once

#include <cstdint>

// After a club's team is picked for a match: each squad player reacts to his place.
void SelectionMoraleEvents(int16_t club);
// A player picked by a club outside the played leagues takes the figures of a comparable player.
void BorrowPlayerStatistics(int16_t player);
