// The national teams of the internationals.
#pragma once

#include <array>
#include <cstdint>

constexpr int kNations = 32;
constexpr int kNationalTeamSlots = 16;
// Per nation: slot 0 the goalkeeper, 1 .. 10 the outfield starters, 11 .. 15 the substitutes; -1 empty.
extern std::array<std::array<int16_t, kNationalTeamSlots>, kNations> NationalTeam;

constexpr int kNationalSquadSize = 24;
// Per nation the named squad in template order; -1 empty.
extern std::array<std::array<int16_t, kNationalSquadSize>, kNations> NationalSquad;
// Per nation the captain chosen last time.
extern std::array<int16_t, kNations> NationalCaptain;
