// Suspensions of players.
#pragma once

#include <cstdint>

// Saturdays: the bans that are due start.
void StartPendingBans();
