// The national teams of the internationals.
#pragma once

#include <array>
#include <cstdint>

constexpr int kNations = 32;
constexpr int kNationalTeamSlots = 16;
// Per nation: slot 0 the goalkeeper, 1 .. 10 the outfield starters, 11 .. 15 the substitutes; -1 empty.
extern std::array<std::array<int16_t, kNationalTeamSlots>, kNations> NationalTeam;
