// The game-wide account between the league clubs of the played nation and everybody else.
#pragma once

#include <cstdint>

constexpr int32_t kMoneyPoolAtStart = 400000000;
// The rates at a new game and at every new season.
constexpr int8_t kTxLevyAtStart = 17;
constexpr int8_t kPoolTaxAtStart = 17;
constexpr int8_t kInterestRateAtStart = 1;

extern int32_t MoneyPool;

// Mondays: a windfall for the clubs or a collection from them, by the pool's level.
void BalanceMoneyPool();
// Saturdays: the rates follow the pool's level, and the clubs' debts are reviewed.
void AdjustLeviesAndDebts();
// At the turn of the season, first: the richest clubs pay into the pool.
void SkimRichClubs();
// At the turn of the season, right after the skimming: every league club's sponsorship.
void PaySponsorship();
