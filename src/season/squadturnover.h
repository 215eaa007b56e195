// The squads' changes between two seasons.
#pragma once

#include <cstdint>

// Once at every turn of the season, before the reserve table is rebuilt: loans end, reserves go home,
// pending bids are cancelled, everybody ages a year and loses his season's figures, players out of
// contract or too old stay, are released, become managers or retire, old managers retire, and the pool
// is refilled with young free players. Players 0 .. 4 are treated apart and never leave.
void EndOfSeasonSquads();
