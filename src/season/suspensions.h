// Suspensions of players.
#pragma once

#include <cstdint>

// Saturdays: the bans that are due start.
void StartPendingBans();
// After a club's team is picked for a competitive match: its suspended players serve one match.
void ServeSuspensions(int16_t club);
