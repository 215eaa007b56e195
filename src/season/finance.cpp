#include "season/finance.h"

int32_t MoneyPool = kMoneyPoolAtStart;

// Filled in later.
void BalanceMoneyPool() {}
void AdjustLeviesAndDebts() {}
void SkimRichClubs() {}
void PaySponsorship() {}
