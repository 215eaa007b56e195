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

// On the first day of a month: some candidates leave the market and others come.
void TurnOverStaffMarket();
