// The human managers' pending transfer business: the lists that carry it from the season engine to
// the screens, and the digit tables of the offer screens' wheels. Every list is indexed by manager - 1
// and holds -1 in a free entry; a manager outside 1 .. 4 has no entries (a search finds nothing, an
// addition is refused).
#pragma once

#include <array>
#include <cstdint>

constexpr int kTodaysBidEntries = 20;
constexpr int kHumanOfferEntries = 4;
constexpr int kHumanSaleEntries = 128;
constexpr int kOfferDigits = 8;
// An offer's wheels show 0 .. 99,999,999.
constexpr int32_t kLargestOffer = 99999999;

// Per human manager: the players he has bid for today, newest first. Not saved.
extern std::array<std::array<int16_t, kTodaysBidEntries>, 4> TodaysBids;
// Per human manager: players whose move waits for him to agree their contract. Saved.
extern std::array<std::array<int16_t, kHumanOfferEntries>, 4> HumanOfferSlots;
// Per human manager: a player of his that a computer club wants, and that club. Saved.
extern std::array<std::array<int16_t, kHumanSaleEntries>, 4> HumanSalesPlayers;
extern std::array<std::array<int16_t, kHumanSaleEntries>, 4> HumanSalesClubs;
// The digits of the first and the second amount, 10,000,000s first. Not saved.
extern std::array<int16_t, kOfferDigits> OfferDigitsA;
extern std::array<int16_t, kOfferDigits> OfferDigitsB;

// Every entry of the four lists free: the new game's clearing.
void ClearHumanBusiness();

// Today's bids: 0 when the manager's list is full, else the player goes first and 1.
int16_t TBX_AddTodaysBid(int16_t manager, int16_t player);
// 0 when the manager has bid for the player today, else 1.
int16_t TBX_NotYetBidToday(int16_t manager, int16_t player);
void TBX_ClearTodaysBids();

// Contracts to agree.
int16_t TBX_GetHumanContracts(int16_t manager); // his first; none ends the run
int16_t TBX_FindManagerWithContracts();         // the first manager with one, else 0
void TBX_RemoveHumanOffer(int16_t player);
void TBX_ClearHumanOffers();

// The computer clubs' wishes to buy the managers' players. Freeing an entry frees its player half only.
void TBX_AddHumanSale(int16_t manager, int16_t player, int16_t club); // dropped when the list is full
int16_t TBX_FindHumanSales(int16_t manager);     // his first wanted player; none ends the run
int16_t TBX_FindHumanSalesTeam(int16_t manager); // the club of that entry
int16_t TBX_GetHumanSales(int16_t manager);
int16_t TBX_GetHumanSalesTeam(int16_t manager);
int16_t TBX_FindManagerWithSales(); // the first manager with a wanted player, else 0
void TBX_RemoveHumanSale(int16_t player);
void TBX_ClearHumanSales();

// Before each day: today's bids, the contracts and the sales.
void TBX_ClearDailyTransferLists();

// The pending-bid slot of the player; none ends the run.
int16_t TBX_FindBidSlot(int16_t player);
// The clubs that name the player in one of their four wanted-player slots.
int16_t TBX_CountBidsForPlayer(int16_t player);
// Every loan of the player ended: he is back at the club that lent him.
void TBX_EndPlayerLoans(int16_t player);

// Table A from the amount, and in mode 1 table B from the second one first; each amount is first
// brought into 0 .. 99,999,999.
void TBX_SetOfferDigits(int16_t mode, int32_t amount, int32_t amount2);
// The same with the amounts cut to tens first, and the units digit of each table written 0.
void TBX_SetRoundedOfferDigits(int16_t mode, int32_t amount, int32_t amount2);
