// The human managers' pending transfer business.
#pragma once

#include <cstdint>

// The computer clubs' wishes to buy the human managers' players.
void TBX_ClearHumanSales();
// The players whose terms the human managers are to agree.
void TBX_ClearHumanOffers();
// The bids the human managers made today.
void TBX_ClearTodaysBids();
