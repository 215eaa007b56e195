// The human managers' pending transfer business.
#pragma once

#include <array>
#include <cstdint>

// The computer clubs' wishes to buy the human managers' players.
void TBX_ClearHumanSales();
// The players whose terms the human managers are to agree.
void TBX_ClearHumanOffers();
// The bids the human managers made today.
void TBX_ClearTodaysBids();

constexpr int kHumanOfferEntries = 4;
constexpr int kHumanSaleEntries = 128;
// Per human manager (index manager - 1): players whose contract waits for him, -1 free. Saved.
extern std::array<std::array<int16_t, kHumanOfferEntries>, 4> HumanOfferSlots;
// Per human manager: a player of his that a computer club wants, and that club; -1 free. Saved.
extern std::array<std::array<int16_t, kHumanSaleEntries>, 4> HumanSalesPlayers;
extern std::array<std::array<int16_t, kHumanSaleEntries>, 4> HumanSalesClubs;
