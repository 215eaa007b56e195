// The squads' changes between two seasons.
#pragma once

#include <cstdint>

// Once at every turn of the season.
void EndOfSeasonSquads();
