// The teams of the world by TeamNumber: each nation's table from ClubNumber to TeamNumber.
#pragma once

#include <array>
#include <cstdint>

#include "database/club.h"

constexpr int kTeamTableNations = 2;
constexpr uint16_t kNoTeam = 255;

// Per nation: entry c is the TeamNumber of club c, kNoTeam where the nation has no club c.
extern const std::array<std::array<uint16_t, kClubNumbers>, kTeamTableNations> TeamTable;

// The TeamNumber of a club of the played nation; 252, 254 and 255 pass through, any other number
// outside 0 .. 249 is a data error.
int16_t GetClubTeamNumber(int16_t club);
// The first club of the played nation with the team, else -1; 252, 254 and 255 pass through.
int16_t FindClubByTeamNumber(int16_t team);

// The length of a nation's ranking of its clubs for the cup draws.
constexpr int kClubRankingSize = 128;
// Per nation: team numbers in ranking order, ending where two consecutive entries are equal.
extern const std::array<std::array<uint16_t, kClubRankingSize>, kTeamTableNations> ClubRankingSeed;
