// Contract talks (MenuOption 19): personal terms for a player whose move has been agreed, or a new
// contract for one of the manager's own players: the weekly wage on digit wheels, the length, two
// release clauses, against a clock.
#pragma once

#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem ContractScreen[];

extern int32_t ContractWage;
extern int16_t ContractMonths; // 12, 24, 36, 48 or 60
extern int16_t ContractRelegationRelease;
extern int16_t ContractBigClubRelease;
extern int16_t ContractNonPromotionRelease; // shown and set, but no offer carries it
extern int32_t ContractClock;
extern int16_t ContractPatience;
extern int16_t ContractEnded;

// The wheels never reach this wage.
constexpr int32_t kWageCeiling = 50000;

// A click on the wage wheel of step u (10,000, 1,000 or 100; 25 for the two lowest digits, which only
// add): false, the wage kept, when it would reach 50,000 or pass the club's highest wage.
bool TurnWageWheel(int32_t* wage, int32_t u, bool left, int32_t most);

// The player's pending-bid entry freed, when he has one.
void FreePlayerBidInfo(int16_t player);
