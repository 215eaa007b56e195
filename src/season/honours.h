// End of the season: titles, promotion and relegation, play-offs and honours.
#pragma once

#include <cstdint>

// After the matches of Finalday.
void EndOfSeason();
// After the play-off semi-finals' second legs.
void CreatePlayOffFinals();
// The honours roll moves on one season.
void ShiftHonoursRoll();
