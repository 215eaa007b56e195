// The entrants of the three continental cups.
#pragma once

#include <cstdint>

// New season only, right after the honours roll has moved on.
void CarryOverEuropeanHolders();
// New game and new season.
void SelectEuropeanEntrants();
// New game and new season, into the cup tables.
void SeedEuropeanCups();
