// The bids waiting for an answer and the players each club wants.
#pragma once

#include <cstdint>

// One pending bid freed: no player, no days.
void ClearBidInfo(int16_t slot);
// Every pending bid freed.
void ClearAllBidInfo();
// The club's four wanted players freed (no player, no price): at game creation and season end.
void ClearClubBids(int16_t club);
