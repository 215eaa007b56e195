// Suspensions of players: a ban given after a match waits (banwait) for the next Saturday, then keeps
// the player out of one competitive match of his club for each of its matches.
#pragma once

#include <cstdint>

// Saturdays: every waiting ban starts, with news of those that have matches to serve.
void StartPendingBans();
// After a club's team is picked for a competitive match: each running ban of the club's players in the
// SquadList loses a match; the last one's news says he is free after today's game.
void ServeSuspensions(int16_t club);
