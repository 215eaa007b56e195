// The screens' part of the human managers' transfer business: today's bids, the contracts to agree, the
// computer clubs' wishes to buy, the pending bids and loans of a player, and the digit tables of the
// offer screens' wheels. The lists themselves are the database's (database/humanbusiness.h).
#pragma once

#include <array>
#include <cstdint>

#include "database/humanbusiness.h"

constexpr int kOfferDigits = 8;
// An offer's wheels show 0 .. 99,999,999.
constexpr int32_t kLargestOffer = 99999999;

// The digits of the first and the second amount, 10,000,000s first. Not saved.
extern std::array<int16_t, kOfferDigits> OfferDigitsA;
extern std::array<int16_t, kOfferDigits> OfferDigitsB;

// Today's bids: 0 when the manager's list is full, else the player goes first and 1.
int16_t TBX_AddTodaysBid(int16_t manager, int16_t player);
// 0 when the manager has bid for the player today, else 1.
int16_t TBX_NotYetBidToday(int16_t manager, int16_t player);

// Contracts to agree.
int16_t TBX_GetHumanContracts(int16_t manager); // his first; none ends the run
int16_t TBX_FindManagerWithContracts();         // the first manager with one, else 0
void TBX_RemoveHumanOffer(int16_t player);

// The computer clubs' wishes to buy the managers' players.
int16_t TBX_FindHumanSales(int16_t manager);     // his first wanted player; none ends the run
int16_t TBX_FindHumanSalesTeam(int16_t manager); // the club of that entry
int16_t TBX_GetHumanSales(int16_t manager);
int16_t TBX_GetHumanSalesTeam(int16_t manager);
int16_t TBX_FindManagerWithSales(); // the first manager with a wanted player, else 0
void TBX_RemoveHumanSale(int16_t player);

// Before each day: today's bids, the contracts and the sales.
void TBX_ClearDailyTransferLists();

// The pending-bid slot of the player; none ends the run.
int16_t TBX_FindBidSlot(int16_t player);
// The clubs that name the player in one of their four wanted-player slots.
int16_t TBX_CountBidsForPlayer(int16_t player);
// The current human manager's accepted bid for the player carried out: his loan or his transfer at
// the club's bid price, with the news; the player's pending bids end. Nothing without that bid.
void TBX_CompleteHumanSigning(int16_t player);
// Every loan of the player ended: he is back at the club that lent him.
void TBX_EndPlayerLoans(int16_t player);

// Table A from the amount, and in mode 1 table B from the second one first; each amount is first
// brought into 0 .. 99,999,999.
void TBX_SetOfferDigits(int16_t mode, int32_t amount, int32_t amount2);
// The same with the amounts cut to tens first, and the units digit of each table written 0.
void TBX_SetRoundedOfferDigits(int16_t mode, int32_t amount, int32_t amount2);
