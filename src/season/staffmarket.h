// The staff candidates on the market.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr int kStaffCandidates = 92;
constexpr int kStaffOnMarket = 30;
// Per candidate: 1 on the market, 0 not. Saved with the game.
extern std::array<uint8_t, kStaffCandidates> StaffMarket;

// A new game: 30 candidates drawn at random are on the market.
void InitStaffMarket();

// On the first day of a month: two to five candidates leave the market and as many come (any of them
// may be one that just left), so 30 are on it again.
void TurnOverStaffMarket();
// The candidates on the market: 30 in any game the market has been made for.
int CountStaffOnMarket();
