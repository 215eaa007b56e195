// The entrants of the three continental cups: the 16-club cup (cup 6), the 32-club cup (cup 5) and the
// 64-club cup (cup 4), with last season's winners as holders.
#pragma once

#include <array>
#include <cstdint>

#include "database/teamnumbers.h"

// New season only, right after the honours roll has moved on: last season's winners of cups 4 .. 6.
void CarryOverEuropeanHolders();
// New game and new season: the played nation's best clubs, its cup winner, clubs drawn from every
// other country and the holders. No club enters twice, and every entrant is a club with a team.
void SelectEuropeanEntrants();
// New game and new season, after the fixtures: the entrants into round 0 of the cups.
void SeedEuropeanCups();

// Per played nation 0 .. 2 and country 0 .. 31: how many consecutive club numbers the country owns.
constexpr int kCountries = 32;
constexpr int kCountryTableNations = 3;
extern const std::array<std::array<int16_t, kCountries>, kCountryTableNations> CountryClubCount;
// Per country: 1 when it sends a club to the 16-club cup.
extern const std::array<int16_t, kCountries> CupCountryFlags;
// Per country: how many clubs it sends to the 64-club cup.
extern const std::array<int16_t, kCountries> CupCountryEntries;
// The first club number of the country's block for the played nation.
int16_t CountryBase(int16_t nation, int16_t country);

// Per nation the team numbers of the played nation's candidates for the 64-club cup in the first
// season, in order. Made by the build with the nation's data files.
constexpr int kInitialCupEntries = 6;
extern const std::array<std::array<int16_t, kInitialCupEntries>, kTeamTableNations> InitialCupEntryTeams;

// The entrants of the 16-, 32- and 64-club cups (cups 6, 5 and 4); 0xFF is an empty entry. Saved.
constexpr uint8_t kNoEntrant = 0xFF;
extern std::array<uint8_t, 16> Entrants16;
extern std::array<uint8_t, 32> Entrants32;
extern std::array<uint8_t, 64> Entrants64;
