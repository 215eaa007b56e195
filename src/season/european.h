// The entrants of the three continental cups.
#pragma once

#include <array>
#include <cstdint>

#include "season/clubnumbers.h"

// New season only, right after the honours roll has moved on.
void CarryOverEuropeanHolders();
// New game and new season.
void SelectEuropeanEntrants();
// New game and new season, into the cup tables.
void SeedEuropeanCups();

// Per nation the team numbers of the played nation's candidates for the 64-club cup in the first
// season, in order. Made by the build with the nation's data files.
constexpr int kInitialCupEntries = 6;
extern const std::array<std::array<int16_t, kInitialCupEntries>, kTeamTableNations> InitialCupEntryTeams;

// The entrants of the 16-, 32- and 64-club cups (cups 6, 5 and 4); 0xFF is an empty entry. Saved.
extern std::array<uint8_t, 16> Entrants16;
extern std::array<uint8_t, 32> Entrants32;
extern std::array<uint8_t, 64> Entrants64;
