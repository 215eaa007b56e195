// Transfers and loans: every change of club that the clubs and the human managers agree.
#pragma once

#include <cstdint>

// Ends the player's loan, or lends him from his club to the club; either way he loses his shirt.
void TogglePlayerLoan(int16_t player, int16_t club);
// Moves the player to the buying club for the fee, with the money, the records and the log.
void CompleteTransfer(int16_t player, int16_t buyer, int32_t fee);
