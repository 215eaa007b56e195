// The reserve players that clubs borrow for empty shirts.
#pragma once

#include <cstdint>

// Every day: the Picked flag of every reserve slot is cleared.
void ClearReservePicks();
// At a new game and a new season: the reserve table from the players without a club.
void RebuildReservePool();
