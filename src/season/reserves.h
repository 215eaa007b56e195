// The reserve players that clubs borrow for empty shirts.
#pragma once

#include <cstdint>

// Every day: the Picked flag of every reserve slot is cleared.
void ClearReservePicks();
// At a new game and a new season: the reserve table from the players without a club.
void RebuildReservePool();
// A reserve who now plays for the club: a goalkeeper for kind 0, an outfield player for any other kind.
// -1 until the reserve table is kept.
int16_t TakeReservePlayer(int16_t club, int16_t kind);
// The reserve slot that holds the player; -1 until the reserve table is kept.
int16_t FindReserveSlot(int16_t player);
// After a club's shirts are given: its reserves without a shirt and not picked today go back to the pool.
void ReleaseUnpickedReserves(int16_t club);
