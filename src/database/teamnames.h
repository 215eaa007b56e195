// The names of the teams of the game world, by TeamNumber.
#pragma once

#include <array>

constexpr int kTeamNameCount = 1079;

// Made from data/teams.txt; a number without a team has the empty name.
extern const std::array<const char*, kTeamNameCount> TeamNames;
