// The clubs' daily income and expenses and the season's books.
#pragma once

#include <cstdint>

// Every day.
void DailyClubFinances();
// Every club's season totals become 0.
void ResetSeasonFinances();
// Every club's BalanceCarriedForward becomes its balance.
void CarryBalanceForward();
