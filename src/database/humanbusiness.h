// The human managers' pending transfer business: the lists that carry it from the season engine to the
// screens, with what the season fills and empties of them. Every list is indexed by manager - 1 and
// holds -1 in a free entry; a manager outside 1 .. 4 has no entries.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr int kTodaysBidEntries = 20;
constexpr int kHumanOfferEntries = 4;
constexpr int kHumanSaleEntries = 128;

// Per human manager: the players he has bid for today, newest first. Not saved.
extern std::array<std::array<int16_t, kTodaysBidEntries>, 4> TodaysBids;
// Per human manager: players whose move waits for him to agree their contract. Saved.
extern std::array<std::array<int16_t, kHumanOfferEntries>, 4> HumanOfferSlots;
// Per human manager: a player of his that a computer club wants, and that club. Saved.
extern std::array<std::array<int16_t, kHumanSaleEntries>, 4> HumanSalesPlayers;
extern std::array<std::array<int16_t, kHumanSaleEntries>, 4> HumanSalesClubs;

// The manager's list of one of the tables, or null for a number outside 1 .. 4.
template <size_t N>
std::array<int16_t, N>* ManagerList(std::array<std::array<int16_t, N>, 4>& lists, int16_t manager) {
    if (manager < 1 || manager > 4) return nullptr;
    return &lists[static_cast<size_t>(manager - 1)];
}

// Every entry of the four lists free: the new game's clearing.
void ClearHumanBusiness();

// A computer club wants the manager's player: the first entry with a free player half takes both; the
// wish is dropped when the list is full.
void TBX_AddHumanSale(int16_t manager, int16_t player, int16_t club);
// The new season empties the lists (freeing a sale frees its player half only).
void TBX_ClearTodaysBids();
void TBX_ClearHumanOffers();
void TBX_ClearHumanSales();
