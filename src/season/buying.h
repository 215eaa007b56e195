// Computer clubs' buying: the bids a club registers for the players it wants, and their slots.
#pragma once

#include <cstdint>

// The club's bid for the player in its slot of the position's type; the player, or -1 when that slot
// is in use.
int16_t RegisterClubBid(int16_t club, int16_t player, int32_t price, int16_t position);
// Frees each of the club's four wanted-player slots that names the player.
void ClearClubBidsForPlayer(int16_t club, int16_t player);
// The wanted-player slots of all the other clubs that name the player.
int16_t CountClubBidsForPlayer(int16_t club, int16_t player);
