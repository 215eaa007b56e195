// Contracts and wages: what a player expects and the clauses a club offers.
#pragma once

#include <array>
#include <cstdint>

// Percent of the expected wage by division 0 .. 4.
constexpr std::array<int32_t, 5> DivisionWageFactor = {800, 380, 190, 70, 25};

// The weekly wage the player expects at the club (in money, at least 50); 0 for a club code of 250
// or above other than 252, or a club outside divisions 0 .. 4.
int32_t ComputePlayerWage(int16_t player, int16_t club);
// 1 when the club's offer includes the clause; the two decide with draws of their own.
int16_t DecidePlayerRRClause(int16_t player, int16_t club);
int16_t DecidePlayerBRClause(int16_t player, int16_t club);
